// Which printer "LPT1" is, looked up when the printer channel opens: the
// target the user names, the destinations of PRINTER and LPDEST, the raw
// devices that open, the spooler's default destination; the first found.
#pragma once
#include <string>
#include <vector>

enum class PrinterKind { None, Device, Spooler };

struct PrinterTarget {
    PrinterKind kind = PrinterKind::None;
    // The device's path or the spooler destination ("name" or "name/instance").
    std::string name;
    // A device or file that the user named, rather than one of the build's.
    bool named = false;
};

// What the lookup consults, so that tests can play the machine.
struct PrinterLookup {
    void* context = nullptr;
    // The environment variable's value, or null when it is not set.
    const char* (*environment)(void* context, const char* name) = nullptr;
    // Whether the device exists and opens for writing.
    bool (*deviceOpens)(void* context, const std::string& path) = nullptr;
    // The spooler's default destination: true and its name.
    bool (*defaultDestination)(void* context, std::string* destination) = nullptr;
};

// The environment variable that names the printer when the command line does not.
constexpr const char* PRINTER_TARGET_VARIABLE = "TRIPULSARIUM_PRINTER";

// namedTarget is the one of the command line, empty when none was given. A
// target that starts with "/" is a device or a file; any other a spooler
// destination.
PrinterTarget resolvePrinterTarget(const PrinterLookup& lookup, const std::string& namedTarget,
                                   const std::vector<std::string>& devicePaths);

// The line for standard error when no printer was found.
std::string missingPrinterNote(const std::vector<std::string>& devicePaths);

/*
 * Checks which printer is chosen from the option, the environment, the device list and the default
 * destination, without touching the real machine. A Machine holds the made-up answers, and
 * lookupOn wraps it in the function pointers that resolvePrinterTarget calls. A table of cases
 * settles the order of the sources; the remaining tests check when devices are probed and how the
 * note about a missing printer reads.
 */
#include "platform/printer/printer_target.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

// A machine: its environment, the devices that open, the default destination.
struct Machine {
    std::map<std::string, std::string> environment;
    std::set<std::string> openingDevices;
    std::string defaultDestination;  // empty: none
    // Every path asked about, in order, whether or not it opens.
    std::vector<std::string> probed;
};

Machine& machineOf(void* context) { return *static_cast<Machine*>(context); }

// The lookup keeps a pointer to the machine, so the machine has to outlive it.
PrinterLookup lookupOn(Machine& machine) {
    return PrinterLookup{
        .context = &machine,
        .environment = [](void* c, const char* name) -> const char* {
            auto found = machineOf(c).environment.find(name);
            // An unset variable gives null and an empty one gives "", so the code under test sees
            // the difference. The pointer leads into the map and holds only while that entry is
            // unchanged.
            return found == machineOf(c).environment.end() ? nullptr : found->second.c_str();
        },
        .deviceOpens =
            [](void* c, const std::string& path) {
                machineOf(c).probed.push_back(path);
                return machineOf(c).openingDevices.count(path) > 0;
            },
        .defaultDestination =
            [](void* c, std::string* destination) {
                *destination = machineOf(c).defaultDestination;
                // The destination is overwritten even when the answer is false, and is then empty.
                return !destination->empty();
            },
    };
}

// The order counts: when both open, /dev/usb/lp0 is the one expected.
const std::vector<std::string> DEVICES = {"/dev/usb/lp0", "/dev/lp0"};

// The fields from option to defaultDestination are what the machine offers; kind, target and named
// are the expected result.
struct LookupCase {
    const char* name;
    std::string option;
    std::map<std::string, std::string> environment;
    std::set<std::string> openingDevices;
    std::string defaultDestination;
    PrinterKind kind;
    std::string target;
    // True when the option or a variable gave the target, false when it was found by probing, came
    // from the default destination, or there is none.
    bool named;
};

TEST(PrinterTarget, FirstMatchWins) {
    // Lower sources are often filled in as well, to show that they lose. A name starting with a
    // slash is expected to be a device or file, while "desk/duplex", with its slash inside, is a
    // spooler destination.
    const LookupCase cases[] = {
        {"the option over everything",
         "office",
         {{"TRIPULSARIUM_PRINTER", "/tmp/chart.txt"}, {"PRINTER", "p"}},
         {"/dev/lp0"},
         "default",
         PrinterKind::Spooler,
         "office",
         true},
        {"an option path is a device or file",
         "/tmp/chart.txt",
         {},
         {},
         "default",
         PrinterKind::Device,
         "/tmp/chart.txt",
         true},
        {"the variable when there is no option",
         "",
         {{"TRIPULSARIUM_PRINTER", "desk/duplex"}, {"PRINTER", "p"}},
         {"/dev/lp0"},
         "",
         PrinterKind::Spooler,
         "desk/duplex",
         true},
        {"the variable naming a device",
         "",
         {{"TRIPULSARIUM_PRINTER", "/dev/usb/lp1"}},
         {},
         "",
         PrinterKind::Device,
         "/dev/usb/lp1",
         true},
        {"an empty variable counts as unset",
         "",
         {{"TRIPULSARIUM_PRINTER", ""}, {"LPDEST", "back"}},
         {},
         "",
         PrinterKind::Spooler,
         "back",
         true},
        {"PRINTER before LPDEST",
         "",
         {{"PRINTER", "front"}, {"LPDEST", "back"}},
         {"/dev/lp0"},
         "default",
         PrinterKind::Spooler,
         "front",
         true},
        {"LPDEST before the devices",
         "",
         {{"LPDEST", "back"}},
         {"/dev/lp0"},
         "default",
         PrinterKind::Spooler,
         "back",
         true},
        {"the first device that opens", "", {}, {"/dev/lp0"}, "default", PrinterKind::Device, "/dev/lp0", false},
        {"the devices in their order",
         "",
         {},
         {"/dev/lp0", "/dev/usb/lp0"},
         "",
         PrinterKind::Device,
         "/dev/usb/lp0",
         false},
        {"the default destination last", "", {}, {}, "default", PrinterKind::Spooler, "default", false},
        {"nothing", "", {}, {}, "", PrinterKind::None, "", false},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh machine, so nothing carries over from the one before.
        Machine machine{c.environment, c.openingDevices, c.defaultDestination, {}};
        const PrinterTarget target = resolvePrinterTarget(lookupOn(machine), c.option, DEVICES);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.name, c.target);
        EXPECT_EQ(target.named, c.named);
    }
}

TEST(PrinterTarget, DevicesAreProbedOnlyWhenNothingIsNamed) {
    Machine machine;
    machine.environment["PRINTER"] = "front";
    resolvePrinterTarget(lookupOn(machine), "", DEVICES);
    EXPECT_TRUE(machine.probed.empty());
    // With no variable, no option and no device that opens, the search has to go through the
    // entire list, so probed ends up equal to DEVICES.
    machine.environment.clear();
    resolvePrinterTarget(lookupOn(machine), "", DEVICES);
    EXPECT_EQ(machine.probed, DEVICES);
}

TEST(PrinterTarget, MissingPrinterNoteNamesWhatWasLookedFor) {
    EXPECT_EQ(missingPrinterNote(DEVICES),
              "tripulsarium: no printer: no spooler destination and none of /dev/usb/lp0, /dev/lp0\n");
    // With an empty device list the part about devices is left out.
    EXPECT_EQ(missingPrinterNote({}), "tripulsarium: no printer: no spooler destination\n");
}

}  // namespace

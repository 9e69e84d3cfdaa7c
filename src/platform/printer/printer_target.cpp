// The lookup of "LPT1", first match wins.
#include "platform/printer/printer_target.h"

namespace {

// The destination variables every Unix print command honours, in order.
constexpr const char* DESTINATION_VARIABLES[] = {"PRINTER", "LPDEST"};

// An unset variable and one set to nothing both come back empty, so an empty value falls through
// to the next source.
std::string variable(const PrinterLookup& lookup, const char* name) {
    const char* value = lookup.environment(lookup.context, name);
    return value != nullptr ? value : "";
}

// The target must not be empty, because front() reads its first character; both callers check that
// first.
PrinterTarget namedPrinter(const std::string& target) {
    if (target.front() == '/') return {PrinterKind::Device, target, true};
    return {PrinterKind::Spooler, target, true};
}

}  // namespace

PrinterTarget resolvePrinterTarget(const PrinterLookup& lookup, const std::string& namedTarget,
                                   const std::vector<std::string>& devicePaths) {
    if (!namedTarget.empty()) return namedPrinter(namedTarget);
    const std::string fromVariable = variable(lookup, PRINTER_TARGET_VARIABLE);
    if (!fromVariable.empty()) return namedPrinter(fromVariable);
    for (const char* name : DESTINATION_VARIABLES) {
        const std::string destination = variable(lookup, name);
        // Unlike a named target, a value from these variables is a spooler destination even when
        // it starts with "/".
        if (!destination.empty()) return {PrinterKind::Spooler, destination, true};
    }
    for (const std::string& path : devicePaths) {
        // The probe opens the device and closes it again. Leaving named false keeps openDevice
        // from appending to or creating a file at this path.
        if (lookup.deviceOpens(lookup.context, path)) return {PrinterKind::Device, path, false};
    }
    std::string destination;
    if (lookup.defaultDestination(lookup.context, &destination) && !destination.empty()) {
        return {PrinterKind::Spooler, destination, false};
    }
    return {};
}

// With the paths /dev/usb/lp0 and /dev/lp0 the line ends in "and none of /dev/usb/lp0, /dev/lp0";
// with no paths that part is left out.
std::string missingPrinterNote(const std::vector<std::string>& devicePaths) {
    std::string note = "tripulsarium: no printer: no spooler destination";
    if (!devicePaths.empty()) {
        note += " and none of ";
        for (std::size_t i = 0; i < devicePaths.size(); ++i) {
            if (i > 0) note += ", ";
            note += devicePaths[i];
        }
    }
    return note + "\n";
}

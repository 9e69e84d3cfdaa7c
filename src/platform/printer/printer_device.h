// The Linux printer device behind "LPT1": the PrinterDevice record filled with
// the real device, the system calls it makes (replaceable by tests), and the
// mapping of what the device says to ErrorNumbers.
#pragma once
#include <string>
#include <vector>

#include "console/printer_output.h"
#include "platform/events/signal_events.h"
#include "platform/events/step_deadline.h"
#include "platform/streams/shared_folder_link.h"
#include "state/devices.h"
#include "state/program_error.h"

// The shortest time between two write attempts once a device that said it
// was ready took nothing: the parallel port driver always reports ready, so
// poll alone would spin.
constexpr int PRINTER_SHORTEST_WAIT_MILLISECONDS = 20;
// The longest single wait, so that whileWaiting (Ctrl+C) is served often.
constexpr int PRINTER_LONGEST_WAIT_MILLISECONDS = 100;

// The system calls of the printer device. Each returns what the call of the
// same name returns and sets errno the same way.
struct PrinterSystem {
    void* context = nullptr;
    bool (*exists)(void* context, const char* path) = nullptr;
    bool (*isRegularFile)(void* context, const char* path) = nullptr;
    // A file it creates gets mode 0666 before the umask.
    int (*open)(void* context, const char* path, int flags) = nullptr;
    long (*write)(void* context, int fd, const char* data, unsigned long size) = nullptr;
    // Waits up to the given time for the device to take output, or for
    // wakeFd (when not -1) to become readable (poll).
    int (*waitWritable)(void* context, int fd, int wakeFd, int milliseconds) = nullptr;
    // Sleeps the given time.
    void (*sleep)(void* context, int milliseconds) = nullptr;
    long long (*nowMilliseconds)(void* context) = nullptr;           // a monotonic clock
    int (*lock)(void* context, int fd, int operation) = nullptr;     // flock
    int (*getStatus)(void* context, int fd, int* status) = nullptr;  // ioctl LPGETSTATUS
    int (*setAbort)(void* context, int fd, int abort) = nullptr;     // ioctl LPABORT
    bool (*isTerminal)(void* context, int fd) = nullptr;
    int (*makeRaw)(void* context, int fd) = nullptr;    // tcgetattr, cfmakeraw, tcsetattr
    void (*ignoreBrokenPipe)(void* context) = nullptr;  // SIGPIPE
    int (*close)(void* context, int fd) = nullptr;
    // For a file target: whether its name may be followed as a link where
    // its folder is shared. May be null (no folder is shared).
    SharedFolderLink (*sharedFolderLink)(void* context, const char* path) = nullptr;
};

PrinterSystem realPrinterSystem();

// The device paths tried in order for "LPT1", as the build names them.
std::vector<std::string> defaultPrinterPaths();

struct PrinterDeviceContext {
    PrinterSystem system = realPrinterSystem();
    // The first of these that exists is the printer.
    std::vector<std::string> devicePaths = defaultPrinterPaths();
    // A path the user named: a regular file there (or none yet) is written
    // at its end and created when missing, so that listings are added to it.
    bool appendToFiles = false;
    int stepDeadlineMilliseconds = printerStepDeadlineMilliseconds();
    // Called before every wait for the device (to keep the keyboard's events
    // served during a long wait); may throw to abandon the write. May be null.
    void (*whileWaiting)(void* context) = nullptr;
    void* whileWaitingContext = nullptr;
    // The program's signals: a pending one ends a wait for the device and is
    // handled at once (a Ctrl+C throws BreakRequest out of the write).
    SignalEvents signals;

    int fd = -1;
    bool abortSet = false;  // LPABORT set at open, cleared at close
    // The file target's link that was not followed (see sharedFolderLink).
    std::string refusedLink;
};

// The PrinterDevice record of the real device, working on the context (which
// must outlive the record).
PrinterDevice realPrinterDevice(PrinterDeviceContext& context);

// Whether the device exists and opens for writing (it is closed again).
bool printerDeviceOpens(PrinterDeviceContext& context, const std::string& path);

// The ErrorNumber of a failed open: errno and whether the folder holding the
// device exists.
ErrorNumber openFailureNumber(int error, bool folderExists);

// What the LPGETSTATUS status bits say.
enum class PrinterStatus { Unknown, Ready, OutOfPaper, OffLine, Error };
PrinterStatus printerStatusFromBits(int bits);

// The ErrorNumber of a failed write: errno (0 when the step deadline passed)
// and the printer's status.
ErrorNumber writeFailureNumber(int error, PrinterStatus status);

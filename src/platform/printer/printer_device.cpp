// The Linux printer device: open with lock and abort-on-error, the write loop
// of one output step with its deadline, and the mapping to ErrorNumbers.
#include "platform/printer/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/events/wait_clock.h"

#ifndef TRIPULSARIUM_PRINTER_DEVICES
#define TRIPULSARIUM_PRINTER_DEVICES "/dev/usb/lp0", "/dev/lp0"
#endif

namespace {

const char* const PRINTER_PATHS[] = {TRIPULSARIUM_PRINTER_DEVICES};

constexpr int OPEN_FLAGS = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// The real system calls.

bool realExists(void*, const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0;
}
bool realIsRegularFile(void*, const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
int realOpen(void*, const char* path, int flags) { return ::open(path, flags, 0666); }
long realWrite(void*, int fd, const char* data, unsigned long size) {
    return static_cast<long>(::write(fd, data, size));
}
int realWaitWritable(void*, int fd, int wakeFd, int milliseconds) {
    struct pollfd entries[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
    return ::poll(entries, 2, milliseconds);
}
void realSleep(void*, int milliseconds) {
    struct timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}
long long realNow(void*) { return monotonicMilliseconds(); }
int realLock(void*, int fd, int operation) { return ::flock(fd, operation); }
int realGetStatus(void*, int fd, int* status) { return ::ioctl(fd, LPGETSTATUS, status); }
int realSetAbort(void*, int fd, int abort) { return ::ioctl(fd, LPABORT, static_cast<unsigned long>(abort)); }
bool realIsTerminal(void*, int fd) { return ::isatty(fd) == 1; }
int realMakeRaw(void*, int fd) {
    struct termios modes;
    if (::tcgetattr(fd, &modes) != 0) return -1;
    ::cfmakeraw(&modes);
    return ::tcsetattr(fd, TCSANOW, &modes);
}
void realIgnoreBrokenPipe(void*) { ::signal(SIGPIPE, SIG_IGN); }
int realClose(void*, int fd) { return ::close(fd); }
SharedFolderLink realSharedFolderLink(void*, const char* path) { return checkSharedFolderLink(path); }

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool exists(PrinterDeviceContext& device, const std::string& path) {
    return device.system.exists(device.system.context, path.c_str());
}

// The first path that exists; when none does, the first whose folder exists
// (so that a missing printer reads as unavailable rather than as a bad path).
std::string chooseDevicePath(PrinterDeviceContext& device) {
    if (device.devicePaths.empty()) return std::string();
    for (const std::string& path : device.devicePaths) {
        if (exists(device, path)) return path;
    }
    for (const std::string& path : device.devicePaths) {
        if (exists(device, folderOf(path))) return path;
    }
    return device.devicePaths.front();
}

PrinterStatus currentStatus(PrinterDeviceContext& device) {
    int bits = 0;
    if (device.system.getStatus(device.system.context, device.fd, &bits) != 0) {
        return PrinterStatus::Unknown;
    }
    return printerStatusFromBits(bits);
}

ErrorNumber openDevice(void* context, const Text&) {
    PrinterDeviceContext& device = *static_cast<PrinterDeviceContext*>(context);
    PrinterSystem& system = device.system;
    if (device.fd >= 0) return FILE_ALREADY_OPEN;
    std::string path = chooseDevicePath(device);
    if (path.empty()) return DEVICE_UNAVAILABLE;

    int flags = OPEN_FLAGS;
    if (device.appendToFiles && (!exists(device, path) || (system.isRegularFile != nullptr &&
                                                           system.isRegularFile(system.context, path.c_str())))) {
        flags |= O_APPEND | O_CREAT;
        const SharedFolderLink link = system.sharedFolderLink != nullptr
                                          ? system.sharedFolderLink(system.context, path.c_str())
                                          : SharedFolderLink::Ordinary;
        if (link == SharedFolderLink::Refused) {
            device.refusedLink = path;
            return PATH_ACCESS_ERROR;  // as the kernel's own rule refuses it
        }
        if (link == SharedFolderLink::NoFollow) flags |= O_NOFOLLOW;
    }
    int fd = system.open(system.context, path.c_str(), flags);
    if (fd < 0) {
        int error = errno;
        return openFailureNumber(error, exists(device, folderOf(path)));
    }
    if (system.lock(system.context, fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        system.close(system.context, fd);
        return PERMISSION_DENIED;
    }
    device.fd = fd;
    int bits = 0;
    device.abortSet = system.getStatus(system.context, fd, &bits) == 0 && system.setAbort(system.context, fd, 1) == 0;
    if (system.isTerminal(system.context, fd)) system.makeRaw(system.context, fd);
    if (system.ignoreBrokenPipe != nullptr) system.ignoreBrokenPipe(system.context);
    return 0;
}

// Sends the whole step: short writes continue with the rest; a device that
// takes nothing is waited for until the step deadline.
std::size_t writeDevice(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    PrinterDeviceContext& device = *static_cast<PrinterDeviceContext*>(context);
    PrinterSystem& system = device.system;
    *failure = 0;
    if (device.fd < 0) {
        *failure = BAD_FILE_NUMBER;
        return 0;
    }
    long long deadline = system.nowMilliseconds(system.context) + device.stepDeadlineMilliseconds;
    long long lastWaitStart = -1;  // of the wait before this attempt; -1: none
    std::size_t accepted = 0;
    while (accepted < size) {
        long written = system.write(system.context, device.fd, data + accepted, size - accepted);
        if (written > 0) {
            accepted += static_cast<std::size_t>(written);
            lastWaitStart = -1;
            continue;
        }
        int error = written < 0 ? errno : EAGAIN;
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK) {
            *failure = writeFailureNumber(error, currentStatus(device));
            return accepted;
        }
        long long start = system.nowMilliseconds(system.context);
        long long remaining = deadline - start;
        if (remaining <= 0) {
            *failure = writeFailureNumber(0, currentStatus(device));
            return accepted;
        }
        if (device.whileWaiting != nullptr) device.whileWaiting(device.whileWaitingContext);
        // Ready after the last wait and still taking nothing: the device's
        // readiness means nothing (the parallel port driver always reports
        // ready), so the attempts are spaced out instead of spinning. A
        // device that took bytes after its wait (a pipe, a USB printer) is
        // written again at once.
        if (lastWaitStart >= 0 && start - lastWaitStart < PRINTER_SHORTEST_WAIT_MILLISECONDS) {
            system.sleep(system.context,
                         static_cast<int>(PRINTER_SHORTEST_WAIT_MILLISECONDS - (start - lastWaitStart)));
        }
        lastWaitStart = system.nowMilliseconds(system.context);
        int wait = static_cast<int>(std::min<long long>(deadline - lastWaitStart, PRINTER_LONGEST_WAIT_MILLISECONDS));
        if (wait > 0) system.waitWritable(system.context, device.fd, device.signals.fd, wait);
        // A Ctrl+C ends the wait and is taken at once, not at the next
        // (rationed) look at the console's events.
        if (device.signals.fd >= 0) handlePendingSignals(device.signals);
    }
    return accepted;
}

ErrorNumber closeDevice(void* context) {
    PrinterDeviceContext& device = *static_cast<PrinterDeviceContext*>(context);
    if (device.fd < 0) return 0;
    if (device.abortSet) device.system.setAbort(device.system.context, device.fd, 0);
    // A file on a full disk or a network file system may report only here
    // that its last bytes were not stored. The descriptor is gone either way.
    const bool closed = device.system.close(device.system.context, device.fd) == 0;
    const int error = closed ? 0 : errno;
    device.fd = -1;
    device.abortSet = false;
    if (closed || error == EINTR) return 0;
    return writeFailureNumber(error, PrinterStatus::Ready);
}

}  // namespace

PrinterSystem realPrinterSystem() {
    PrinterSystem system;
    system.exists = realExists;
    system.isRegularFile = realIsRegularFile;
    system.open = realOpen;
    system.write = realWrite;
    system.waitWritable = realWaitWritable;
    system.sleep = realSleep;
    system.nowMilliseconds = realNow;
    system.lock = realLock;
    system.getStatus = realGetStatus;
    system.setAbort = realSetAbort;
    system.isTerminal = realIsTerminal;
    system.makeRaw = realMakeRaw;
    system.ignoreBrokenPipe = realIgnoreBrokenPipe;
    system.close = realClose;
    system.sharedFolderLink = realSharedFolderLink;
    return system;
}

std::vector<std::string> defaultPrinterPaths() {
    return std::vector<std::string>(std::begin(PRINTER_PATHS), std::end(PRINTER_PATHS));
}

bool printerDeviceOpens(PrinterDeviceContext& context, const std::string& path) {
    PrinterSystem& system = context.system;
    if (!system.exists(system.context, path.c_str())) return false;
    int fd = system.open(system.context, path.c_str(), OPEN_FLAGS);
    if (fd < 0) return false;
    system.close(system.context, fd);
    return true;
}

PrinterDevice realPrinterDevice(PrinterDeviceContext& context) {
    return PrinterDevice{
        .context = &context,
        .open = openDevice,
        .writeStep = writeDevice,
        .close = closeDevice,
    };
}

ErrorNumber openFailureNumber(int error, bool folderExists) {
    switch (error) {
        case ENXIO:
        case ENODEV: return DEVICE_UNAVAILABLE;
        case ENOENT: return folderExists ? DEVICE_UNAVAILABLE : PATH_NOT_FOUND;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return PATH_ACCESS_ERROR;
        case EBUSY: return PERMISSION_DENIED;
        default: return TOO_MANY_FILES;  // EMFILE, ENFILE and the rest
    }
}

PrinterStatus printerStatusFromBits(int bits) {
    // Read as the kernel's printer driver reads them: the error line first.
    if ((bits & LP_PERRORP) != 0) return PrinterStatus::Ready;
    if ((bits & LP_POUTPA) != 0) return PrinterStatus::OutOfPaper;
    if ((bits & LP_PSELECD) == 0) return PrinterStatus::OffLine;
    return PrinterStatus::Error;
}

ErrorNumber writeFailureNumber(int error, PrinterStatus status) {
    if (error == ENOSPC || status == PrinterStatus::OutOfPaper) return OUT_OF_PAPER;
    if (error == 0) return DEVICE_TIMEOUT;  // the step deadline passed
    if (error == EIO) {
        if (status == PrinterStatus::OffLine) return DEVICE_TIMEOUT;
        if (status == PrinterStatus::Error || status == PrinterStatus::Unknown) return DEVICE_FAULT;
        return DEVICE_IO_ERROR;
    }
    if (error == EPIPE || error == ENODEV) return DEVICE_FAULT;
    return DEVICE_IO_ERROR;
}

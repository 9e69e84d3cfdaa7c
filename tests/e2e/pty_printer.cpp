// A pty standing in for a printer whose reader stalls:
//   pty_printer NAME_FILE OUTPUT STOP_AFTER GO_ON_FILE
// opens a pty, writes the name of its terminal side to NAME_FILE (for a
// private mount to put it where the program looks for its printer), and
// copies everything sent to it into OUTPUT. After STOP_AFTER bytes (0: never)
// it stops reading, so that the kernel's buffer fills and the writer's bytes
// are refused, until GO_ON_FILE exists; then it reads on. It ends when the
// bytes end with a form feed line, the end of a listing.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool exists(const char* path) { return access(path, F_OK) == 0; }

int fail(const char* what) {
    std::perror(what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pty_printer NAME_FILE OUTPUT STOP_AFTER GO_ON_FILE\n");
        return 2;
    }
    const std::string nameFile = argv[1];
    const long long stopAfter = std::atoll(argv[3]);
    const char* goOnFile = argv[4];
    int master = -1;
    int terminal = -1;
    char name[256];
    if (openpty(&master, &terminal, name, nullptr, nullptr) != 0) return fail("openpty");
    // Raw before the program opens it, so that nothing is translated on the
    // way; the terminal side stays open here, so the reader never sees an end
    // between the program's opening and closing.
    struct termios modes;
    if (tcgetattr(terminal, &modes) != 0) return fail("tcgetattr");
    cfmakeraw(&modes);
    if (tcsetattr(terminal, TCSANOW, &modes) != 0) return fail("tcsetattr");
    FILE* output = std::fopen(argv[2], "wb");
    if (output == nullptr) return fail(argv[2]);
    const std::string partName = nameFile + ".part";
    FILE* names = std::fopen(partName.c_str(), "w");
    if (names == nullptr) return fail(partName.c_str());
    std::fprintf(names, "%s\n", name);
    std::fclose(names);
    if (std::rename(partName.c_str(), nameFile.c_str()) != 0) return fail("rename");

    long long received = 0;
    std::string tail;  // the last three bytes
    char buffer[65536];
    for (;;) {
        if (stopAfter > 0 && received == stopAfter && !exists(goOnFile)) {
            usleep(10000);
            continue;
        }
        struct pollfd entry = {master, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) continue;
        std::size_t room = sizeof buffer;
        if (stopAfter > 0 && received<stopAfter&& static_cast<long long>(room)> stopAfter - received) {
            room = static_cast<std::size_t>(stopAfter - received);
        }
        const ssize_t n = read(master, buffer, room);
        if (n <= 0) return fail("read");
        std::fwrite(buffer, 1, static_cast<std::size_t>(n), output);
        std::fflush(output);
        received += n;
        tail.append(buffer, static_cast<std::size_t>(n));
        if (tail.size() > 3) tail.erase(0, tail.size() - 3);
        if (tail == "\f\r\n") break;
    }
    std::fclose(output);
    return 0;
}

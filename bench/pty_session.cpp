// Runs a command on a pseudo-terminal of a given size, drains everything it
// sends, and follows a small script read from standard input:
//   expect TEXT   wait (up to 60 s) until the output so far contains TEXT
//   send TEXT     type TEXT (\r \n \e \s \\ and \xHH escapes)
//   sleep SECONDS
//   cpu LABEL     print "LABEL <ms>": CPU time the command has used so far
//                 (the scheduler's nanosecond account where the kernel keeps it)
//   mark LABEL    print "LABEL <ms> <bytes>": time since start, bytes so far
//   reset         forget the output seen so far (for the next expect)
//   wait          wait for the command to end, print "status <n>"
// Used by the benchmarks to measure what the real program does in a terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Session {
    int master = -1;
    pid_t child = -1;
    std::string seen;  // output since the last reset
    long long bytes = 0;
    Clock::time_point start = Clock::now();
    FILE* copy = nullptr;
    bool ended = false;
    int status = 0;
};

bool drain(Session& s, int timeoutMs) {
    pollfd fd{s.master, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[65536];
    ssize_t n = read(s.master, buffer, sizeof buffer);
    if (n <= 0) return false;
    s.bytes += n;
    s.seen.append(buffer, static_cast<std::size_t>(n));
    if (s.seen.size() > (8u << 20)) s.seen.erase(0, s.seen.size() - (1u << 20));
    if (s.copy) std::fwrite(buffer, 1, static_cast<std::size_t>(n), s.copy);
    return true;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 'e': out += '\x1b'; break;
            case 's': out += ' '; break;
            case 'x':
                if (i + 2 < text.size()) {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            default: out += text[i];
        }
    }
    return out;
}

double elapsedMs(const Session& s) { return std::chrono::duration<double, std::milli>(Clock::now() - s.start).count(); }

double cpuMs(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long runNs = 0;
    if (schedstat >> runNs) return static_cast<double>(runNs) / 1e6;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = content.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(content.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 25, cols = 80, first = 1;
    const char* copyPath = nullptr;
    while (first < argc && std::strcmp(argv[first], "--") != 0) {
        if (!std::strcmp(argv[first], "--rows"))
            rows = std::atoi(argv[++first]);
        else if (!std::strcmp(argv[first], "--cols"))
            cols = std::atoi(argv[++first]);
        else if (!std::strcmp(argv[first], "--out"))
            copyPath = argv[++first];
        ++first;
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: pty_session [--rows R] [--cols C] [--out FILE] -- command...\n");
        return 2;
    }
    Session s;
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    s.child = forkpty(&s.master, nullptr, nullptr, &size);
    if (s.child == 0) {
        setenv("TERM", "xterm-256color", 0);
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    if (copyPath) s.copy = std::fopen(copyPath, "wb");

    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "expect") {
            const std::string wanted = unescape(argument);
            const auto deadline = Clock::now() + std::chrono::seconds(60);
            // Only the new output is searched (a long chart is megabytes).
            std::size_t from = 0;
            while (s.seen.find(wanted, from) == std::string::npos) {
                from = s.seen.size() >= wanted.size() ? s.seen.size() - wanted.size() + 1 : 0;
                if (Clock::now() > deadline) {
                    std::fprintf(stderr, "pty_session: timed out waiting for '%s'\n", argument.c_str());
                    kill(s.child, SIGKILL);
                    return 3;
                }
                drain(s, 100);
                if (from > s.seen.size()) from = 0;  // the drain dropped old output
            }
        } else if (verb == "send") {
            const std::string keys = unescape(argument);
            if (write(s.master, keys.data(), keys.size()) < 0) return 4;
        } else if (verb == "sleep") {
            const auto until =
                Clock::now() + std::chrono::milliseconds(static_cast<long>(std::atof(argument.c_str()) * 1000));
            while (Clock::now() < until) {
                drain(s, static_cast<int>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()) +
                             1);
            }
        } else if (verb == "cpu") {
            std::printf("%s %.3f\n", argument.c_str(), cpuMs(s.child));
        } else if (verb == "mark") {
            std::printf("%s %.1f %lld\n", argument.c_str(), elapsedMs(s), s.bytes);
        } else if (verb == "reset") {
            s.seen.clear();
        } else if (verb == "wait") {
            while (waitpid(s.child, &s.status, WNOHANG) == 0) drain(s, 50);
            while (drain(s, 0)) {
            }
            std::printf("status %d\n", WIFEXITED(s.status) ? WEXITSTATUS(s.status) : 128 + WTERMSIG(s.status));
            s.ended = true;
        }
        std::fflush(stdout);
    }
    if (!s.ended) kill(s.child, SIGTERM);
    if (s.copy) std::fclose(s.copy);
    return 0;
}

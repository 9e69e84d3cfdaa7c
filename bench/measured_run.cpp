// Runs a command with the standard streams it is given and reports, in one
// line written to the file named by --report, its wall time, its CPU time and
// its peak memory: "wall_ms cpu_ms maxrss_kb status".
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* reportPath = nullptr;
    int first = 1;
    while (first < argc && std::strcmp(argv[first], "--") != 0) {
        if (!std::strcmp(argv[first], "--report") && first + 1 < argc) reportPath = argv[++first];
        ++first;
    }
    if (reportPath == nullptr || first + 1 >= argc) {
        std::fprintf(stderr, "usage: measured_run --report FILE -- command...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) < 0) return 3;
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    FILE* report = std::fopen(reportPath, "w");
    if (report == nullptr) return 4;
    std::fprintf(report, "%.3f %.3f %ld %d\n", wallMs, cpuMs, usage.ru_maxrss,
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    std::fclose(report);
    return 0;
}

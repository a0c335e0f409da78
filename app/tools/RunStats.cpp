// Runs a command once and prints what it took, for scripts/bench-dump: its
// wall time, its processor time in the program and in the system on its
// behalf (microseconds), its peak resident memory (KB) and its minor page
// faults, then its exit status, on one line. The command's own output goes
// where this program's goes.
//
//   run_stats [--core N] command [arguments...]
//
// --core pins the command to that processor core.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    int first = 1;
    int core = -1;
    if (argc > 2 && std::strcmp(argv[1], "--core") == 0) {
        core = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: run_stats [--core N] command [arguments...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("run_stats: fork");
        return 2;
    }
    if (child == 0) {
        if (core >= 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            CPU_SET(core, &cores);
            if (sched_setaffinity(0, sizeof cores, &cores) != 0) {
                std::perror("run_stats: sched_setaffinity");
                _exit(127);
            }
        }
        execvp(argv[first], argv + first);
        std::perror("run_stats: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("run_stats: wait4");
        return 2;
    }
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    const auto micros = [](const timeval& Time) {
        return static_cast<long long>(Time.tv_sec) * 1000000 + Time.tv_usec;
    };
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%lld %lld %lld %ld %ld %d\n", static_cast<long long>(wall), micros(usage.ru_utime),
                micros(usage.ru_stime), usage.ru_maxrss, usage.ru_minflt, exitStatus);
    return 0;
}

/*
 * Times shell commands by the wall clock and takes their peak memory from the kernel's account of
 * the finished child. best_run does its preparation and the measured command as two separate
 * children, so only the second counts. measure_unit gives the time by which callers scale the
 * results.
 */
#include "measure.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/failure.h"

namespace vintara::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Cost run_shell(const std::string& command) {
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        // Reached only if execl fails; _exit leaves the parent's copied output buffers unflushed.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A nonzero status covers death by a signal as well as an exit code.
    if (wait4(child, &status, 0, &usage) != child || status != 0) refuse(command, "failed");
    return {seconds_since(start), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace

double measure_unit() {
    constexpr int calls = 2000000;
    double best = HUGE_VAL;
    for (int trial = 0; trial < 10; ++trial) {
        const Clock::time_point start = Clock::now();
        double sum = 0.0;
        for (int i = 0; i < calls; ++i) sum += std::exp(-1e-6 * i);
        // Without a use of the sum, the compiler could drop the loop.
        [[maybe_unused]] const volatile double kept = sum;
        best = std::min(best, seconds_since(start) / calls);
    }
    return best;
}

Cost run_once(const std::string& command) {
    return run_shell("exec " + command + " -A -V -s 1");
}

Cost best_run(const std::string& command, const std::string& preparation) {
    Cost best{HUGE_VAL};
    for (int trial = 0; trial < 3; ++trial) {
        run_shell(preparation);
        const Cost cost = run_once(command);
        // The two figures may come from different trials.
        best = {std::min(best.seconds, cost.seconds), std::max(best.megabytes, cost.megabytes)};
    }
    return best;
}

}  // namespace vintara::bench

// Time and memory of whole runs of the programs, which must be on the path.
#pragma once

#include <string>

namespace vintara::bench {

// u: the seconds that one scalar std::exp takes in a summing loop.
double measure_unit();

struct Cost {
    double seconds = 0.0;
    double megabytes = 0.0;  // peak resident memory
};

// One automatic, silent run in the current directory. A failure ends the benchmark.
Cost run_once(const std::string& command);

// The fastest of a few runs, each after the shell command `preparation`.
Cost best_run(const std::string& command, const std::string& preparation);

}  // namespace vintara::bench

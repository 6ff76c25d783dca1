// The files that a run reads, and those that it writes or appends to. A run that would write over
// one of its inputs would lose it, and with it what the next program reads.
#pragma once

#include <string>
#include <vector>

#include "frame/params.h"

namespace vintara {

struct FileRole {
    std::string name;    // as the run opens it, the working directory in front
    std::string role;    // what the message calls the file: "map", "log"
    std::string option;  // that changes the name: "-m"; "-X" for a name made from the stem
};

// A file that the run reads and then writes by design, as the resource file, stands in both lists
// under one role.
struct FileRoles {
    std::vector<FileRole> reads;
    std::vector<FileRole> writes;
};

// What every analysis reads: the data set (-i) and the map (-m).
std::vector<FileRole> study_file_roles(const ParamRecord& params);

// Refuses the run when a file that it writes is one that it reads, however the two names are
// spelled: a link, a second name, another path to the file. Names of files that do not exist, of
// standard output and empty names are passed over: nothing is read from them.
void refuse_writes_over_reads(const FileRoles& roles);

}  // namespace vintara

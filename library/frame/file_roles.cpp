/*
 * Builds the list of input files common to the analyses, and stops a run whose output would land
 * on one of its inputs by testing each written file against each file read and passing a clash to
 * refuse.
 */
#include "frame/file_roles.h"

#include "base/failure.h"
#include "base/path.h"
#include "base/text.h"

namespace vintara {
namespace {

void refuse_write_over_read(const FileRole& read, const FileRole& write) {
    // Where the user spelled the name otherwise, they must see how it comes to be the same file.
    const std::string spelled =
        write.name == read.name ? "" : formatted(", named %s,", write.name.c_str());
    refuse(read.name,
           "the run reads it as the %s (%s) and would write to it%s as the %s (%s): give the %s "
           "another name with %s",
           read.role.c_str(), read.option.c_str(), spelled.c_str(), write.role.c_str(),
           write.option.c_str(), write.role.c_str(), write.option.c_str());
}

}  // namespace

std::vector<FileRole> study_file_roles(const ParamRecord& params) {
    return {{params.ifile, "data set", "-i"}, {params.map, "map", "-m"}};
}

void refuse_writes_over_reads(const FileRoles& roles) {
    for (const FileRole& write : roles.writes) {
        for (const FileRole& read : roles.reads) {
            // The role check comes first: a file that stands in both lists under one role is meant
            // to be rewritten, so its names are not even compared.
            if (read.role == write.role || !is_same_file(read.name, write.name)) continue;
            refuse_write_over_read(read, write);
        }
    }
}

}  // namespace vintara

#include "dataset/data_set.h"

#include "base/failure.h"

namespace vintara {

int expect_count(InputFile& file, const char* what, int least) {
    const int count = expect_int(file, what);
    if (count < least || count > std::ssize(file.text)) {
        refuse(location(file), "%s cannot be %d in this file", what, count);
    }
    return count;
}

void require_room(const std::string& subject, double individuals, const GeneticMap& map) {
    constexpr double most_bytes = 32e9;
    constexpr double bytes_per_list = 64.0;
    const double lists = 8.0 + map.nchrom + map.ntraits + map.nother;
    const double bytes_each = bytes_per_list * lists + 1.0 * sizeof(int) * map.total_markers;
    if (individuals * bytes_each > most_bytes) {
        refuse(subject, "%.0f individuals of %d markers and %d traits are too many to hold",
               individuals, map.total_markers, map.ntraits);
    }
}

}  // namespace vintara

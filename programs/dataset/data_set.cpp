#include "dataset/data_set.h"

#include "base/failure.h"

namespace vintara {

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

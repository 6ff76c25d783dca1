/*
 * Checks shared by the readers of data files: counts are tested before they are relied on, and
 * genotype symbols are tallied one by one. require_known_symbol judges the finished tally, so it
 * belongs after the last tally_symbol call.
 */
#include "dataset/data_set.h"

#include "base/failure.h"
#include "base/notice.h"
#include "base/text.h"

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
    // With one chromosome, one trait and no others this is 10 lists; 1000 markers of 4 bytes then
    // make 4640 bytes each, so about 6.9 million individuals fit.
    const double lists = 8.0 + map.nchrom + map.ntraits + map.nother;
    const double bytes_each = bytes_per_list * lists + 1.0 * sizeof(int) * map.total_markers;
    if (individuals * bytes_each > most_bytes) {
        refuse(subject, "%.0f individuals of %d markers and %d traits are too many to hold",
               individuals, map.total_markers, map.ntraits);
    }
}

void tally_symbol(const InputFile& file, std::string_view symbol, int code, SymbolTally& tally) {
    if (code >= stored_code::aa) {
        tally.has_genotype = true;
    } else if (!is_missing_mark(symbol)) {
        note_token(undefined_symbols, file, symbol);
        if (!tally.first_undefined) tally.first_undefined = symbol;
    }
}

void require_known_symbol(const InputFile& file, const SymbolTally& tally) {
    // One genotype is enough to accept the file, and so is having nothing but missing marks, which
    // leave first_undefined empty.
    if (tally.has_genotype || !tally.first_undefined) return;
    refuse(location(file, *tally.first_undefined),
           "neither %s nor any other genotype symbol of the file is defined",
           quote(*tally.first_undefined).c_str());
}

}  // namespace vintara

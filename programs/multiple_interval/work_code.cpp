/*
 * Turns the letters of a work code into typed steps, where a letter that a step does not know
 * leaves it without a value.
 */
#include "multiple_interval/work_code.h"

#include "base/text.h"

namespace vintara {
namespace {

template <typename Step>
std::optional<Step> choice(char letter, std::string_view known_letters) {
    if (known_letters.find(letter) == std::string_view::npos) return std::nullopt;
    // The enumerators have their letters as values, so the cast needs the test above.
    return static_cast<Step>(letter);
}

}  // namespace

WorkCode parse_work_code(std::string_view letters) {
    const auto letter = [letters](std::size_t position) {
        return nth_character(letters, position);
    };
    // The values are matched to the fields of WorkCode by order alone.
    return {letter(1) == 'S',
            letter(2) == 'M',
            letter(3) == 'P',
            choice<Refinement>(letter(4), "RA"),
            choice<Confirmation>(letter(5), "TDE"),
            choice<QtlSearch>(letter(6), "SAD"),
            choice<EpistasisSearch>(letter(7), "EBU"),
            choice<Product>(letter(8), "CR")};
}

bool writes_profile(const WorkCode& code) {
    return code.scans && code.qtl_search && code.qtl_search != QtlSearch::dominance_only;
}

}  // namespace vintara

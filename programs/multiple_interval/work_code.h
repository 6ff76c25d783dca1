// The work code: eight letters, each of which chooses a step of the analysis of a trait.
#pragma once

#include <optional>
#include <string_view>

namespace vintara {

inline constexpr std::size_t work_code_letters = 8;

enum class Refinement : char { within_intervals = 'R', adjacent_intervals = 'A' };
enum class Confirmation : char { qtl = 'T', dominance = 'D', epistasis = 'E' };
enum class QtlSearch : char { with_dominance = 'S', additive_only = 'A', dominance_only = 'D' };
enum class EpistasisSearch : char { forward = 'E', backward = 'B', unlimited_backward = 'U' };
enum class Product : char { variance_report = 'C', residuals = 'R' };

// In the order of the letters. A step without a value is skipped.
struct WorkCode {
    bool scans = false;  // the QTL search makes one pass and writes its profile
    bool reads_model = false;
    bool refits = false;
    std::optional<Refinement> refinement;
    std::optional<Confirmation> confirmation;
    std::optional<QtlSearch> qtl_search;
    std::optional<EpistasisSearch> epistasis_search;
    std::optional<Product> product;
};

WorkCode parse_work_code(std::string_view letters);

// Only a search for new QTL has a profile.
bool writes_profile(const WorkCode& code);

}  // namespace vintara

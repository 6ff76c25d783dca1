#include "interval/single_marker_file.h"

#include "base/input_file.h"
#include "base/text.h"

namespace vintara {
namespace {

constexpr int rules_above_rows = 3;
constexpr int lr_field = 5;
constexpr std::size_t fields_before_stars = 6;  // at the least

bool find_trait_line(InputFile& file, int trait) {
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-t") && parse_int(extract_field(2, *line)) == trait) return true;
    }
    return false;
}

void read_row(const InputFile& file, std::string_view line, const GeneticMap& map,
              Matrix<double>& lr_results) {
    const int chrom = parse_int(extract_field(1, line)).value_or(0);
    const int marker = parse_int(extract_field(2, line)).value_or(0);
    if (!has_marker(map, chrom, marker)) {
        refuse(location(file), "the row is of no marker of the map");
    }
    const std::optional<double> lr = parse_real(extract_field(lr_field, line));
    if (!lr || split_fields(line).size() < fields_before_stars) {
        refuse(location(file), "the row has no likelihood ratio in field %d", lr_field);
    }
    lr_results[chrom][marker] = *lr;
}

}  // namespace

std::optional<Matrix<double>> read_lr_results(const std::string& path, const GeneticMap& map,
                                              int trait) {
    std::optional<InputFile> file = try_open_input(path);
    if (!file || !find_trait_line(*file, trait)) return std::nullopt;

    Matrix<double> lr_results = marker_matrix(map, 0.0);
    int rules = 0;
    while (const auto line = read_text_line(*file)) {
        if (line->starts_with('-')) {
            if (++rules > rules_above_rows) return lr_results;
        } else if (rules == rules_above_rows && !split_fields(*line).empty()) {
            read_row(*file, *line, map, lr_results);
        }
    }
    refuse(path, "breaks off in the section of trait %d", trait);
}

}  // namespace vintara

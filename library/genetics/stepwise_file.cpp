#include "genetics/stepwise_file.h"

#include "base/input_file.h"
#include "base/text.h"

namespace vintara {
namespace {

constexpr const char* dash_run = "-------------------------------------------------------";

// Keywords are told apart by their third character.
bool find_section(InputFile& file, int wanted_method, int wanted_trait) {
    std::optional<int> method;
    std::optional<int> trait;
    while (const auto token = read_token(file)) {
        if (*token == "named") read_token(file);  // a trait's name may begin with "-"
        if (!token->starts_with('-')) continue;
        switch (nth_character(*token, 3)) {
            case 'o': method = stepwise_method::forward; break;
            case 'a': method = stepwise_method::backward; break;
            case 'B': method = stepwise_method::forward_backward; break;
            case 'm': method = stepwise_method::converted_peaks; break;
            case 'r': trait = parse_int(read_token(file).value_or("")); break;
            case 't':
                if (method == wanted_method && trait == wanted_trait) return true;
                break;
            default: break;
        }
    }
    return false;
}

bool has_another_row(InputFile& file) {
    const std::string_view token = peek_token(file);
    return !token.empty() && (!token.starts_with('-') || parse_real(token));
}

}  // namespace

StepwiseRanks read_stepwise_ranks(const std::string& path, int method, int trait,
                                  MarkerList& list) {
    std::optional<InputFile> file = try_open_input(path);
    if (!file) return {StepwiseRanks::Source::no_file};
    if (!find_section(*file, method, trait)) return {StepwiseRanks::Source::no_section};

    StepwiseRanks ranks;
    while (has_another_row(*file)) {
        const int chrom = expect_int(*file, "the chromosome");
        const int marker = expect_int(*file, "the marker");
        const int rank = expect_int(*file, "the rank");
        if (rank < 0) refuse(location(*file), "the rank is negative");
        expect_real(*file, "the fourth field of a row");
        expect_real(*file, "the fifth field of a row");
        if (MarkerNode* const node = find_interval_node(list, chrom, marker)) {
            node->rank = rank;
            ++ranks.count;
        }
    }
    return ranks;
}

void write_stepwise_table_start(const char* column_titles, OutputFile& file) {
    print(file, "%s\n%s\n%s\n%s              -start", dash_run, dash_run, column_titles, dash_run);
}

void write_stepwise_table_end(const char* end_mark, OutputFile& file) {
    print(file, "%s\n%s\n%s\n", end_mark, dash_run, dash_run);
}

}  // namespace vintara

#include "estimation/multitrait_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text.h"
#include "estimation/estimates.h"
#include "estimation/options.h"
#include "frame/interval_files.h"
#include "frame/multitrait_files.h"

namespace vintara {
namespace {

using namespace hypothesis_code;

// The effects that the summary shows of a test: a1, or a3 and d3.
using ShownEffects = std::vector<double>;

struct JointPeak {
    int chrom = 0;
    double position = 0.0;              // Morgans
    double ratio = 0.0;                 // LR(H1:H0) or LR(H3:H0)
    std::vector<ShownEffects> effects;  // for each analysed trait

    // Of the two GxE tests.
    double gxe_ratio = 0.0;
    ShownEffects common;
};

bool tests_gxe(int hypothesis) {
    return hypothesis == h1_gxe || hypothesis == h3_gxe;
}

int count_shown_effects(int hypothesis) {
    return shows_both_effects(hypothesis) ? 2 : 1;
}

// ---- Reading the results ----

// Fields of a row, counted from 1. The last two are those of the joint rows of a GxE test.
constexpr int chrom_field = 1;
constexpr int position_field = 4;
constexpr int ratio_field = 5;
constexpr int gxe_field = 6;
constexpr int common_effects_field = 7;

// Where the shown effects begin in a trait's row; nothing when it has none.
std::optional<int> effects_field(int hypothesis) {
    if (tests_gxe(hypothesis)) return 7;
    if (hypothesis == h3_h1 || hypothesis == h3_h2) return 8;
    if (multitrait_test(hypothesis) == h1_h0 || shows_both_effects(hypothesis)) return 6;
    return std::nullopt;
}

std::string results_name(const ParamRecord& params, int trait) {
    return multitrait_file_name(params.stem + ".em", trait);
}

// The sections of the record's test: the finished ones in the order of the file, and the first
// unfinished one.
struct TestSections {
    std::vector<Section> finished;
    std::optional<Section> unfinished;
};

TestSections find_test_sections(const std::vector<Section>& sections, const ParamRecord& params) {
    const int test = multitrait_test(params.hypothesis);
    TestSections found;
    for (const Section& section : sections) {
        const SectionHead& head = section.head;
        if (head.model != params.Model || multitrait_test(head.hypothesis) != test) continue;
        if (section.is_finished) {
            found.finished.push_back(section);
        } else if (!found.unfinished) {
            found.unfinished = section;
        }
    }
    return found;
}

// A joint table shows the effects of one list of traits, and the statistics of a joint fit of those
// alone; a run of another list gives other ones. The latest run's list is kept, as a rerun replaces
// what it reran, and the finished sections of any other list are passed over.
std::vector<Section> keep_latest_list(const InputFile& file, const std::vector<Section>& finished) {
    const std::vector<int>& latest = finished.back().head.traits;
    std::vector<Section> kept;
    for (const Section& section : finished) {
        if (section.head.traits == latest) {
            kept.push_back(section);
            continue;
        }
        const std::string place = location(file, place_in(file, section).token);
        note_trouble_once(
            "sections of joint results of another list of traits than the latest "
            "run's, passed over",
            place,
            formatted("%s (traits %s, where the latest run has %s)", place.c_str(),
                      listed(section.head.traits).c_str(), listed(latest).c_str()));
    }
    return kept;
}

// Each run adds one section to the joint file and one to the file of each of its traits, so the
// n-th section of a trait's file is that of the n-th joint run whose list holds the trait. Of the
// trait's sections, those of runs with the kept list; all of them where the files do not pair.
std::vector<Section> sections_of_list(const std::vector<Section>& joint, int trait,
                                      const std::vector<int>& list,
                                      const std::vector<Section>& of_trait) {
    std::vector<const Section*> runs_of_trait;
    for (const Section& section : joint) {
        if (std::ranges::find(section.head.traits, trait) != section.head.traits.end()) {
            runs_of_trait.push_back(&section);
        }
    }
    if (runs_of_trait.size() != of_trait.size()) return of_trait;
    std::vector<Section> kept;
    for (std::size_t k = 0; k < of_trait.size(); ++k) {
        if (runs_of_trait[k]->head.traits == list) kept.push_back(of_trait[k]);
    }
    return kept;
}

// The line that was last read from a file.
struct Row {
    const InputFile& file;
    std::string_view text;
};

// Nothing at the end mark.
std::optional<Row> read_row(InputFile& file) {
    while (const auto line = read_text_line(file)) {
        const std::string_view first = extract_field(1, *line);
        if (first == "-e") return std::nullopt;
        if (!first.empty()) return Row{file, *line};
    }
    refuse(file.name, "breaks off before the end mark of a table");
}

template <typename Number>
Number number_in(const Row& row, int field, std::optional<Number> (*parse)(std::string_view)) {
    const std::string_view text = extract_field(field, row.text);
    if (const std::optional<Number> value = parse(text)) return *value;
    refuse(location(row.file), "field %d is %s, not a number", field, quote(text).c_str());
}

ShownEffects effects_in(const Row& row, int first_field, int hypothesis) {
    ShownEffects effects;
    for (int k = 0; k < count_shown_effects(hypothesis); ++k) {
        effects.push_back(number_in(row, first_field + k, parse_real));
    }
    return effects;
}

// Every row of the section, as the peak that it may be.
std::vector<JointPeak> read_joint_curve(InputFile& file, int hypothesis) {
    std::vector<JointPeak> curve;
    while (const std::optional<Row> row = read_row(file)) {
        curve.push_back({number_in(*row, chrom_field, parse_int),
                         number_in(*row, position_field, parse_real),
                         number_in(*row, ratio_field, parse_real)});
        if (!tests_gxe(hypothesis)) continue;
        curve.back().gxe_ratio = number_in(*row, gxe_field, parse_real);
        curve.back().common = effects_in(*row, common_effects_field, hypothesis);
    }
    return curve;
}

// Of a trait's section, each row's place and effects.
std::vector<JointPeak> read_trait_curve(InputFile& file, int first_field, int hypothesis) {
    std::vector<JointPeak> curve;
    while (const std::optional<Row> row = read_row(file)) {
        curve.push_back(
            {number_in(*row, chrom_field, parse_int), number_in(*row, position_field, parse_real)});
        curve.back().effects.push_back(effects_in(*row, first_field, hypothesis));
    }
    return curve;
}

// The rows of one chromosome, as one section holds them.
struct ChromosomeCurve {
    std::vector<JointPeak> rows;
    const Section* section = nullptr;
};

// Of each chromosome the rows of the latest section that holds it, so that a test that is run
// again replaces the earlier one, and tests of other chromosomes, as a job each, add up. In the
// order of the chromosomes.
template <typename ReadCurve>
std::vector<JointPeak> read_latest_curve(InputFile& file, const std::vector<Section>& sections,
                                         ReadCurve read_curve) {
    std::vector<ChromosomeCurve> pieces;
    for (const Section& section : sections) {
        file.position = section.table;
        for (JointPeak& row : read_curve(file)) {
            if (pieces.empty() || pieces.back().section != &section ||
                pieces.back().rows.back().chrom != row.chrom) {
                pieces.push_back({{}, &section});
            }
            pieces.back().rows.push_back(std::move(row));
        }
    }
    const auto chrom_of = [](const ChromosomeCurve& piece) { return piece.rows.front().chrom; };
    const auto place_of = [&](const ChromosomeCurve& piece) {
        return place_in(file, *piece.section);
    };
    std::vector<const ChromosomeCurve*> taken = take_latest(pieces, chrom_of, place_of);
    std::ranges::stable_sort(taken, {},
                             [&](const ChromosomeCurve* piece) { return chrom_of(*piece); });
    std::vector<JointPeak> curve;
    for (const ChromosomeCurve* piece : taken) {
        curve.insert(curve.end(), piece->rows.begin(), piece->rows.end());
    }
    return curve;
}

// The joint results that the table shows: all sections of the file, and the list of traits kept.
struct JointRuns {
    const std::vector<Section>& sections;
    const std::vector<int>& traits;
};

// Adds the trait's effects to every peak. They are 0 where its results do not give them. False
// when it has an unfinished section of the test and no finished one.
bool read_trait_effects(const ParamRecord& params, int trait, const JointRuns& joint,
                        std::vector<JointPeak>& peaks) {
    for (JointPeak& peak : peaks) peak.effects.emplace_back(count_shown_effects(params.hypothesis));
    const std::optional<int> field = effects_field(params.hypothesis);
    std::optional<InputFile> file = try_open_input(results_name(params, trait));
    if (!field || !file) return true;
    const TestSections sections = find_test_sections(
        sections_of_list(joint.sections, trait, joint.traits, list_sections(*file)), params);
    if (sections.finished.empty()) return !sections.unfinished;

    const auto millionths = [](double morgans) { return std::trunc(1e6 * morgans); };
    std::map<std::pair<int, double>, ShownEffects> effects;
    for (JointPeak& row : read_latest_curve(*file, sections.finished, [&](InputFile& in) {
             return read_trait_curve(in, *field, params.hypothesis);
         })) {
        effects.try_emplace({row.chrom, millionths(row.position)}, std::move(row.effects.front()));
    }
    for (JointPeak& peak : peaks) {
        const auto found = effects.find({peak.chrom, millionths(peak.position)});
        if (found != effects.end()) peak.effects.back() = found->second;
    }
    return true;
}

// ---- The peaks ----

// A peak has a neighbour on its chromosome, and exceeds the threshold and every such neighbour.
std::vector<JointPeak> find_joint_peaks(const std::vector<JointPeak>& curve, double threshold) {
    std::vector<JointPeak> peaks;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const JointPeak& row = curve[i];
        const bool has_before = i > 0 && curve[i - 1].chrom == row.chrom;
        const bool has_after = i + 1 < curve.size() && curve[i + 1].chrom == row.chrom;
        if (has_before && row.ratio <= curve[i - 1].ratio) continue;
        if (has_after && row.ratio <= curve[i + 1].ratio) continue;
        if ((has_before || has_after) && row.ratio > threshold) peaks.push_back(row);
    }
    return peaks;
}

// ---- The table ----

void write_titles(const ParamRecord& params, const std::vector<int>& traits, OutputFile& file) {
    const bool is_lod = params.lodflag == 1;
    print(file, "\nChrom   Pos.     %s", is_lod ? "JointLOD " : "JointLR  ");
    for (const int trait : traits) {
        if (shows_both_effects(params.hypothesis)) {
            print(file, "  a3(%d)    d3(%d)  ", trait, trait);
        } else {
            print(file, "  a1(%d)  ", trait);
        }
    }
    if (tests_gxe(params.hypothesis)) print(file, "  %s(GxE)      a*  ", is_lod ? "LOD" : " LR");
    if (params.hypothesis == h3_gxe) print(file, "    d*  ");
}

void write_peak(const ParamRecord& params, const JointPeak& peak, OutputFile& file) {
    print(file, "\n    %2d %7.4f %10.4f", peak.chrom, peak.position,
          in_shown_unit(params, peak.ratio));
    for (const ShownEffects& of_trait : peak.effects) {
        for (const double effect : of_trait) print(file, " %7.*f ", effect_decimals, effect);
    }
    if (tests_gxe(params.hypothesis)) print(file, " %10.4f", in_shown_unit(params, peak.gxe_ratio));
    for (const double effect : peak.common) print(file, " %7.*f", effect_decimals, effect);
}

int table_width(int hypothesis, const std::vector<int>& traits) {
    const int effects = count_shown_effects(hypothesis);
    const int gxe_width = tests_gxe(hypothesis) ? 10 + 10 * effects : 0;
    return 24 + 9 * effects * static_cast<int>(traits.size()) + gxe_width;
}

void write_multitrait_summary(const ParamRecord& params, const std::vector<int>& traits,
                              const std::vector<JointPeak>& peaks, OutputFile& file) {
    if (peaks.empty()) return;
    const int width = table_width(params.hypothesis, traits);
    print(file, "\n\n          Pelloran analysis summary for Model %d, Hypothesis %d.",
          params.Model, params.hypothesis);
    print_rule(file, '=', width);
    write_titles(params, traits, file);
    print_rule(file, '-', width);
    for (const JointPeak& peak : peaks) write_peak(params, peak, file);
    print_rule(file, '=', width);
    print(file, "\n");
}

// Where the file holds finished sections of the model under other tests alone, it says which, so
// that the user can ask for one; where it holds none of the model, which models it holds.
std::optional<OtherSections> name_other_sections(const std::string& name,
                                                 const std::vector<Section>& sections,
                                                 const ParamRecord& params) {
    std::vector<int> tests;
    std::vector<int> models;
    const auto add = [](std::vector<int>& list, int number) {
        if (std::ranges::find(list, number) == list.end()) list.push_back(number);
    };
    for (const Section& section : sections) {
        if (!section.is_finished) continue;
        add(models, section.head.model);
        if (section.head.model == params.Model) add(tests, section.head.hypothesis);
    }
    if (!tests.empty()) {
        return OtherSections{
            false, formatted("%s holds model %d under -H %s, not -H %d", name.c_str(), params.Model,
                             listed(tests, " or -H ").c_str(), params.hypothesis)};
    }
    if (models.empty()) return std::nullopt;
    return OtherSections{true, formatted("%s holds model %s, not -M %d", name.c_str(),
                                         listed(models, " or ").c_str(), params.Model)};
}

}  // namespace

SummaryOutcome summarise_multitrait(const ParamRecord& params, double threshold,
                                    OutputFile& results) {
    const std::string name = results_name(params, joint_results);
    if (params.traits < 2 || !file_exists(name)) return {};
    InputFile file = open_input(name);
    const std::vector<Section> all_sections = list_sections(file);
    const TestSections sections = find_test_sections(all_sections, params);
    if (sections.finished.empty()) {
        if (sections.unfinished) return {.unfinished_file = name};
        return {.other_sections = name_other_sections(name, all_sections, params)};
    }

    const SectionHead& head = sections.finished.back().head;
    const std::vector<JointPeak> curve =
        read_latest_curve(file, keep_latest_list(file, sections.finished),
                          [&](InputFile& in) { return read_joint_curve(in, params.hypothesis); });
    std::vector<JointPeak> peaks = find_joint_peaks(curve, threshold);
    show_progress(params,
                  "\nModel: %d, Window: %f, NBP: %d\nNumber of QTL in joint analysis %zu \n\n",
                  head.model, head.window, head.background, peaks.size());
    for (const int trait : head.traits) {
        if (!read_trait_effects(params, trait, {all_sections, head.traits}, peaks)) {
            return {.unfinished_file = results_name(params, trait)};
        }
    }

    if (shows_progress(params)) write_multitrait_summary(params, head.traits, peaks, console());
    write_multitrait_summary(params, head.traits, peaks, results);
    return {.is_done = true,
            .traits_with_effects = peaks.empty() ? std::vector<int>{} : head.traits};
}

}  // namespace vintara

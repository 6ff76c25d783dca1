/*
 * Turns a map file and a data set file into the state that an analysis starts from, and helps to
 * screen its traits and load a QTL model. load_study is the main path: its steps leave in the
 * parameter record, the map or the individuals what later steps read, so their order matters. Two
 * passes blank marker calls that the model cannot take and list them, which lets
 * restore_calls_taken_as_missing undo them. Input that cannot be used ends in refuse, while
 * note_trouble reports what the run can go on with.
 */
#include "frame/study.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "base/notice.h"
#include "base/text.h"
#include "frame/parameter_check.h"
#include "frame/run.h"
#include "genetics/data_set_file.h"
#include "genetics/map_file.h"
#include "genetics/model_file.h"
#include "genetics/traits.h"
#include "numeric/statistics.h"

namespace vintara {
namespace {

// Can run after the data block has been read, because read_cross_type itself goes back to the
// start of the file.
CrossType read_analysable_cross(InputFile& file, Analysis analysis) {
    const std::optional<CrossType> cross = read_cross_type(file);
    if (!cross) refuse(file.name, "has no -cross line");
    const bool needs_none =
        cross->cross == CrossCode::four_allele && analysis == Analysis::at_markers;
    if (!needs_none && !has_genotype_probabilities(*cross)) {
        refuse(file.name, "there are no genotype probabilities for the cross %s",
               quote(cross->Thecross).c_str());
    }
    return *cross;
}

// The data set reader asks only for an integer after an individual's number, so the range is
// enforced here, once the cross is known to be Design III.
void check_design_iii_halves(const InputFile& file, const Individuals& individuals) {
    for (const Individual& individual : individuals) {
        if (individual.backcross == 1 || individual.backcross == 2) continue;
        refuse(file.name, "individual %d is in half %d of Design III, not in 1 or 2",
               individual.number, individual.backcross);
    }
}

const char* genotype_name(int code) {
    switch (code) {
        case analysis_code::QQ: return "AA";
        case analysis_code::Qq: return "Aa";
        case analysis_code::qq: return "aa";
        case analysis_code::not_QQ: return "aa or Aa";
        case analysis_code::not_qq: return "AA or Aa";
        default: return "missing";
    }
}

// Such a genotype would give the individual probability 0 of every genotype where it is the
// nearest marker, so that fits beside it fail or take it for another class.
std::vector<CallTakenAsMissing> take_impossible_genotypes_as_missing(const CrossType& cross,
                                                                     const GeneticMap& map,
                                                                     Individuals& individuals) {
    std::vector<CallTakenAsMissing> found;
    for (Individual& individual : individuals) {
        for (int c = 1; c <= map.nchrom; ++c) {
            for (int m = 1; m <= map.chrom_markers[c]; ++m) {
                int& code = individual.markers[c][m];
                if (can_produce(cross, code)) continue;
                // code refers into the individual's markers, so the old value has to be recorded
                // before the next line overwrites it.
                found.push_back({individual.number, c, m, code});
                code = analysis_code::missing;
            }
        }
    }
    if (found.empty()) return found;
    const CallTakenAsMissing& first = found.front();
    note_trouble("marker genotypes that the cross cannot produce, taken as missing",
                 formatted("%s of individual %d at chromosome %d, marker %d",
                           genotype_name(first.code), first.individual, first.chrom, first.marker),
                 static_cast<long>(found.size()));
    return found;
}

// Markers first..last of a chromosome that the map puts at one place: 0 between each and the next,
// whatever the unit, so that no crossover can fall between them.
struct OnePlace {
    int chrom;
    int first;
    int last;
};

std::vector<OnePlace> markers_at_one_place(const GeneticMap& map) {
    std::vector<OnePlace> places;
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m < map.chrom_markers[c]; ++m) {
            if (map.intervals[c][m] != 0.0) continue;
            if (places.empty() || places.back().chrom != c || places.back().last != m) {
                places.push_back({c, m, m});
            }
            places.back().last = m + 1;
        }
    }
    return places;
}

// "2 and 3", or "2, 3 and 5"
std::string listed_markers(const std::vector<int>& markers) {
    std::string list = std::to_string(markers.front());
    for (std::size_t k = 1; k < markers.size(); ++k) {
        list += (k + 1 == markers.size() ? " and " : ", ") + std::to_string(markers[k]);
    }
    return list;
}

// The model takes every call as true, so that calls that disagree at one place leave no genotype
// there: the fits beside them would fail, or take the individual for another class, and what the
// analysis sees would hang on which of the markers the map lists first. As there is no telling
// which call is wrong, all of them are missing. Phases are not told apart, so aA and Aa agree.
std::vector<CallTakenAsMissing> take_contradicting_calls_as_missing(const CrossType& cross,
                                                                    const GeneticMap& map,
                                                                    Individuals& individuals) {
    std::vector<CallTakenAsMissing> found;
    long sets = 0;
    std::string first_set;
    for (const auto& [c, first, last] : markers_at_one_place(map)) {
        for (Individual& individual : individuals) {
            Array<int>& codes = individual.markers[c];
            // A view of the codes themselves, not a copy, so the verdict on the whole set must
            // come before the loop below blanks its members.
            const std::span calls(&codes[first], static_cast<std::size_t>(last - first + 1));
            if (can_produce_together(cross, calls)) continue;
            std::vector<int> called;
            for (int m = first; m <= last; ++m) {
                if (codes[m] == analysis_code::missing) continue;
                found.push_back({individual.number, c, m, codes[m]});
                called.push_back(m);
                codes[m] = analysis_code::missing;
            }
            // Each set is counted, but the text is made for the first alone. The total is of sets,
            // not of calls: three clashing calls of one individual at one place add 1.
            if (sets++ > 0) continue;
            first_set = formatted("individual %d at chromosome %d, markers %s", individual.number,
                                  c, listed_markers(called).c_str());
        }
    }
    if (sets > 0) {
        note_trouble(
            "sets of calls at markers at one place that no genotype fits, taken as missing",
            first_set, sets);
    }
    return found;
}

std::string model_trouble(const std::string& path) {
    return formatted("Had trouble reading the QTL data from %s\n", path.c_str());
}

}  // namespace

ReadTrouble usual_read_trouble(const ParamRecord& params) {
    const char* const name = params.ifile.c_str();
    return {formatted("\n\nHad trouble reading in the sample size from %s...\n", name),
            formatted("\n\nHad trouble reading in the dataset from %s...\n", name)};
}

Study load_study(ParamRecord& params, Analysis analysis, const ReadTrouble& trouble) {
    // The map has to come first: the parameter check takes it, and the reader sizes each
    // individual's entry by its marker counts.
    Study study{read_genetic_map(params.map)};
    validate_parameters(params, &study.map);

    InputFile file;
    const DataSetSize size = log_on_failure(params, trouble.sample_size, [&] {
        file = open_input(params.ifile);
        const DataSetSize read = read_sample_size_and_traits(file);
        // A count of 0 gets past the reader, which accepts "-traits 0", so it is refused here,
        // before the data block is read.
        if (read.traits == 0) refuse(file.name, "has no trait: it holds genotypes alone");
        return read;
    });
    params.nn = size.nn;
    params.traits = size.traits;
    study.individuals = log_on_failure(params, trouble.data_set,
                                       [&] { return read_data_set(file, size, study.map); });
    // From here on the record holds the cross, which the test below, both passes over the calls
    // and the genotype model take from params.
    set_cross(params, read_analysable_cross(file, analysis));
    if (params.test_cross == TestCross::design_iii) {
        check_design_iii_halves(file, study.individuals);
    }

    // The reader leaves stored codes, while the passes below compare with analysis codes and write
    // them, so the markers are recoded first.
    for (Individual& individual : study.individuals) recode_marker_codes(individual.markers);
    study.calls_taken_as_missing =
        take_impossible_genotypes_as_missing(params, study.map, study.individuals);
    // This pass comes second so that a call impossible by itself is already missing and does not
    // cost the good calls beside it. It skips missing calls, so no call is listed twice.
    std::ranges::copy(take_contradicting_calls_as_missing(params, study.map, study.individuals),
                      std::back_inserter(study.calls_taken_as_missing));
    code_categorical_traits(study.individuals, study.map);
    study.list = build_marker_list(study.map);
    study.genotypes = create_genotype_model(params, study.map);
    return study;
}

// Individual i of a data set stands at index i.
void restore_calls_taken_as_missing(Study& study) {
    for (const CallTakenAsMissing& call : study.calls_taken_as_missing) {
        Individual& individual = study.individuals[call.individual];
        individual.markers[call.chrom][call.marker] = call.code;
    }
}

Array<int> analysed_trait_numbers(GeneticMap& map, int whichtrait) {
    if (whichtrait < 0) refuse("option -t", "the trait number %d is negative", whichtrait);
    // The message follows the two ways to come out empty: 0 goes by names that begin with "+", and
    // a positive number fails when every name begins with "-".
    if (count_analysed_traits(map, whichtrait) == 0) {
        refuse("option -t", "%d selects no trait: %s", whichtrait,
               whichtrait == 0 ? "no name begins with \"+\"" : "every name begins with \"-\"");
    }
    return Array<int>(selected_traits(map, whichtrait));
}

bool varies(const Individuals& individuals, int trait) {
    const Array<double> y = values_of_trait(individuals_with_value(individuals, trait), trait);
    // A list with two different values has two unequal neighbours somewhere: 3, 3, 5 stops at the
    // pair 3 and 5. No value, or a single one, gives false. The comparison is exact, without a
    // tolerance.
    return std::ranges::adjacent_find(y, std::not_equal_to()) != y.end();
}

Array<int> without_constant_traits(const Individuals& individuals, const Array<int>& traits) {
    const auto is_varying = [&individuals](int trait) { return varies(individuals, trait); };
    if (std::ranges::none_of(traits, is_varying)) return traits;
    Array<int> varying;
    for (const int trait : traits) {
        if (is_varying(trait)) {
            varying.push_back(trait);
        } else {
            note_trouble("traits without two different values, passed over",
                         formatted("trait %d", trait));
        }
    }
    return varying;
}

void note_small_units(const Individuals& individuals, std::span<const int> traits,
                      const std::string& file, int decimals) {
    constexpr double least_shown = 100.0;  // in units of the last decimal: three digits
    for (const int trait : traits) {
        const Array<double> y = values_of_trait(individuals_with_value(individuals, trait), trait);
        const double deviation = moment_statistics(y).standard_deviation;
        // With 4 decimals, a deviation of 0.005 is 50 units of the last decimal and is noted,
        // while 0.02 is 200 and passes. Without the test for 0, a constant trait would be noted
        // too.
        if (deviation <= 0.0 || deviation * std::pow(10.0, decimals) >= least_shown) continue;
        note_trouble(
            "traits in units too small for the decimals of the results; multiply them by a "
            "power of 10",
            formatted("trait %d, of standard deviation %.3g, in %s with %d decimals", trait,
                      deviation, file.c_str(), decimals));
    }
}

QtlModel load_qtl_model(const ParamRecord& params, const std::string& path,
                        std::optional<int> data_set_traits) {
    return log_on_failure(params, model_trouble(path),
                          [&] { return read_qtl_model(path, data_set_traits); });
}

// For a model in a file that is already open. Unlike the overload above, it hands on no number of
// traits.
QtlModel load_qtl_model(const ParamRecord& params, InputFile& file) {
    return log_on_failure(params, model_trouble(file.name), [&] { return read_qtl_model(file); });
}

}  // namespace vintara

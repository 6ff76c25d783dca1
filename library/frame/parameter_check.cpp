/*
 * Repairs a parameter record in place: values out of range are replaced, and each reported repair
 * is counted and shown as progress. One Check passes through the groups of tests and carries the
 * count. The map's dimensions, either copied from a map or tested on their own, are settled before
 * the chosen chromosome is held against the number of chromosomes. The map function is judged in
 * the global current_map_function, and the record receives a copy. A separate repair of the
 * background options fills in the record's built-in defaults.
 */
#include "frame/parameter_check.h"

#include <type_traits>

#include "base/clock.h"
#include "base/output_file.h"
#include "frame/setting.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

constexpr int rule_width = 70;
constexpr int max_epistatic_terms = 190;

// Repairs go through this class to be counted; a change made to the record without report() is
// left out of the total.
class Check {
public:
    explicit Check(ParamRecord& params) : params_(params) {}

    void report(const std::string& what) {
        ++count_;
        show_progress(params_, "\n\t\tReset %s", what.c_str());
    }

    // The message is "Reset <name> to <value><remark>". The user hears of a value that they gave,
    // with a remark in parentheses.
    template <typename T>
    void reset_if(bool is_bad, T ParamRecord::*field, std::type_identity_t<T> value,
                  const char* name, const char* remark = "") {
        if (!is_bad) return;
        // Only a remark such as " (no dominance at QTL)" is passed on; a unit such as "
        // centimorgans" stays in the progress line alone.
        replace_setting(params_, field, value,
                        std::string_view(remark).starts_with(" (") ? remark : "");
        report(std::string(name) + " to " + std::to_string(value) + remark);
    }

    // The map simulator's settings, which every program here takes from the map that it reads.
    template <typename T>
    void reset_map_dimension_if(bool is_bad, T ParamRecord::*field, std::type_identity_t<T> value,
                                const char* name) {
        if (!is_bad) return;
        // Written straight to the record, without replace_setting, though it still counts.
        params_.*field = value;
        report(std::string(name) + " to " + std::to_string(value));
    }

    int count() const { return count_; }

private:
    ParamRecord& params_;
    int count_ = 0;
};

// Both bounds are inside: with 1 and 3, a 3 passes and a 4 does not.
template <typename T>
bool is_outside(T value, T low, T high) {
    return value < low || value > high;
}

void check_run_settings(Check& check, ParamRecord& p, CheckType type) {
    check.reset_if(p.seed < 0, &ParamRecord::seed, clock_seed(), "random number seed");
    // The global decides here, not p.mapfunc, which is overwritten below, after the repair, so
    // that the two agree.
    if (is_outside(current_map_function, MapFunction::haldane, MapFunction::karlin)) {
        current_map_function = MapFunction::haldane;
        check.report("map function to Haldane");
    }
    p.mapfunc = static_cast<int>(current_map_function);
    // gout has a range for each of these two types: 0 becomes 1 for a map simulator but stays for
    // a data set. With CheckType::common it is not looked at.
    if (type == CheckType::map_simulator) {
        check.reset_if(is_outside(p.gout, 1, 3), &ParamRecord::gout, 1, "Output flag");
    } else if (type == CheckType::data_set) {
        check.reset_if(is_outside(p.gout, 0, 6), &ParamRecord::gout, 0, "Output flag");
    }
    check.reset_if(p.hypothesis < 1, &ParamRecord::hypothesis, 1, "hypothesis test flag");
}

// Replaces whatever the record held. The values are taken as they are, since the range tests run
// only without a map.
void take_map_dimensions(ParamRecord& p, const GeneticMap& map) {
    show_progress(p, "\n\tChecking map parameters found in %s", p.map.c_str());
    p.chrom = map.nchrom;
    p.mark = map.markers_per_chrom;
    p.vmark = map.vmark;
    p.dist = map.dist;
    p.vdist = map.vdist;
    p.tail = map.tail;
}

// Zero is allowed for the variances and the tail, but not for the distance, which must be
// positive.
void check_map_dimensions(Check& check, ParamRecord& p) {
    check.reset_map_dimension_if(p.chrom < 1, &ParamRecord::chrom, 4, "chromosome number");
    check.reset_map_dimension_if(p.mark < 1, &ParamRecord::mark, 16, "average marker number");
    check.reset_map_dimension_if(p.vmark < 0.0, &ParamRecord::vmark, 0.0, "marker variance");
    check.reset_map_dimension_if(p.dist <= 0.0, &ParamRecord::dist, 10.0, "intermarker distance");
    check.reset_map_dimension_if(p.vdist < 0.0, &ParamRecord::vdist, 0.0,
                                 "variance of intermarker distance");
    check.reset_map_dimension_if(p.tail < 0.0, &ParamRecord::tail, 0.0, "flanking DNA");
}

// A program that chooses chromosomes tells that the map has too few for the choice, wherever it
// came from; the others keep silent, as the resource file may hold the choice for another map.
void check_chromosome_choice(Check& check, ParamRecord& p, const GeneticMap* map) {
    check.reset_if(p.wchrom < 0, &ParamRecord::wchrom, 0, "which chromosome to analyze",
                   " (meaning all of them)");
    // Without a map the choice stands, however large. With 5 chromosomes in the map, 5 is kept and
    // 6 becomes 0.
    if (!map || p.wchrom <= p.chrom) return;
    const Setting wchrom = &ParamRecord::wchrom;
    if (is_program_option(wchrom)) {
        note_setting_not_used(
            p, wchrom, "0", formatted(" (all, as %s has %d chromosomes)", p.map.c_str(), p.chrom));
    }
    p.wchrom = 0;
    settle_given_setting(p, wchrom);
    // Reached in both cases, so the reset counts even for a program that gets no note.
    check.report("which chromosome to analyze to 0 (meaning all of them)");
}

void check_simulation(Check& check, ParamRecord& p) {
    check.reset_if(p.qnum < 1, &ParamRecord::qnum, 9, "average number of QTL per trait");
    check.reset_if(is_outside(p.dom, 1, 4), &ParamRecord::dom, 1, "dominance",
                   " (no dominance at QTL)");
    check.reset_if(p.beta <= 0.0, &ParamRecord::beta, 2.0, "additive parameter beta");
    check.reset_if(p.beta1 <= 0.0, &ParamRecord::beta1, 2.0, "dominance parameter beta1");
    check.reset_if(p.beta2 <= 0.0, &ParamRecord::beta2, 2.0, "dominance parameter beta2");
    check.reset_if(p.traits < 1, &ParamRecord::traits, 1, "the number of traits");
    check.reset_if(p.reps < 0, &ParamRecord::reps, 0, "repetitions");
    check.reset_if(p.bootstraps < 0, &ParamRecord::bootstraps, 0, "bootstraps");
    check.reset_if(p.permutations < 0, &ParamRecord::permutations, 0, "permutations");
    check.reset_if(is_outside(p.Herit, 0.0, 1.0), &ParamRecord::Herit, 0.5, "heritability");
    if (is_outside(p.cross, CrossCode::backcross_p1, CrossCode::four_allele)) {
        // The cross is more than one field, so set_cross replaces them together. odd_name is
        // carried over first, as the copy would overwrite it.
        CrossType backcross = parse_cross_type("B1");
        backcross.odd_name = p.odd_name;
        set_cross(p, backcross);
        check.report("the type of cross to B1 (Backcross to P1)");
    }
    check.reset_if(p.nn < 1, &ParamRecord::nn, 200, "sample size for simulations");
}

void check_analysis(Check& check, ParamRecord& p) {
    using namespace analysis_model;
    check.reset_if(is_outside(p.Model, all_markers, converted_peaks), &ParamRecord::Model,
                   interval_mapping, "analysis model", " (Interval Mapping)");
    check.reset_if(p.walk <= 0.0, &ParamRecord::walk, 2.0, "chromosome walking jump distance",
                   " centimorgans");
    check.reset_if(p.siglevel < 0.0, &ParamRecord::siglevel, 3.84, "significance level");
    check.reset_if(p.nbp < 0, &ParamRecord::nbp, 5, "number of background markers");
    check.reset_if(p.window < 0.0, &ParamRecord::window, 10.0, "window size");
    // Only the upper limit is tested, here and for maxepis, so a maxqtl of 25 becomes 19.
    check.reset_if(p.maxqtl > max_fitted_qtl, &ParamRecord::maxqtl, max_fitted_qtl,
                   "maximal number of QTL to fit in Ombrisk");
    check.reset_if(p.maxepis > max_epistatic_terms, &ParamRecord::maxepis, max_epistatic_terms,
                   "maximal number of interaction terms to fit in Ombrisk");
    // Repaired without the Check, so it is neither shown as a progress line nor counted.
    if (is_outside(p.lodflag, 0, 1)) replace_setting(p, &ParamRecord::lodflag, 0);
}

}  // namespace

int validate_parameters(ParamRecord& params, const GeneticMap* map, CheckType type) {
    if (shows_progress(params)) print_rule(console(), '+', rule_width);
    show_progress(params, "\n\tParameter checking...");

    Check check(params);
    check_run_settings(check, params, type);
    if (map) {
        take_map_dimensions(params, *map);
    } else {
        check_map_dimensions(check, params);
    }
    // Has to follow the dimensions, as it compares wchrom with the final chrom.
    check_chromosome_choice(check, params, map);
    check_simulation(check, params);
    check_analysis(check, params);

    show_progress(params, "\n\tFinished checking parameters.  Found %d bad parameter values",
                  check.count());
    if (shows_progress(params)) print_rule(console(), '+', rule_width);
    show_progress(params, "\n");
    return check.count();
}

void correct_background_options(ParamRecord& params, bool has_window) {
    // A plain record, not one from create_params, so the values are the built-in 5 and 10.0
    // whatever a resource file says.
    const ParamRecord defaults;
    if (params.nbp < 0) replace_setting(params, &ParamRecord::nbp, defaults.nbp);
    if (params.window < 0.0) replace_setting(params, &ParamRecord::window, defaults.window);
    // A window of -3 has already become 10 above, so only a true 0 is changed here. Without a
    // window in the model it stays 0.
    if (params.window == 0.0 && has_window) {
        replace_setting(params, &ParamRecord::window, defaults.window,
                        " (0 stands for the default window)");
    }
}

}  // namespace vintara

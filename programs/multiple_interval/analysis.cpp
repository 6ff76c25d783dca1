/*
 * Runs multiple interval mapping for one trait as a fixed series of optional steps, chosen by the
 * work code. The steps hand on one model, which they refine, shorten or extend, and one work
 * record that keeps the latest fit; their reports go to the results file as they proceed. When the
 * steps are done, the final model is written to the model file. Steps that need terms or QTL cope
 * with an empty model by reporting little or nothing.
 */
#include "multiple_interval/analysis.h"

#include "frame/setting.h"
#include "multiple_interval/drop_tests.h"
#include "multiple_interval/epistasis.h"
#include "multiple_interval/estimates.h"
#include "multiple_interval/messages.h"
#include "multiple_interval/output_model.h"
#include "multiple_interval/qtl_search.h"
#include "multiple_interval/refinement.h"
#include "multiple_interval/results_file.h"
#include "multiple_interval/variance_report.h"

namespace vintara {
namespace {

// The model and the work record belong to the analysis of one trait. The individuals and the
// results file are references to what the caller holds, so changes to them outlast it.
struct TraitAnalysis {
    WorkCode code;
    MimModel model;
    MimWork work;
    Individuals& individuals;
    OutputFile& results;
};

void announce(const TraitAnalysis& a, const char* text) {
    show_progress(a.work.params, "%s", text);
}

// The fit has to come first, because the summary describes the model through the work record that
// the fit updates.
void fit_and_summarise(TraitAnalysis& a, const char* title) {
    fit_model(a.model, a.work);
    write_model_summary(a.model, title, a.work, a.results);
}

void show_initial_model(TraitAnalysis& a) {
    announce(a, "\n\n 1. Loading initial model for analysis... ");
    if (a.model.terms.empty()) return;
    write_model_summary(a.model, "The Initial Model is", a.work, a.results);
}

void refine_parameters(TraitAnalysis& a) {
    announce(a, "\n 2. Refining estimates of all parameters in this model... ");
    if (!a.model.terms.empty()) fit_and_summarise(a, "After PARAMETER refinement,");
}

void refine_positions(TraitAnalysis& a) {
    if (a.code.refinement == Refinement::within_intervals) {
        announce(a, "\n 3. Refining QTL position estimates within current intervals... ");
        if (a.model.terms.empty()) return;
        refine_positions_within_intervals(a.model, a.work);
        fit_and_summarise(a, "After within-interval POSITION refinement, ");
    } else {
        announce(a, "\n 3. Refining QTL position estimates by testing adjacent intervals... ");
        if (a.model.terms.empty()) return;
        // Unlike the branch above, no fit follows, so the summary relies on the fit that this
        // search leaves behind.
        refine_positions_adjacent_intervals(a.model, a.work);
        write_model_summary(a.model, "After adjacent-interval POSITION refinement, ", a.work,
                            a.results);
    }
}

// Each round tests the terms, writes the table and tries to drop one term. Dropping one alters the
// tests of those that remain, so they are all tested again. The loop ends with a final fit and
// summary when nothing more is dropped, or with a message when the last term has gone.
void drop_insignificant_terms(TraitAnalysis& a) {
    announce(a, "\n 4. Checking each parameter for significance... ");
    while (!a.model.terms.empty()) {
        const DropTable table = test_terms_table(a.model, *a.code.confirmation, a.work);
        write_drop_table(a.model, table, a.results);
        // True means that a term was removed and the table is out of date.
        if (drop_weakest_term(a.model, table, a.work.params)) continue;
        return fit_and_summarise(a, "After CONFIRMATION of parameters,");
    }
    announce(a, " NO QTLs left!");
}

void search_for_qtl(TraitAnalysis& a) {
    announce(a, "\n 5. Searching for more QTL... ");
    // A run that writes a profile makes one search for a new QTL and records its course; otherwise
    // the search may add several. The profile can be absent, and then nothing is written for it.
    if (writes_profile(a.code)) {
        const std::optional<Profile> profile = search_new_qtl(a.model, *a.code.qtl_search, a.work);
        if (profile) write_profile(*profile, a.work, a.results);
    } else {
        search_more_qtl(a.model, *a.code.qtl_search, a.work);
    }
    // The search may have changed the model, so it is fitted again for the steps that follow, even
    // when a scan writes no summary.
    fit_model(a.model, a.work);
    if (a.code.scans) return;
    write_model_summary(a.model, "After SEARCHING for more QTL,", a.work, a.results);
}

void search_for_epistasis(TraitAnalysis& a) {
    const EpistasisSearch kind = *a.code.epistasis_search;
    show_progress(a.work.params, "\n 6. Searching for Epistatic interactions via %c...",
                  static_cast<char>(kind));
    // An interaction needs a pair, so fewer than two QTL end the step without a new fit.
    if (a.model.qtls.size() < 2) return announce(a, " NO interactions to find!");
    // Backward elimination starts from many terms at once and can exceed what is allowed. It then
    // reports too_many_terms, and the forward search takes its place.
    if (kind == EpistasisSearch::forward) {
        forward_epistasis_search(a.model, a.work);
    } else if (backward_epistasis_elimination(a.model, kind, a.work) ==
               Elimination::too_many_terms) {
        announce(
            a, "\nToo many epistatic terms to do backward elimination...trying forward search.  ");
        forward_epistasis_search(a.model, a.work);
    }
    fit_and_summarise(a, "After SEARCHING for epistatic terms, ");
}

// Both reports rest on the last fit. When the chosen steps only loaded a model, there is none yet,
// and it is made here.
void report_variances(TraitAnalysis& a) {
    announce(a, "\n 7. Calculating Variance-Covariance matrix and Breeding Values...");
    if (a.model.terms.empty()) return announce(a, " NO QTLs left!");
    // Every step that fits anything ends with a fit of the model as it leaves it.
    if (!a.work.last_fit) fit_model(a.model, a.work);
    write_breeding_values(compute_breeding_values(a.model, a.work), a.work.sample, a.results);
    write_variance_report(a.model, variance_components(a.model, a.work), a.work, a.results);
}

void make_product(TraitAnalysis& a) {
    if (a.code.product == Product::variance_report) return report_variances(a);
    announce(a, "\n 7. Calculating residuals for the current model...   ");
    // The trait values of the study's individuals are replaced, so a later fit would work on
    // residuals. That is why this belongs to the last step.
    replace_traits_by_residuals(a.model, a.work, a.individuals);
}

// The order of the table is the order of the analysis. The has_value tests also guard the steps,
// which dereference their setting without checking it: drop_insignificant_terms, for one, reads
// *code.confirmation.
void take_steps(TraitAnalysis& a) {
    struct Step {
        bool is_chosen;
        void (*take)(TraitAnalysis&);
        const char* description;
    };
    const Step steps[] = {
        {a.code.reads_model, show_initial_model, "loading initial model for analysis"},
        {a.code.refits, refine_parameters, "refining estimates of parameters"},
        {a.code.refinement.has_value(), refine_positions, "refining QTL position estimates"},
        {a.code.confirmation.has_value(), drop_insignificant_terms,
         "checking each parameter for significance"},
        {a.code.qtl_search.has_value(), search_for_qtl, "searching for more QTL"},
        {a.code.epistasis_search.has_value(), search_for_epistasis,
         "searching for Epistatic interactions"},
        {a.code.product.has_value(), make_product,
         "calculating Variance-Covariance matrix/Breeding Values or residuals"},
    };
    // Skipped steps are counted too, so the numbers agree with those written into the messages of
    // the steps. If only the parameters are refined, step 1 is shown as skipped, step 2 runs, and
    // steps 3 to 7 are shown as skipped.
    int number = 0;
    for (const Step& step : steps) {
        ++number;
        if (step.is_chosen) {
            step.take(a);
            announce(a, " DONE.");
        } else {
            show_progress(a.work.params, "\n\n %d. Skipped %s... ", number, step.description);
        }
    }
}

// The main effects of all QTL must stay within the terms that a sample of n supports.
void limit_qtl_count(ParamRecord& params, int n, OutputFile& log) {
    // With dominance a QTL takes two terms, an additive and a dominance effect. If max_terms gives
    // 15, that leaves room for 7 QTL, or for 15 without dominance.
    const int limit = max_terms(n) / (has_dominance(params) ? 2 : 1);
    if (params.maxqtl <= limit) return;
    warn_of_lower_qtl_limit(params, limit, log);
    note_option_not_used(
        params, &ParamRecord::maxqtl, std::to_string(limit),
        formatted(" (for trait %d, as a sample of %d supports no more)", params.whichtrait, n));
    params.maxqtl = limit;
}

}  // namespace

// The parameters are taken by value, so the trait number and a lowered maxqtl hold for this trait
// only and the next one starts from the user's settings.
void analyse_trait(ParamRecord params, const TraitStart& start, Study& study, MimFiles& files) {
    const std::string name = trait_name(study.map, start.trait);
    const std::string rule = "\n" + std::string(79, '-');
    show_progress(params, "%s\n\n\tThis is an analysis for trait number %d named %s.\n%s\n",
                  rule.c_str(), start.trait, name.c_str(), rule.c_str());
    params.whichtrait = start.trait;
    // Individuals without a value for this trait are moved to the end, and the count of the others
    // sets the limit. This has to happen before the work record is created, which is built from
    // the study and the lowered maxqtl.
    limit_qtl_count(params, move_missing_trait_last(start.trait, study.individuals), files.log);

    TraitAnalysis analysis{parse_work_code(params.work_code), start.model,
                           create_mim_work(params, study, files.log), study.individuals,
                           files.results};
    take_steps(analysis);
    // The model is written even when the steps left it without terms.
    write_mim_model_block(analysis.model, start.trait, name, files.model);
    // Flushing here hands over the output of a finished trait before another analysis begins, so a
    // later failure does not lose it from the buffers.
    flush_file(files.results);
    flush_file(files.log);
    show_progress(params,
                  "\n%s\n\n\tMultiple Interval Mapping for trait %d named %s is complete.\n%s\n",
                  rule.c_str(), start.trait, name.c_str(), rule.c_str());
}

}  // namespace vintara

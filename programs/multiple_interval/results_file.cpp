/*
 * Lays out the results of an analysis as text tables. The summary and the profile share the same
 * head of settings, and the summary and the drop table share the same row for a term. In the
 * summary and the profile, the marks -s and -e enclose the rows. The values come from the model,
 * the profile and the other results passed in; little is calculated here beyond differences of
 * criteria, positions in cM and LOD scores.
 */
#include "multiple_interval/results_file.h"

#include "base/text.h"
#include "genetics/map_function.h"
#include "genotype/ecm_rules.h"
#include "multiple_interval/work_code.h"

namespace vintara {
namespace {

// The model from which the run started, or where it read none, the model of the phase before.
const std::string& model_file_name(const ParamRecord& params) {
    // The second letter of the work code decides this: with M the model was read from
    // estimation_file, otherwise mqtfile is named.
    return parse_work_code(params.work_code).reads_model ? params.estimation_file : params.mqtfile;
}

void write_settings(const MimWork& work, OutputFile& file) {
    const ParamRecord& p = work.params;
    print(file, "\n-trait       %5d      Analyzed trait [%s]", p.whichtrait,
          trait_name(work.study.map, p.whichtrait).c_str());
    print(file, "\n-maxqtl      %5d    Maximum number of allowed QTL in the model", p.maxqtl);
    print(file, "\n-maxepis     %5d    Maximum number of epistatic terms allowed", p.maxepis);
    print(file, "\n-xic         %5d    Code for the IC criterion", p.ic);
    print(file,
          "\n-walk        %5.1f    Walking speed for position refinement and QTL search, in cM",
          p.walk);
    // In spite of its name, lodmim is a threshold on the scale of the criterion, not a LOD score,
    // and is labelled so.
    print(file, "\n-LRthresh    %5.1f    Likelihood ratio threshold for adding/deleting a QTL",
          p.lodmim);
    print(file, "\n-workcode    %s       Code indicating what to do", p.work_code.c_str());
}

void write_term_counts(const MimModel& model, int n, OutputFile& file) {
    // Indexed by the value of the term type, so the order must follow that of the enumerators, and
    // a new type needs its text here.
    constexpr const char* descriptions[] = {"additive",
                                            "dominance",
                                            "additive by additive",
                                            "additive by dominance",
                                            "dominance by additive",
                                            "dominance by dominance"};
    for (const TermType type : all_term_types) {
        // The tag is put together first and then padded as a whole to ten characters, so that the
        // counts line up whatever the length of the type's name.
        print(file, "\n%-10s%3d    Number of QTL with %s effects",
              formatted("-%sqtl", term_type_name(type)).c_str(), count_terms(model, type),
              descriptions[static_cast<int>(type)]);
    }
    print(file, "\n________________");
    print(file, "\n-Total    %3zu    Number of parameters in this model", model.terms.size());
    print(file, "\n-Maximum  %3d    Number of parameters allowed in this model (2sqrt(n))",
          max_terms(n));
}

void write_qtl_table_head(OutputFile& file) {
    print(
        file,
        "\n#\n#   Here is a summary of the QTL "
        "\n--------------------------------------------------------------------------------------"
        "\n                   Position (Main effect)                 Epistatic effect Position   "
        "\n                   -----------------------------   -----------------------------------"
        "\n QTL Effect Value     C   M      c1         c2     (QTL) (C)   (M)     (c1)       (c2) "
        "\n-s");
}

// The row starts with a line break and ends without one, which lets the drop table add its own
// columns to the same line. An additive or dominance term stops after the first QTL; an epistatic
// one goes on with the second.
void write_term_row(const MimModel& model, const ModelTerm& term, OutputFile& file) {
    // The term holds the number of a QTL, not its index, hence the lookup. Two terms of one QTL
    // repeat its position.
    const QtlRecord& first = find_qtl(model, term.qtl).record;
    print(file, "\n %3d   %-3s %6.3f   %3d %3d %10.8f %10.8f", term.qtl, term_type_name(term.type),
          term.effect, first.chrom, first.marker, first.r_left, first.r_right);
    if (!is_epistatic(term)) return;
    const QtlRecord& second = find_qtl(model, term.qtl2).record;
    print(file, "  %3d  %3d   %3d  %10.8f %10.8f", term.qtl2, second.chrom, second.marker,
          second.r_left, second.r_right);
}

}  // namespace

void write_model_summary(const MimModel& model, const char* title, const MimWork& work,
                         OutputFile& file) {
    constexpr int width = 80;
    print_rule(file, '#', width);
    print(file, "\n\t%s\n#", title);
    // A model without terms gets only this notice: no settings, no counts and no -s and -e marks.
    if (model.terms.empty()) {
        print(file, "\n\n\nNo QTL found at this stage...\n\n");
    } else {
        write_settings(work, file);
        print(file, "\n-modelfile   %s  \n#", model_file_name(work.params).c_str());
        write_term_counts(model, sample_count(work), file);
        write_qtl_table_head(file);
        for (const ModelTerm& term : model.terms) write_term_row(model, term, file);
        print(file, "\n-e");
    }
    print_rule(file, '#', width);
    // Flushed here, so that the summary does not wait in the buffer while later steps run.
    flush_file(file);
}

void write_profile(const Profile& profile, const MimWork& work, OutputFile& file) {
    write_settings(work, file);
    print(file, "\n-params      %5d    Number of parameters in initial model",
          profile.initial_terms);
    print(file, "\n-modelfile   %s  \n#   current LR %f", model_file_name(work.params).c_str(),
          profile.initial_ic);
    print(file, "\nchrom  mark  position         IC          LR\n-s");
    for (const auto& [node, offset, fitted_ic] : profile.points) {
        const double ic =
            fitted_ic == failed_criterion ? profile.initial_ic - failed_ratio : fitted_ic;
        // The node's position is in morgans and the offset in cM: a node at 0.35 with an offset of
        // 2 gives 37. The last column is positive where a further QTL lowers the criterion.
        print(file, "\n%5d %4d %10.5f %12.2f  %10.4f", node->chrom, node->marker,
              offset + centimorgans_per_morgan * node->position, ic, profile.initial_ic - ic);
    }
    print(file, "\n-e\n");
}

void write_drop_table(const MimModel& model, const DropTable& table, OutputFile& file) {
    constexpr int width = 85;
    // Close to 1 / (2 ln 10), which turns a likelihood ratio statistic into a LOD score: a ratio
    // of 10 becomes 2.17.
    constexpr double lod_per_ratio = 0.217;
    print_rule(file, '*', width);
    print(file, "\n\t  This Section checks each %s for significance",
          table.kind == Confirmation::dominance ? "dominance effect" : "QTL");
    print_rule(file, '=', width);
    print(file, "\n  QTL Type   Est      C   M    c1    c2    IC(k)   IC(k-1)    LR       LOD");
    print_rule(file, '-', width);
    for (const auto& [term, reduced_ic] : table.tests) {
        // Looks up the QTL of the tested term by number in the model, which is why the model must
        // still hold them.
        write_term_row(model, term, file);
        print(file, "  %g   %g   %g  %g", table.full_ic, reduced_ic, term.delta_ic,
              lod_per_ratio * term.delta_ic);
    }
    print_rule(file, '=', width);
    print(file, "\n\nCompleted confirmation of parameters\n\n");
    print_rule(file, '*', width);
    print(file, "\n\n");
}

// Both arrays of values must follow the order of the sample and have an entry for each individual,
// as one index serves all three.
void write_breeding_values(const BreedingValues& values, const Sample& sample, OutputFile& file) {
    constexpr int width = 40;
    print(file, "\n\nThese are the breeding values of the individuals.");
    print_rule(file, '-', width);
    print(file, "\nIndividual     Equation 14     Equation 15");
    print_rule(file, '-', width);
    for (std::size_t j = 0; j < sample.size(); ++j) {
        // An individual without a name is shown by its number. Both forms take 12 characters, so
        // the columns stay aligned unless a name is longer.
        if (sample[j]->name.empty()) {
            print(file, "\n  %8d  ", sample[j]->number);
        } else {
            print(file, "\n%12s", sample[j]->name.c_str());
        }
        print(file, " %12.4f   %12.4f", values.bv_posterior[j], values.bv_prior[j]);
    }
    print_rule(file, '-', width);
    print(file, "\n\n");
}

}  // namespace vintara

/*
 * Turns a model into the text of a model file. A block gives the count of QTL, then a row for each
 * QTL, then a row for each interaction that the model has. Rows name a QTL by its place in
 * model.qtls, counted from 1, while its terms are looked up by its stored number. The opening has
 * to be written before the blocks and the closing after them.
 */
#include "multiple_interval/output_model.h"

#include "genetics/model_file.h"

namespace vintara {
namespace {

void write_loci(const MimModel& model, OutputFile& file) {
    write_text(file, model_column_titles);
    int index = 0;
    for (const auto& [number, record, lod] : model.qtls) {
        // Each QTL must have an additive term, as the effect is read from it without a test; only
        // dominance may be absent.
        print(file, "\n-l %5d  %5d  %5d   %12.7f  %12.7f  %12.7f", ++index, record.chrom,
              record.marker, record.r_left, record.r_right,
              find_term(model, TermType::A, number)->effect);
        if (const ModelTerm* const dominance = find_term(model, TermType::D, number)) {
            print(file, "  %12.7f", dominance->effect);
        } else {
            // Takes the same 14 characters as a printed effect, so that every row has the same
            // columns.
            print(file, "        0.0000");
        }
    }
}

void write_interactions(const MimModel& model, OutputFile& file) {
    write_text(file, interaction_titles);
    const int q = static_cast<int>(model.qtls.size());
    for (int i = 1; i < q; ++i) {
        for (int j = i + 1; j <= q; ++j) {
            for (const Interaction type : all_interactions) {
                // With QTL numbered 2, 5 and 7, the pair i = 1, j = 3 is looked up as 2 and 7 but
                // written as 1 and 3.
                const ModelTerm* const term = find_term(
                    model, term_type_of(type), model.qtls[i - 1].number, model.qtls[j - 1].number);
                if (term) write_interaction_row(i, j, type, term->effect, file);
            }
        }
    }
}

}  // namespace

void write_mim_model_opening(int traits, OutputFile& file) {
    print(file,
          "\n#\n#\n-start model\n#"
          "\n#  The model defined here is in Drovik.out format and can be used as"
          "\n#  an input model for Tambrel or for another run of Ombrisk.  Glimmet will process it"
          " as well."
          "\n#\n-t     %d   is the number of traits\n#\n#",
          traits);
}

void write_mim_model_block(const MimModel& model, int trait, const std::string& trait_name,
                           OutputFile& file) {
    print(file, "\n-k    %zu\n# for trait -named %s which is  -number     %d\n#", model.qtls.size(),
          trait_name.c_str(), trait);
    write_loci(model, file);
    write_interactions(model, file);
    print(file, "\n#\n#********* ********* ********* ********* \n#");
    flush_file(file);
}

void write_mim_model_closing(OutputFile& file) {
    print(file, "\n#\n#End of this block of information\n#\n-end model\n#\n");
}

}  // namespace vintara

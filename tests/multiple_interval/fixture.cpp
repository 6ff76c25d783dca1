#include "fixture.h"

#include "base/text.h"

namespace vintara::test {

MimWork& MimTest::load(const SimulatedCross& simulated) {
    write_study(simulated);
    ParamRecord params = create_params();
    params.Verbosity = verbosity::silent;
    study_ = load_study(params, Analysis::between_markers, {});
    log_ = append_output("warnings");
    return work_.emplace(create_mim_work(params, study_, log_));
}

MimModel MimTest::model_at(const std::vector<PlantedQtl>& places) const {
    MimModel model;
    for (const PlantedQtl& place : places) {
        add_qtl(model);
        for (const MarkerNode& node : find_chromosome_range(study_.list, place.chrom)) {
            const double offset = place.centimorgans - 100.0 * node.position;
            if (offset > -1e-9) set_offset_in_centimorgans(model.qtls.back().record, node, offset);
        }
    }
    return model;
}

double MimTest::position_of(const ModelQtl& qtl) const {
    const MarkerNode& node = *find_interval_node(study_.list, qtl.record.chrom, qtl.record.marker);
    return 100.0 * node.position + offset_in_centimorgans(qtl.record, node);
}

std::string MimTest::log_so_far() {
    flush_file(log_);
    return read_file("warnings");
}

std::string terms_of(const MimModel& model) {
    std::string text;
    for (const ModelTerm& term : model.terms) {
        text += formatted("%s%d", text.empty() ? "" : " ", term.qtl);
        if (is_epistatic(term)) text += formatted("x%d", term.qtl2);
        text += term_type_name(term.type);
    }
    return text;
}

std::string model_text(const std::vector<std::string>& loci,
                       const std::vector<std::string>& interactions) {
    std::string text = formatted("-start model\n-t 1\n-k %zu\n# -number 1\n", loci.size());
    int number = 0;
    for (const std::string& locus : loci) text += formatted("-l %d %s\n", ++number, locus.c_str());
    for (const std::string& interaction : interactions) text += "-i " + interaction + "\n";
    return text + "-end model\n";
}

}  // namespace vintara::test

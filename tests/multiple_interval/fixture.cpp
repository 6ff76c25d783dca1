/*
 * Gives the fitting tests their study, models and reference likelihood. load puts a simulated
 * cross through files into the study, log and work record that the fixture owns; model_at and
 * position_of then translate between places in cM and offsets within marker intervals of that
 * study. The free functions decode genotype rows, evaluate the mixture likelihood directly, and
 * turn models into short text or model files.
 */
#include "fixture.h"

#include <cmath>
#include <numbers>

#include "base/text.h"

namespace vintara::test {

MimWork& MimTest::load(const SimulatedCross& simulated) {
    write_study(simulated);
    ParamRecord params = create_params();
    params.Verbosity = verbosity::silent;
    study_ = load_study(params, Analysis::between_markers, {});
    log_ = append_output("warnings");
    // The record is built from the study and log held by the fixture. A second load replaces all
    // three, so nothing taken from an earlier record may be used afterwards.
    return work_.emplace(create_mim_work(params, study_, log_));
}

MimModel MimTest::model_at(const std::vector<PlantedQtl>& places) const {
    MimModel model;
    for (const PlantedQtl& place : places) {
        add_qtl(model);
        for (const MarkerNode& node : find_chromosome_range(study_.list, place.chrom)) {
            const double offset = place.centimorgans - 100.0 * node.position;
            // Every node at or before the place overwrites the offset, so the last one stays: with
            // nodes at 0, 10, 20 and 30 cM, place 25 ends as 5 cM past the third. The small
            // tolerance lets a place on a marker count as reached despite rounding.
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
    // Text still in the buffer would be missing from the file that is read next.
    flush_file(log_);
    return read_file("warnings");
}

int genotype_at(MultilocusCode code, int l) {
    // Each QTL takes two bits, the first one the lowest: code 36, binary 10 01 00, holds 0, 1 and
    // 2 for QTL 0, 1 and 2.
    return static_cast<int>(code >> 2 * l & 3);
}

double mixture_likelihood(const MultilocusGenotypes& rows, const std::vector<double>& y,
                          const Vector3& a, Point p) {
    const Vector3 d{-0.5, 0.5, -0.5};
    const double variance = std::exp(p[1]);
    // Effects left out at the end become 0; p is a copy, so the caller's point keeps its length.
    p.resize(9);
    double sum = 0.0;
    for (std::size_t j = 0; j < y.size(); ++j) {
        double density = 0.0;
        for (std::size_t r = rows.first_row[j]; r < rows.first_row[j + 1]; ++r) {
            const int g = genotype_at(rows.codes[r], 0);
            const int h = genotype_at(rows.codes[r], 1);
            const double e = y[j] - p[0] - p[2] * a[g] - p[3] * a[h] - p[4] * a[g] * a[h] -
                             p[5] * d[g] - p[6] * a[g] * d[h] - p[7] * d[g] * a[h] -
                             p[8] * d[g] * d[h];
            density += rows.priors[r] * std::exp(-0.5 * e * e / variance);
        }
        // The factor of the normal density is the same for each row and is applied once per
        // individual.
        sum += std::log(density / std::sqrt(2.0 * std::numbers::pi * variance));
    }
    return sum;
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

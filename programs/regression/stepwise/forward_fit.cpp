/*
 * Grows a model by keeping residuals instead of the model's own basis. test_entry only reads the
 * fit, while enter_marker removes the new directions from the trait and from every remaining
 * candidate, which readies them for the next test.
 */
#include "regression/stepwise/forward_fit.h"

#include "numeric/kernels.h"

namespace vintara {
namespace {

// The columns are already residuals on the model, so a basis built from them alone is orthogonal
// to it. The twin of an entered marker has only rounding error left and yields no direction.
Basis new_directions(const StepwiseDesign& design, const MarkerTerm& candidate) {
    Basis directions;
    for (const Array<double>& column : candidate.columns) add_direction(design, directions, column);
    return directions;
}

void add_to_model(ForwardFit& fit, const Basis& directions) {
    remove_projection(directions, fit.residuals);
    fit.rss = dot_product(fit.residuals, fit.residuals);
    for (MarkerTerm& candidate : fit.candidates) {
        for (Array<double>& column : candidate.columns) remove_projection(directions, column);
    }
}

}  // namespace

ForwardFit fit_base_model(const StepwiseDesign& design) {
    ForwardFit fit{.residuals = design.trait.y, .candidates = design.markers};
    add_to_model(fit, design.base);
    return fit;
}

NestedFits test_entry(const StepwiseDesign& design, const ForwardFit& fit, int candidate) {
    const Basis directions = new_directions(design, fit.candidates[candidate]);
    const int added = directions.columns.size();
    return {fit.rss, fit.rss - explained_squares(directions, fit.residuals), added,
            residual_degrees_of_freedom(design, fit.directions + added)};
}

// The directions must be taken before the erase, which moves later candidates down by one index.
void enter_marker(const StepwiseDesign& design, ForwardFit& fit, int candidate) {
    const Basis directions = new_directions(design, fit.candidates[candidate]);
    fit.candidates.erase(fit.candidates.begin() + candidate);
    ++fit.entered;
    fit.directions += directions.columns.size();
    add_to_model(fit, directions);
}

}  // namespace vintara

#include "regression/stepwise/backward_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "numeric/qr.h"
#include "numeric/vectors.h"

namespace vintara {
namespace {

Array<double> coordinates_on(const Basis& basis, const Array<double>& x) {
    Array<double> coordinates = dvector(1, basis.columns.size());
    for (int j = 1; j <= coordinates.last(); ++j) coordinates[j] = dot_product(basis.columns[j], x);
    return coordinates;
}

// Makes x a column of the member. The last column of `grown` is the direction that x adds to the
// model.
void add_dual(BackwardFit& fit, ModelMember& member, const Array<double>& x, const Basis& grown) {
    Array<double> dual = grown.columns[grown.columns.last()];
    scale_vector(1.0 / dot_product(dual, x), dual);
    for (ModelMember& other : fit.members) {
        for (Array<double>& w : other.duals) add_scaled_vector(-dot_product(w, x), dual, w);
    }
    member.duals.push_back(std::move(dual));
}

// Whether a column's part of that length, though above the rank tolerance, is too short for the
// updates to be trusted. Close markers that differ only in their missing genotypes have such parts.
bool is_faint(const StepwiseDesign& design, double length) {
    constexpr double smallest_safe_share = 1e-5;
    return length < smallest_safe_share * std::sqrt(design.trait.y.size());
}

// The length of a dual is one over that of the part of its column that no other column has.
bool is_nearly_collinear(const StepwiseDesign& design, const ModelMember& member) {
    return std::ranges::any_of(member.duals, [&design](const Array<double>& w) {
        return is_faint(design, 1.0 / euclidean_norm(w));
    });
}

// The sum of squares of the trait along the member's duals, but for the directions that the spares
// of other members have too. Nothing when a spare has one only faintly.
std::optional<double> lost_squares(const StepwiseDesign& design, const BackwardFit& fit,
                                   const ModelMember& member) {
    const Basis lost = column_basis(member.duals);
    Basis restored;  // in coordinates on `lost`
    for (const ModelMember& other : fit.members) {
        if (&other == &member) continue;
        for (const Array<double>& spare : other.spares) {
            if (restored.columns.size() == lost.columns.size()) return 0.0;
            Array<double> part = coordinates_on(lost, spare);
            remove_projection(restored, part);
            if (add_direction(design, restored, part) && is_faint(design, euclidean_norm(part))) {
                return std::nullopt;
            }
        }
    }
    Array<double> y = coordinates_on(lost, design.trait.y);
    remove_projection(restored, y);
    return dot_product(y, y);
}

void restore_from_spares(const StepwiseDesign& design, BackwardFit& fit, const Basis& lost) {
    Basis restored;
    for (ModelMember& member : fit.members) {
        for (Array<double>& spare : std::exchange(member.spares, {})) {
            if (add_direction(design, restored, projection(lost, spare))) {
                add_dual(fit, member, spare, restored);
            } else {
                member.spares.push_back(std::move(spare));
            }
        }
    }
}

std::vector<const MarkerTerm*> markers_without(const BackwardFit& fit, int member) {
    std::vector<const MarkerTerm*> markers;
    for (const ModelMember& each : fit.members) markers.push_back(each.marker);
    markers.erase(markers.begin() + member);
    return markers;
}

// The slow way: a pivoted decomposition of the smaller model. If it has the same rank, it has lost
// nothing.
double rss_by_decomposition(const StepwiseDesign& design, const BackwardFit& fit, int member) {
    Matrix<double> columns = design.base.columns;
    int rank = columns.size();
    for (const ModelMember& each : fit.members) rank += each.duals.size();
    for (const MarkerTerm* marker : markers_without(fit, member)) {
        for (const Array<double>& x : marker->columns) columns.push_back(x);
    }
    const LeastSquaresFit smaller = qr_least_squares(columns, design.trait.y, rank_tolerance);
    return smaller.rank == rank ? fit.rss : dot_product(smaller.residuals, smaller.residuals);
}

}  // namespace

BackwardFit fit_markers(const StepwiseDesign& design,
                        const std::vector<const MarkerTerm*>& markers) {
    BackwardFit fit;
    Basis basis = design.base;
    for (const MarkerTerm* marker : markers) {
        ModelMember& member = fit.members.emplace_back(ModelMember{marker});
        for (const Array<double>& x : marker->columns) {
            if (add_direction(design, basis, x)) {
                add_dual(fit, member, x, basis);
            } else {
                member.spares.push_back(x);
            }
        }
    }
    const Array<double> residuals = residuals_on(basis, design.trait.y);
    fit.rss = dot_product(residuals, residuals);
    return fit;
}

NestedFits test_removal(const StepwiseDesign& design, const BackwardFit& fit, int member) {
    const std::optional<double> loss = lost_squares(design, fit, fit.members[member]);
    const double rss = loss ? fit.rss + *loss : rss_by_decomposition(design, fit, member);
    return {rss, fit.rss, design.df,
            residual_degrees_of_freedom(design, static_cast<int>(fit.members.size()))};
}

void remove_marker(const StepwiseDesign& design, BackwardFit& fit, int member) {
    const std::optional<double> loss = lost_squares(design, fit, fit.members[member]);
    if (!loss || is_nearly_collinear(design, fit.members[member])) {
        fit = fit_markers(design, markers_without(fit, member));
        return;
    }
    const Basis lost = column_basis(fit.members[member].duals);
    fit.members.erase(fit.members.begin() + member);
    fit.rss += *loss;
    for (ModelMember& other : fit.members) {
        for (Array<double>& w : other.duals) remove_projection(lost, w);
    }
    restore_from_spares(design, fit, lost);
}

}  // namespace vintara

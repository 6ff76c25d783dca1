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

// What the model loses with a member.
struct Loss {
    double squares = 0.0;  // of the trait
    int directions = 0;
};

int directions_of(const BackwardFit& fit) {
    int directions = 0;
    for (const ModelMember& member : fit.members) directions += member.duals.size();
    return directions;
}

// Along the member's duals, but for the directions that the spares of other members have too.
// Nothing when a spare has one only faintly.
std::optional<Loss> lost_squares(const StepwiseDesign& design, const BackwardFit& fit,
                                 const ModelMember& member) {
    const Basis lost = column_basis(member.duals);
    Basis restored;  // in coordinates on `lost`
    for (const ModelMember& other : fit.members) {
        if (&other == &member) continue;
        for (const Array<double>& spare : other.spares) {
            if (restored.columns.size() == lost.columns.size()) return Loss{};
            Array<double> part = coordinates_on(lost, spare);
            remove_projection(restored, part);
            if (add_direction(design, restored, part) && is_faint(design, euclidean_norm(part))) {
                return std::nullopt;
            }
        }
    }
    Array<double> y = coordinates_on(lost, design.trait.y);
    remove_projection(restored, y);
    return Loss{dot_product(y, y), lost.columns.size() - restored.columns.size()};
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

// The slow way: a pivoted decomposition of the smaller model, whose rss and lost directions go into
// the test. If it has the same rank, it has lost nothing.
void test_by_decomposition(const StepwiseDesign& design, const BackwardFit& fit, int member,
                           NestedFits& test) {
    Matrix<double> columns = design.base.columns;
    const int rank = columns.size() + directions_of(fit);
    for (const MarkerTerm* marker : markers_without(fit, member)) {
        for (const Array<double>& x : marker->columns) columns.push_back(x);
    }
    const LeastSquaresFit smaller = qr_least_squares(columns, design.trait.y, rank_tolerance);
    if (smaller.rank == rank) return;
    test.rss_small = dot_product(smaller.residuals, smaller.residuals);
    test.added_df = rank - smaller.rank;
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
    NestedFits test{fit.rss, fit.rss, 0, residual_degrees_of_freedom(design, directions_of(fit))};
    if (const std::optional<Loss> loss = lost_squares(design, fit, fit.members[member])) {
        test.rss_small += loss->squares;
        test.added_df = loss->directions;
    } else {
        test_by_decomposition(design, fit, member, test);
    }
    return test;
}

void remove_marker(const StepwiseDesign& design, BackwardFit& fit, int member) {
    const std::optional<Loss> loss = lost_squares(design, fit, fit.members[member]);
    if (!loss || is_nearly_collinear(design, fit.members[member])) {
        fit = fit_markers(design, markers_without(fit, member));
        return;
    }
    const Basis lost = column_basis(fit.members[member].duals);
    fit.members.erase(fit.members.begin() + member);
    fit.rss += loss->squares;
    for (ModelMember& other : fit.members) {
        for (Array<double>& w : other.duals) remove_projection(lost, w);
    }
    restore_from_spares(design, fit, lost);
}

}  // namespace vintara

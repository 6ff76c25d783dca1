/*
 * Checks the stepwise regression of Wirrel against a slow reference that fits each model anew by
 * least squares. The reference keeps its state in the marker nodes: the searches set `rank`, the
 * refits read it to choose the columns, and `value1` and `position` carry F and its residual
 * degrees of freedom into the rows. The fixture writes a simulated study, runs the program on it
 * and compares the rows of vintara.sr with those of the reference. Further tests cover an exact
 * fit, the bound on the steps and a sample too small for backward elimination.
 */
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "genetics/stepwise_file.h"
#include "genetics/traits.h"
#include "numeric/qr.h"
#include "numeric/vectors.h"
#include "regression/refit.h"
#include "regression/stepwise/selection.h"
#include "support/files.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

// The three methods with one decomposition for every model. A marker is in while its rank is > 0.
// The degrees of freedom are the ranks of the models, so that a column that depends on the others
// counts for nothing.
class Refits {
public:
    // The study is held by reference and must outlive this object.
    explicit Refits(const Study& study)
        : study_(study),
          sample_(analysed_sample(study, 1)),
          df_(study.genotypes.cross.Thecross == "SF2" ? 2 : 1),
          list_(study.list) {}

    // Adds the marker of largest F at each step. With p_in = 1 no p-value stops the search, which
    // then ends when no F exceeds `tie`. If every marker enters, the rows are returned without a
    // recheck.
    Table forward(double p_in, double p_out) {
        for (int step = 1; step <= std::ssize(list_); ++step) {
            MarkerNode* best = nullptr;
            for (MarkerNode& node : list_) {
                if (node.rank > 0) continue;
                // A candidate is ranked just for its own fit, as f_to_remove needs the node in the
                // model. Left ranked, it would also be in the model of the next candidate.
                node.rank = step;
                node.value1 = f_to_remove(node);
                node.rank = 0;
                // The margin leaves near ties to the marker listed first, so that rounding does
                // not decide, and keeps out a marker whose F is 0 but for rounding.
                if (node.value1 > (best ? best->value1 : 0.0) + tie) best = &node;
            }
            if (!best) return recheck(p_out);
            best->rank = step;
            const double entry_dof = best->position;
            if (p_to_remove(*best) > p_in) {
                best->rank = 0;
                return recheck(p_out);
            }
            best->position = entry_dof;
        }
        return rows();
    }

    Table backward() {
        for (MarkerNode& node : list_) node.rank = 1;
        for (int size = static_cast<int>(list_.size()); size >= 1; --size) {
            MarkerNode* weakest = nullptr;
            for (MarkerNode& node : list_) {
                if (node.rank < 0) continue;
                node.value1 = f_to_remove(node);
                if (!weakest || node.value1 < weakest->value1 - tie) weakest = &node;
            }
            // A negative rank takes the marker out of later fits and records the order. Three
            // markers get -3, -2 and -1, so once the signs are turned the last one left has rank
            // 1. `value1` and `position` stay as they were at its removal.
            weakest->rank = -size;
        }
        for (MarkerNode& node : list_) node.rank = -node.rank;
        return rows();
    }

private:
    static constexpr double tie = 1e-6;

    struct Refit {
        double rss;
        int rank;
    };

    // A null argument leaves nothing out and so fits the whole current model.
    Refit refit_without(const MarkerNode* left_out) const {
        Matrix<double> design = covariate_design(study_, sample_);
        for (const MarkerNode& node : list_) {
            if (node.rank <= 0 || &node == left_out) continue;
            Array<double> x = marker_scores(study_.genotypes, sample_, node.chrom, node.marker);
            design.push_back(x);
            // The second column sets heterozygotes apart: scores of -1 and 1 both become -0.5, and
            // 0 becomes 0.5.
            for (double& score : x) score = 0.5 - std::abs(score);
            if (df_ == 2) design.push_back(x);
        }
        const LeastSquaresFit fit = qr_least_squares(design, values_of_trait(sample_, 1), 1e-10);
        return {dot_product(fit.residuals, fit.residuals), fit.rank};
    }

    // Of the model of the ranked markers, which holds the node; also leaves its residual degrees
    // of freedom in the node's `position`.
    double f_to_remove(MarkerNode& node) const {
        const Refit full = refit_without(nullptr);
        node.position = static_cast<double>(sample_.size() - full.rank);
        // With residual sums of 12 without the node and 10 with it, and 20 degrees of freedom,
        // this gives (1.2 - 1) * 20 = 4.
        return (refit_without(&node).rss / full.rss - 1.0) * node.position;
    }

    double p_to_remove(MarkerNode& node) const {
        const int added = refit_without(nullptr).rank - refit_without(&node).rank;
        const double f = f_to_remove(node);
        // A marker whose columns all depend on the others adds no rank, so there is nothing to
        // test and it counts as wholly insignificant.
        return added == 0 ? 1.0 : f_tail(f, added, static_cast<int>(node.position));
    }

    // Tests each marker against the same full model before any is erased, so one removal cannot
    // change the p-value of another.
    Table recheck(double p_out) {
        for (MarkerNode& node : list_) {
            if (node.rank > 0) {
                // The row reports the degrees of freedom at entry, but the test overwrites them
                // with those of the final model.
                const double entry_dof = node.position;
                node.value2 = p_to_remove(node);
                node.position = entry_dof;
            }
        }
        std::erase_if(list_, [p_out](const MarkerNode& node) { return node.value2 > p_out; });
        return rows();
    }

    Table rows() const {
        Table table;
        for (const MarkerNode& node : list_) {
            if (node.rank <= 0) continue;
            // The factors turn the integers into doubles, as a braced list allows no narrowing.
            table.push_back(
                {1.0 * node.chrom, 1.0 * node.marker, 1.0 * node.rank, node.value1, node.position});
        }
        return table;
    }

    const Study& study_;
    Sample sample_;
    int df_;
    MarkerList list_;
};

class Stepwise : public InScratchFolder {
protected:
    // Both files go first: old rows could pass for new ones, and the resource file would bring
    // back the options of the run before.
    static Table rows_of(const std::string& options) {
        std::filesystem::remove("vintara.sr");
        std::filesystem::remove("vintara.rc");
        EXPECT_TRUE(succeeds("Wirrel " + options));
        // The file can print -end behind the figures of a line; the break puts it on a line of its
        // own.
        return any_rows_between(replaced(read_file("vintara.sr"), "-end", "\n-end"), "-start",
                                "-end");
    }

    static void expect_rows(const std::string& options, const Table& expected) {
        const Table rows = rows_of(options);
        ASSERT_EQ(rows.size(), expected.size()) << options;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            for (std::size_t k = 0; k < 5; ++k) {
                ASSERT_NEAR(rows[j].at(k), expected[j][k], 2e-5) << options << ", row " << j;
            }
        }
    }

    static void expect_agreement_with_refits(const SimulatedCross& simulated) {
        const Study study = written_study(simulated);
        // Each search gets a fresh object, because it leaves ranks behind and may erase nodes.
        expect_rows("-M 0", Refits(study).forward(1.0, 1.0));
        expect_rows("-M 1", Refits(study).backward());
        expect_rows("-M 2 -F 0.6 -B 0.2", Refits(study).forward(0.6, 0.2));
    }
};

TEST_F(Stepwise, AllMethodsAgreeWithRefits) {
    for (const char* cross : {"B1", "SF2"}) {
        SCOPED_TRACE(cross);
        SimulatedCross study = incomplete_cross(cross);
        expect_agreement_with_refits(study);
        add_covariates(study);
        expect_agreement_with_refits(study);
    }
}

// Close markers in a small sample are twins, or share one of their two directions; with missing
// genotypes they are all but collinear.
TEST_F(Stepwise, CollinearMarkersAgreeWithRefits) {
    const struct {
        const char* cross;
        double spacing, missing;
        unsigned seed;
    } cases[] = {
        {"B1", 1.0, 0.0, 1},  {"B1", 0.5, 0.03, 3},  {"SF2", 0.0, 0.2, 1},  {"SF2", 1.0, 0.0, 1},
        {"SF2", 1.0, 0.0, 3}, {"SF2", 1.0, 0.05, 3}, {"SF2", 0.5, 0.03, 9},
    };
    for (const auto& [cross, spacing, missing, seed] : cases) {
        SCOPED_TRACE(formatted("%s, %g cM, %g missing, seed %u", cross, spacing, missing, seed));
        expect_agreement_with_refits(simulate_cross({.cross = cross,
                                                     .individuals = 36,
                                                     .markers = 6,
                                                     .spacing = spacing,
                                                     .missing_markers = missing,
                                                     .seed = seed}));
    }
}

TEST_F(Stepwise, AMarkerThatFitsExactlyRanksFirstAndItsRowCanBeRead) {
    SimulatedCross simulated = simulate_cross({.qtls = {{2, 10.0, {0.3}}}, .noise = 0.0});
    simulated.map.tail = 5.0;
    const Study study = written_study(simulated);
    for (const int method : {0, 1, 2, 3}) {
        const Table rows = rows_of(formatted("-M %d", method));
        ASSERT_EQ(rows.size(), method == stepwise_method::backward ? 10u : 1u);
        // Without noise the residual sum is mere rounding, hence the huge F. Backward lists all 10
        // markers, five to a chromosome, so index 6 is marker 2 of chromosome 2.
        EXPECT_GT(rows[rows.size() == 1 ? 0 : 6][3], 1e13);
        MarkerList list = study.list;
        read_stepwise_ranks("vintara.sr", method, 1, list);
        EXPECT_EQ(find_interval_node(list, 2, 2)->rank, 1) << method;
    }
    EXPECT_TRUE(contains(read_file("vintara.sr"), "       100              -end  ranks\n"));
}

TEST_F(Stepwise, TheBoundLimitsTheStepsAndTurnsBackwardIntoForward) {
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 20, .traits = 2});
    study.individuals[1].traits[2] = study.individuals[2].traits[2] = missing_trait;
    write_study(study);
    EXPECT_EQ(rows_of("-M 0").size(), 8u);
    EXPECT_EQ(rows_of("-M 0 -u 3").size(), 3u);
    EXPECT_EQ(rows_of("-M 0 -u 0").size(), 0u);
    // A recheck with -B 0 would drop each marker whose p-value is above 0, so three rows show that
    // none took place.
    EXPECT_EQ(rows_of("-M 2 -u 3 -F 1 -B 0").size(), 3u) << "no recheck at the bound";

    EXPECT_EQ(rows_of("-M 1 -t 0").size(), 7u);
    EXPECT_TRUE(contains(read_file("vintara.sr"),
                         "\n#\n-Forward Stepwise regression analysis for -trait 2\n# 2 DOF in"));
    // Two of the 20 individuals lack trait 2, which leaves 18 values; ten markers of two columns
    // and the mean make 21 parameters, too many for a backward start.
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "\n\tMinimum sample size over selected traits:         18"
                         "\n\tMarkers    in first step of regression:           10"
                         "\n\tParameters in first step of regression:           21\n\n"));
    // What is remembered is the method that ran, not the -M 1 that was asked for.
    const ParamRecord remembered = create_params();
    EXPECT_EQ(remembered.srM, stepwise_method::forward);
    EXPECT_EQ(remembered.whichtrait, 2);

    study.cross = parse_cross_type("T(B1)SF3");
    write_study(study);
    EXPECT_EQ(rows_of("-M 0").size(), 8u);
    EXPECT_TRUE(contains(read_file("vintara.sr"), "# 1 DOF in the numerator"));
}

// Ten markers and the mean make 11 columns, as many as there are values. The function is called
// directly because the program would switch to forward selection instead.
TEST_F(Stepwise, BackwardEliminationNeedsMoreValuesThanColumns) {
    Study study = written_study(simulate_cross({.individuals = 11}));
    const ParamRecord params{.Verbosity = verbosity::silent};
    StepwiseProgress progress(params);
    const StepwiseDesign design = build_stepwise_design(study, 1);
    EXPECT_TRUE(contains(failure_of([&] { backward_elimination(design, study.list, progress); }),
                         "11 trait values cannot bear"));
}

}  // namespace
}  // namespace vintara::test

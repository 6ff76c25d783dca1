/*
 * Runs the program Ombrisk from its command line on simulated crosses and checks the files,
 * notices and exit codes that it leaves. The fixture writes one study into a scratch folder; a
 * test may change that study and write it again, or put a model file beside it, before it starts a
 * run. Successive runs in a test share the folder, including the resource file that hands options
 * on to the next run, so their order matters and some tests delete old files first. The cases
 * cover agreement with Emtoran and Tambrel, separate traits, phases, notices, the menu, refused
 * models and extreme input.
 */
#include <filesystem>
#include <tuple>

#include "base/text.h"
#include "fixture.h"
#include "genetics/model_file.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

class MimRun : public InScratchFolder {
protected:
    // The member study is initialised before this body runs, although it is declared below, so the
    // files hold the finished simulation. A test that changes study must call write_study again
    // for a run to see the change.
    MimRun() { write_study(study); }

    // The last list of each QTL holds its effect on each trait: the first QTL acts on trait 1
    // only, the second on both. Tests below therefore expect two QTL for trait 1 and one for trait
    // 2.
    SimulatedCross study = simulate_cross(
        {.individuals = 120, .traits = 2, .qtls = {{1, 15, {2.0, 0.0}}, {2, 25, {1.5, 2.0}}}});
};

// Far from the markers no genotype is left out, so that the two likelihoods are the same.
TEST_F(MimRun, AOneQtlFitEqualsThatOfEmtoran) {
    for (const std::string cross : {"B1", "B2", "RI0", "SF2", "T(D3)SF2"}) {
        SCOPED_TRACE(cross);
        const bool has_three_classes = cross.ends_with("SF2");
        // The design T(D3)SF2 is simulated as a plain SF2, and the study is given its real cross
        // type afterwards.
        study = simulate_cross({.cross = has_three_classes ? "SF2" : cross,
                                .chromosomes = 1,
                                .markers = 2,
                                .spacing = 60.0,
                                .qtls = {{1, 30, {1.0}, {0.3}}}});
        study.cross = parse_cross_type(cross);
        for (Individual& individual : study.individuals) {
            // Odd individuals get 2 and even ones 1, so both backcrosses are equally filled.
            individual.backcross = 1 + individual.number % 2;
        }
        write_study(study);
        // The folder serves every cross of the loop, so old results go first and the tables read
        // below belong to the present cross.
        ASSERT_TRUE(succeeds("rm -f vintara.em vintara.mim; Emtoran -d 29.99"));
        const std::vector<double> site = table_between(read_file("vintara.em"), "\n-s", "-e")[1];

        // Steps just under 30 cM put the second point of each scan, at index 1, close to the
        // middle of the 60 cM interval. Column 4 of this table is the likelihood ratio.
        ASSERT_TRUE(succeeds("Ombrisk -d 29.9999 -S 6 -I SmprtSec"));
        const auto point = table_between(read_file("vintara.mim"), "\n-s", "-e")[1];
        EXPECT_NEAR(point[4], site[3], 1e-3);

        // By Haldane's function 30 cM is a fraction of (1 - exp(-0.6)) / 2 = 0.2255942, so the QTL
        // lies midway between the markers. It starts with an additive effect of 0, so the estimate
        // compared below has to come from the fit.
        write_file("vintara.sdn", model_text({"1 1 0.2255942 0.2255942 0 0.1"}));
        ASSERT_TRUE(succeeds("Ombrisk -I sMP"));
        const QtlRecord qtl = read_qtl_model("vintara.mqt").qtls[1];
        EXPECT_NEAR(qtl.additive, site[has_three_classes ? 7 : 6], 5e-3);
        if (has_three_classes) {
            EXPECT_NEAR(qtl.dominance, site[9], 5e-3);
        }
    }
}

TEST_F(MimRun, TambrelSimulatesTheOutputModel) {
    ASSERT_TRUE(succeeds("Ombrisk -S 4"));
    ASSERT_TRUE(succeeds("Tambrel -q vintara.mqt -o again.cro -c B1 -n 2000 -E 0.25 -s 5"));
    // The refit reads the model that was simulated and writes to another file, so that vintara.mqt
    // still holds the true effects for the comparison. With 2000 individuals the sampling error is
    // small beside the tolerance.
    ASSERT_TRUE(succeeds("Ombrisk -i again.cro -E vintara.mqt -O again.mqt -I sMPrtsec"));
    const QtlModel simulated = read_qtl_model("vintara.mqt");
    const QtlModel refitted = read_qtl_model("again.mqt");
    // The second trait was not analysed and has an empty block. The check must stop the test on
    // failure, since the loop below reads two QTL.
    ASSERT_EQ(simulated.qtl_per_trait, Array({2, 0}));
    for (int j = 1; j <= 2; ++j) {
        EXPECT_NEAR(refitted.qtls[j].additive, simulated.qtls[j].additive, 0.1);
    }
}

TEST_F(MimRun, EachTraitHasItsOwnSampleLimitAndModel) {
    // Trait 1 keeps 50 of its 120 values, and its limit falls to 14, while trait 2 keeps 19. The
    // resource file must hold the 19 that was asked for and not the limit lowered for one trait.
    for (int i = 1; i <= 70; ++i) study.individuals[i].traits[1] = missing_trait;
    write_study(study);
    ASSERT_TRUE(succeeds("Ombrisk -t 3 -S 4"));
    const std::string results = read_file("vintara.mim");
    EXPECT_TRUE(contains(results, "[+Trait_1]\n-maxqtl         14"));
    EXPECT_TRUE(contains(results, "[+Trait_2]\n-maxqtl         19"));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "-maxqtl             19"));
    const QtlRecord together = qtls_of_trait(read_qtl_model("vintara.mqt"), 2)[0];

    // Trait 2 is now analysed without trait 1 before it, so an equal effect shows that nothing of
    // trait 1 leaked into the first run.
    ASSERT_TRUE(succeeds("Ombrisk -t 2"));
    const QtlModel alone = read_qtl_model("vintara.mqt");
    ASSERT_EQ(alone.qtl_per_trait, Array({0, 1}));
    EXPECT_NEAR(alone.qtls[1].additive, together.additive, 1e-6);
}

TEST_F(MimRun, ATraitThatDoesNotVaryLeavesTheOthersTheirAnalysis) {
    // A constant trait and one without any value are both passed over with a notice, and the run
    // still succeeds and finds the QTL of trait 2.
    for (const double value : {1.5, missing_trait}) {
        for (Individual& individual : study.individuals) individual.traits[1] = value;
        write_study(study);
        EXPECT_TRUE(gives_notice("Ombrisk -t 3 -I SmprtSeC",
                                 "without two different values, passed over: 1 (first: trait 1)"));
        EXPECT_EQ(read_qtl_model("vintara.mqt").qtl_per_trait, Array({0, 1}));
    }
}

TEST_F(MimRun, AFractionThatTheModelLeavesOpenFollowsFromTheMap) {
    // Each call writes its input, runs and reads the output before it returns, so it does not
    // matter which of the two arguments below is evaluated first. The fraction 0.0475813 is 5 cM
    // by Haldane's function; -1 leaves the right side to be worked out from the map.
    const auto effect = [](const char* right_fraction) {
        write_file("vintara.sdn", model_text({formatted("1 2 0.0475813 %s 1 0", right_fraction)}));
        EXPECT_TRUE(succeeds_quietly("Ombrisk -I sMP"));
        return read_qtl_model("vintara.mqt").qtls[1].additive;
    };
    EXPECT_NEAR(effect("-1"), effect("0.0475813"), 1e-5);
}

TEST_F(MimRun, AModelOfTheOutputModelFileComesThroughAnInputModel) {
    study.cross = parse_cross_type("SF2");
    write_study(study);
    write_file("start.mqt", model_text({"1 1 0 0.0906 1 0", "2 1 0 0.0906 1 0.5"}));
    ASSERT_TRUE(succeeds("Ombrisk -E start.mqt -I sM"));
    EXPECT_TRUE(contains(read_file("vintara.mqt"), "-filetype Drovik.out"));
    // The code sM loads the model and runs no fit, so the dominance must come through exactly.
    EXPECT_EQ(read_qtl_model("vintara.mqt").qtls[2].dominance, 0.5);
}

TEST_F(MimRun, APhaseStartsFromTheModelOfTheLastOne) {
    std::filesystem::create_directory("out");
    ASSERT_EQ(run("mv vintara.map out/run.map; mv vintara.cro out/run.cro").exit_code, 0);
    write_file("out/run.sdn", model_text({"1 2 0.01 0.08 1 0"}));
    const std::string ombrisk = "Ombrisk -W out -X run -S 4 ";
    const auto qtl_count = [](const char* name) { return read_qtl_model(name).qtls.size(); };

    // Phase 1 starts from the single QTL of out/run.sdn and its search adds a second. Phase 2 runs
    // no search, so its two QTL can only come from the model that phase 1 wrote.
    ASSERT_TRUE(succeeds(ombrisk + "-p 1 -I sMPrtSeC"));
    EXPECT_EQ(qtl_count("out/runPhase1.mqt"), 2);
    ASSERT_TRUE(succeeds("Ombrisk -p 2 -I sMPRtseR -W out -X run"));
    EXPECT_EQ(qtl_count("out/runPhase2.mqt"), 2);
    EXPECT_TRUE(contains(read_file("out/runPhase2.mim"), "-modelfile   out\\runPhase1.mqt"));
    EXPECT_TRUE(contains(read_file("out/runPhase2.res"), "-filetype Tambrel.out"));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "-phasemim            3"));

    // An explicit -E overrides the model of phase 2, hence one QTL and not two.
    ASSERT_TRUE(succeeds(ombrisk + "-p 3 -I sM -E run.sdn"));
    EXPECT_EQ(qtl_count("out/runPhase3.mqt"), 1);

    // The resource file carries no phase, and no name of one, into the next run: also where -X
    // follows -p and so names the files by the phase.
    ASSERT_TRUE(succeeds("Ombrisk -W out -p 4 -X run -S 4 -I sM -E run.sdn"));
    EXPECT_EQ(qtl_count("out/runPhase4.mqt"), 1);
    const std::string resources = read_file("vintara.rc");
    EXPECT_TRUE(contains(resources, "\n-mimfile                     run.mim  #")) << resources;
    EXPECT_TRUE(contains(resources, "\n-mqtfile                     run.mqt  #")) << resources;
    // Neither folder nor stem is given here: both come from the resource file, and the results
    // must go to the names without a phase.
    ASSERT_TRUE(succeeds("Ombrisk -I sM -E run.sdn"));
    EXPECT_TRUE(contains(read_file("out/run.mim"), "-filetype Ombrisk.out"));
    EXPECT_EQ(qtl_count("out/run.mqt"), 1);
    for (const char* phase : {"1", "2", "3", "4"}) {
        const std::string results = read_file(formatted("out/runPhase%s.mim", phase));
        // One header in each file shows that no later run added its results to those of an earlier
        // phase.
        EXPECT_EQ(results.find("-filetype"), results.rfind("-filetype")) << phase;
    }
}

// A phase that reads a model reads that of the phase before, or none; the results name the model
// that the run read.
TEST_F(MimRun, APhaseNeedsTheModelOfThePhaseBeforeAndTheResultsNameTheModelRead) {
    write_file("vintara.sdn", model_text({"1 2 0.0453 0.0499 1 0"}));
    write_file("other.mqt", model_text({"2 2 0.0453 0.0499 1 0"}));
    ASSERT_TRUE(succeeds("Ombrisk -S 4 -p 1 -I sMPrtSeC"));
    EXPECT_TRUE(is_refused("Ombrisk -p 3 -I sMP",
                           "vintaraPhase2.mqt: there is no such file, and phase 3 starts from the "
                           "model that phase 2 writes; run phase 2 first, or give the input model "
                           "with -E\n"));
    // With a small m no model is read, so the absence of the phase 2 file does not matter.
    EXPECT_TRUE(succeeds_quietly("Ombrisk -p 3 -I smpRtseC"));

    // The order counts: the run of phase 2 reads the model that the run before it has just
    // written.
    const std::tuple<const char*, const char*, const char*> runs[] = {
        {"-p 1", "vintaraPhase1.mim", "vintara.sdn"},
        {"-p 2", "vintaraPhase2.mim", "vintaraPhase1.mqt"},
        {"-p 3 -E other.mqt", "vintaraPhase3.mim", "other.mqt"},
        {"-E other.mqt", "vintara.mim", "other.mqt"}};
    for (const auto& [options, results, model] : runs) {
        SCOPED_TRACE(options);
        run("rm -f vintara*.mim");
        ASSERT_TRUE(succeeds_quietly(formatted("Ombrisk -I SMPrtSec %s", options)));
        const std::string text = read_file(results);
        const std::string line = formatted("\n-modelfile   %s  \n", model);
        // The name must stand in two places, above the scan and above the final model, both times
        // as the model read and not the one written.
        EXPECT_TRUE(contains(text, line + "#   current LR")) << text;
        EXPECT_TRUE(contains(text, line + "#\n-Aqtl")) << text;
    }
}

// Ombrisk fits no covariate, and a model of other traits gives a trait no QTL to start from.
TEST_F(MimRun, TellsOfACovariateThatItLeavesOutAndOfATraitThatTheModelLacks) {
    // A factor with a single level separates no individuals, so leaving it out calls for no
    // notice. The factor with three levels added further down does.
    add_category(study, "+one", {"a"});
    write_study(study);
    ASSERT_TRUE(succeeds_quietly("Ombrisk -S 4 -p 1 -t 1 -I smprtSeC"));
    EXPECT_TRUE(gives_notice("Ombrisk -p 2 -t 2 -I sMPRtseC",
                             "Notice: traits of which the input model holds no block, and that "
                             "start without QTL: 1 (first: trait 2, in vintaraPhase1.mqt, which "
                             "holds trait 1)\n"));
    EXPECT_TRUE(succeeds_quietly("Ombrisk -p 2 -t 1 -I sMPRtseC"));
    // A trait whose block holds no QTL is sound.
    write_file("vintara.sdn",
               "-start model\n-t 2\n-k 1\n# -number 1\n-l 1 1 2 0.0453 0.0499 1 0\n"
               "-k 0\n# -number 2\n-end model\n");
    EXPECT_TRUE(succeeds_quietly("Ombrisk -t 3 -I sMP"));

    add_category(study, "+site", {"a", "b", "c"});
    write_study(study);
    EXPECT_TRUE(gives_notice("Ombrisk -t 3 -I sMP",
                             "Notice: covariates that the other analyses fit and Ombrisk does "
                             "not; take the mean of each level out of the trait first: 1 (first: "
                             "+site, of 3 levels)\n"));
}

TEST_F(MimRun, TheMenuShowsCorrectedOptionsAndTakesAPhaseBack) {
    write_file("vintaraPhase1.mqt", "of an earlier run");
    // The answers choose item 15 and set phase 2, choose it again and set 0, and then start the
    // run. Phase 2 shows vintaraPhase1.mqt as the input model, which is why that file exists
    // beforehand.
    const Outcome outcome = run("Ombrisk -V -O mine.mqt -S 9 -I smprtsecXYZ", "15\n2\n15\n0\n0\n");
    ASSERT_EQ(outcome.exit_code, 0);
    const std::size_t last_menu = outcome.out.rfind("Continue with");
    EXPECT_TRUE(contains(outcome.out.substr(0, last_menu), "vintaraPhase1.mqt"));
    const std::string menu = outcome.out.substr(last_menu);
    // Taking the phase back must remove its names from the menu, while mine.mqt from the command
    // line stays in force. The code is cut to its eight known letters, and the criterion 9,
    // outside 1 to 6, becomes 1.
    EXPECT_FALSE(contains(menu, "Phase1") || contains(menu, "Phase2") || contains(menu, "XYZ"));
    EXPECT_TRUE(contains(menu, formatted("%-50s  1 ", "Information criterion [1-6]")));
    EXPECT_TRUE(contains(read_file("mine.mqt"), "-end model"));
    EXPECT_FALSE(file_exists("vintara.mqt"));
}

TEST_F(MimRun, ABadModelIsRefusedAndHarmsNoFile) {
    const std::string good = "1 1 0 0.0906 1 0";
    // The cases are, in turn, one QTL more than the limit, a fraction of 0.5 that means an
    // infinite distance, an effect too large to use, three traits where the data have two, and a
    // file without its end.
    const std::pair<std::string, const char*> cases[] = {
        {model_text(std::vector(20, good)), "trait 1 has 20 QTL; at most 19"},
        {model_text({good, "1 2 0.5 0.1 1 0"}),
         "line 6: the recombination fraction 0.5 to its marker stands for no distance, so a "
         "QTL of trait 1 on chromosome 1 has no place"},
        {model_text({"1 1 0 0.09 1e300 0"}), "an effect of 1e+300"},
        {replaced(model_text({good}), "-t 1", "-t 3"), "the model has 3 traits"},
        {replaced(model_text({good}), "-end model", ""), "breaks off"}};
    write_file("vintara.mqt", "earlier");
    for (const auto& [text, reason] : cases) {
        write_file("vintara.sdn", text);
        EXPECT_TRUE(is_refused("Ombrisk -I sMPRTSEC", reason));
    }
    EXPECT_TRUE(
        contains(read_file("vintara.log"), "Had trouble reading the QTL data from vintara.sdn\n"));
    write_file("vintara.sdn", model_text({"1 6 0 0.09 1 0"}));
    // With its messages silenced the run must still fail by its exit code, and must leave no
    // results file behind.
    EXPECT_EQ(run("Ombrisk -A -V -I sMP").exit_code, 2);
    EXPECT_FALSE(file_exists("vintara.mim"));

    EXPECT_TRUE(is_refused("Ombrisk -O nowhere/model", "cannot be written"));
    // Every write to /dev/full fails as on a full disk, so the error shows up only when data are
    // written.
    EXPECT_TRUE(is_refused("Ombrisk -o /dev/full", "cannot be written"));
    EXPECT_TRUE(is_refused("Ombrisk -t 0", "selects no trait"));
    EXPECT_TRUE(is_refused("Ombrisk -t -1", "is negative"));
    EXPECT_TRUE(is_refused("Ombrisk -d 1e-300", "too small to advance"));
    // This comes after all the refusals, so no one of them may have touched the older model file.
    EXPECT_EQ(read_file("vintara.mqt"), "earlier");
}

TEST_F(MimRun, AnOddTraitGivesFiniteFiguresOrARefusal) {
    struct Case {
        double (*value)(int number);
        const char* search_refusal;  // null when the run succeeds
        const char* refit_refusal;
        // The default copies search_refusal, so a case with only three entries expects the same
        // outcome for the residuals as for the search. Only the trait of size 1e100 differs.
        const char* residual_refusal = search_refusal;
    };
    const char* const flat = "no two different values";
    // The square of 1e200 overflows a double and that of 1e100 does not, so the first is refused
    // outright while the second can be analysed. A trait without two different values passes the
    // search but cannot be refitted from a given model.
    const Case cases[] = {{[](int) { return 0.1; }, nullptr, flat},
                          {[](int) { return missing_trait; }, nullptr, flat},
                          {[](int i) { return i == 5 ? 1.0 : missing_trait; }, nullptr, flat},
                          {[](int i) { return i <= 2 ? i : missing_trait; }, nullptr, nullptr},
                          {[](int i) { return i <= 6 ? i % 2 : missing_trait; }, nullptr, nullptr},
                          {[](int i) { return 1e100 * i; }, nullptr, nullptr, "takes as missing"},
                          {[](int i) { return 1e200 * i; }, "too large", "too large"}};
    write_file("vintara.sdn", model_text({"1 2 0.05 0.05 1 0", "2 2 0.05 0.05 1 0"}));
    for (const auto& [value, search_refusal, refit_refusal, residual_refusal] : cases) {
        for (Individual& individual : study.individuals) {
            individual.traits[1] = value(individual.number);
        }
        write_study(study);
        for (const auto& [code, refusal] : {std::pair("smprtSUC", search_refusal),
                                            {"smprtSeR", residual_refusal},
                                            {"SMPATSEC", refit_refusal}}) {
            const std::string command = formatted("Ombrisk -S 3 -I %s", code);
            EXPECT_TRUE(refusal ? is_refused(command, refusal) : succeeds(command));
        }
        for (const char* name : {"vintara.mim", "vintara.mqt", "vintara.res"}) {
            EXPECT_TRUE(is_all_finite(read_file(name)));
        }
    }
}

TEST_F(MimRun, ExtremeOptionsEndWell) {
    for (const char* options :
         {"-q -2147483648", "-q 2147483647 -k 2147483647", "-k -1", "-d 1e308", "-L 1e308",
          "-L -1e308", "-S text", "-p 2147483647", "-p -1", "-I ''"}) {
        // Options are saved in the resource file, so it is deleted before each run to keep one
        // extreme value out of the next case. The empty code at the end replaces the one given
        // earlier on the line.
        EXPECT_TRUE(succeeds(formatted("rm -f vintara.rc; Ombrisk -I smprtSEC %s", options)));
        EXPECT_TRUE(is_all_finite(read_file("vintara.mim")));
    }
}

}  // namespace
}  // namespace vintara::test

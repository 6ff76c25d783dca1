// What every program does alike at the start and the end of a run.
#include <filesystem>
#include <map>
#include <sstream>

#include "base/text.h"
#include "genetics/model_file.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

namespace fs = std::filesystem;

class Frame : public InScratchFolder {
protected:
    Frame() { write_study(simulate_cross({})); }
};

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(Frame, HelpListsEveryOptionAndTouchesNothing) {
    const std::pair<std::string, int> programs[] = {
        {"Drovik", 12},  {"Tambrel", 13}, {"Kolvane", 7},   {"Wirrel", 10},
        {"Emtoran", 15}, {"Sardeen", 10}, {"Pelloran", 14}, {"Ombrisk", 15}};
    for (const auto& [program, options] : programs) {
        const Outcome help = run(program + " -s 42 -h");
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(count_of(help.out, " ] "), options) << program;
        EXPECT_TRUE(contains(help.out, "\n  [ -s               42 ] Random Number Seed"));
    }
    EXPECT_FALSE(fs::exists("vintara.log") || fs::exists("vintara.rc"));
}

TEST_F(Frame, TheMenuChangesOptionsAndEndsInThreeWays) {
    EXPECT_EQ(run("Kolvane", "2\nmine.lr\n11\n").exit_code, 2);
    EXPECT_FALSE(fs::exists("vintara.rc") || fs::exists("vintara.log"));

    EXPECT_EQ(run("Kolvane", "2\nmine.lr\n\n\n2\n\n12\n").exit_code, 2);
    EXPECT_TRUE(contains(read_file("vintara.rc"), " mine.lr  # (Results of Linear"));
    EXPECT_FALSE(fs::exists("mine.lr"));

    EXPECT_EQ(run("Kolvane", "0\n").exit_code, 0);
    EXPECT_TRUE(fs::exists("mine.lr"));

    const Outcome other_stem = run("Kolvane", "9\nrice\n");
    EXPECT_EQ(other_stem.exit_code, 1);
    EXPECT_TRUE(contains(other_stem.out, "Can't open rice.map for reading\n"));
    EXPECT_EQ(other_stem.err, "rice.map: cannot be read (No such file or directory)\n");
}

TEST_F(Frame, TheMenuHidesSimulationOptionsWhileThereIsAFileToTranslate) {
    const Outcome menu = run("Drovik -i mine.qtls", "1\n.\n16\n");
    EXPECT_EQ(menu.exit_code, 2);
    EXPECT_EQ(count_of(menu.out, "\n 9. Quit\n"), 1);
    EXPECT_EQ(count_of(menu.out, "\n16. Quit\n"), 1);
}

TEST_F(Frame, TheMenuWritesBackAtTheMomentsThatScriptsKnow) {
    // The name of a file to translate waits, and so does the correction or the rounding of what
    // was typed before. The typed value shows in the first menu and, unless written back, in the
    // third, where the input file is cleared again.
    const struct {
        const char* command;
        const char* typed;
        int quit;
    } programs[] = {{"Drovik -E 7", "epistatic terms              7 ", 16},
                    {"Tambrel -H 0.1234567", " 0.1234567 ", 17}};
    for (const auto& [command, typed, quit] : programs) {
        const std::string named = formatted("1\nmine.in\n1\n.\n%d\n", quit);
        EXPECT_EQ(count_of(run(command, named).out, typed), 2) << command;
        EXPECT_EQ(count_of(run(command, formatted("2\nmine.out\n%d\n", quit)).out, typed), 1)
            << command;
    }
    // The entries for the resource file and the stem write back even when they get no answer.
    for (const std::string entry : {"16", "17"}) {
        EXPECT_EQ(count_of(run("Ombrisk -S 9", entry + "\n\n19\n").out,
                           "[1-6]                         1 "),
                  1);
    }
}

TEST_F(Frame, ACrossNameOfNoDocumentedFormSaysWhatItIsReadAs) {
    const std::string data = read_file("vintara.cro");
    write_file("vintara.cro", replaced(data, " B1 ", " F2 "));
    for (const std::string program : {"Kolvane", "Wirrel", "Emtoran", "Sardeen", "Pelloran",
                                      "Ombrisk", "Tambrel -i vintara.cro -o back.cro"}) {
        EXPECT_TRUE(gives_notice(
            program,
            "Notice: cross names of no documented form: 1 (first: \"F2\" is read as B1)\n"));
    }
    ASSERT_TRUE(succeeds_quietly("Drovik"));
    EXPECT_TRUE(gives_notice("Tambrel -i '' -c F2 -X vintara", "\"F2\" is read as B1"));
    for (const auto& [name, reading] : {std::pair("SX2", "B1"), {"BC1", "B2"}, {"RIL", "RI0"}}) {
        EXPECT_TRUE(gives_notice(formatted("Tambrel -c %s", name),
                                 formatted("\"%s\" is read as %s", name, reading)));
    }
    for (const std::string name : {"RI1", "b13", "3", "T(B3)SF2", "t(sf4)sf2", "SV2"}) {
        EXPECT_TRUE(succeeds_quietly("Tambrel -c '" + name + "'")) << name;
    }

    // A verbose run keeps its notice off standard output, where the progress goes.
    const Outcome verbose = run("Tambrel -A -c F2");
    const std::string notice =
        "Notice: cross names of no documented form: 1 (first: \"F2\" is read as B1)\n";
    EXPECT_EQ(verbose.err, notice);
    EXPECT_FALSE(contains(verbose.out, "Notice"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "\n" + notice));
}

TEST_F(Frame, ArgumentsActInTheirOrder) {
    write_file("mine.rc", "-srfile mine.sr\n-srupper 2\n-srM 0\n-Verbosity 10\n");
    const Outcome outcome = run("Wirrel -o lost.sr -u 1 -R mine.rc -M 1 -t -1 -Q -e");
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with(
        "\n\tThere is no such argument [-1 ]...\n\n\tThere is no such argument [-Q ]...\n"
        "Notice: settings that the run does not use as given: 3 (option -o \"lost.sr\", run as "
        "mine.sr (replaced by -R mine.rc); option -u \"1\", run as 2 (replaced by -R mine.rc); "
        "option -M \"1\", run as 0 (forward selection, as backward elimination would start from "
        "all "))
        << outcome.err;
    EXPECT_EQ(table_between(read_file("mine.sr"), "-start", "-end").size(), 2u);
    EXPECT_TRUE(contains(read_file("mine.rc"), "It was regenerated"));
    EXPECT_FALSE(fs::exists("vintara.rc") || fs::exists("lost.sr"));

    // A switch must not round the options before it to the six decimals that the menu shows.
    ASSERT_TRUE(succeeds("Emtoran -d 1000"));
    EXPECT_TRUE(is_refused("Emtoran -d 1e-8 -X vintara", "1e-08 cM is too small"));
}

// The run goes on with the settings it had, and writes the file at its end.
TEST_F(Frame, AResourceFileThatCannotBeReadIsTold) {
    EXPECT_EQ(run("Kolvane -A -V -R nosuch.rc").out, "Can't open nosuch.rc for reading\n");
    fs::remove("nosuch.rc");
    EXPECT_TRUE(gives_notice("Kolvane -R nosuch.rc",
                             "Notice: resource files that cannot be read, so that the run keeps "
                             "the settings it had: 1 (first: nosuch.rc)\n"));
    EXPECT_TRUE(contains(read_file("nosuch.rc"), "It was regenerated"));
    EXPECT_TRUE(succeeds_quietly("Kolvane -R nosuch.rc"));
}

// A window of 0 stands for the default one, so the results must name that, not 0. A model
// without a window has nothing to tell.
TEST_F(Frame, AWindowOfZeroRunsAsTheDefaultAndTheResultsShowIt) {
    write_file("vintara.sr",
               "-FB analysis for -trait 1\n--- -start\n1 2 1 9.0 90\n"
               "1 5 2 9.0 90\n2 3 3 9.0 90\n -end\n");
    const std::pair<std::string, std::string> programs[] = {{"Emtoran", ".em"},
                                                            {"Pelloran", ".em0"}};
    for (const auto& [program, ending] : programs) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(gives_notice(program + " -M 6 -d 5 -w 0 -o zero.em",
                                 "(first: option -w \"0\", run as 10 (0 stands for the default "
                                 "window))\n"));
        EXPECT_TRUE(contains(read_file("vintara.rc"), "\n-window        10.0000  #"));
        ASSERT_TRUE(succeeds_quietly(program + " -M 6 -d 5 -w 10 -o ten.em"));
        const std::string zero = read_file("zero" + ending), ten = read_file("ten" + ending);
        EXPECT_TRUE(contains(zero, "\n-window      10.00 "));
        EXPECT_EQ(text_from(zero, "\n-window"), text_from(ten, "\n-window"));
        EXPECT_TRUE(succeeds_quietly(program + " -M 3 -d 5 -w 0 -o none.em"));
    }
}

// A count reads "1e3" as 1: a single permutation, which keeps no individual's own value.
TEST_F(Frame, AValueThatIsNotReadAsWrittenSaysWhatItIsReadAs) {
    const std::pair<const char*, const char*> cases[] = {
        {"Kolvane -r 1e3", "option -r \"1e3\", read as 1"},
        {"Emtoran -d 1,5", "option -d \"1,5\", read as 1"},
        {"Kolvane -r -V", "option -r \"-V\", read as 0"},
        {"Sardeen -S high", "option -S \"high\", read as 0"},
        {"Pelloran -w wide", "option -w \"wide\", read as 0 and run as 10"},
        {"Emtoran -d two", "option -d \"two\", read as 0 and run as 2"}};
    for (const auto& [command, reading] : cases) {
        EXPECT_TRUE(gives_notice(command, formatted("Notice: settings that are not read as "
                                                    "written: 1 (first: %s)\n",
                                                    reading)));
    }
    EXPECT_TRUE(contains(run("Kolvane", "6\nmany\n0\n").err, "option -r \"many\", read as 0"));

    write_file("vintara.rc", "-walk 1,5\n");
    EXPECT_TRUE(gives_notice("Emtoran", "(first: -walk \"1,5\" in vintara.rc, line 1, read as 1)"));
    EXPECT_TRUE(succeeds_quietly("Emtoran -d 0.5 -w 1. -c 0 -t 1.0 -n 2 -s 12345678901 -r 2"));
    fs::remove("vintara.em");  // which the runs above wrote, and Sardeen would find each again
    for (const std::string program : {"Kolvane", "Wirrel", "Emtoran", "Sardeen", "Pelloran"}) {
        EXPECT_TRUE(succeeds_quietly(program + " -s 7"));
    }
}

// The parameter check's repairs, a program's own limits and fallbacks, and a later switch that
// replaces an option: each is told with what was given and what the run used.
TEST_F(Frame, ASettingThatTheRunDoesNotUseAsGivenIsTold) {
    ASSERT_TRUE(succeeds_quietly("Drovik -s 3"));
    write_file("other.cro", read_file("vintara.cro"));
    write_file("mine.rc", "-whichtrait 1\n");
    // The scan on which the permutations below are made, for Sardeen to cut.
    const std::string resources = read_file("vintara.rc");
    ASSERT_TRUE(succeeds_quietly("Emtoran -d 40 -o walk40.em"));
    write_file("vintara.rc", resources);
    const std::pair<const char*, const char*> cases[] = {
        {"Kolvane -r 20000", "option -r \"20000\", run as 0 (no permutation test: at most 10000)"},
        {"Emtoran -d 40 -r 20000", "option -r \"20000\", run as 10000 (at most 10000)"},
        {"Emtoran -b 3", "option -b \"3\", run as 1 (one bootstrap step: 2 is the jackknife)"},
        {"Emtoran -M 11", "option -M \"11\", run as 3 (Interval Mapping)"},
        {"Emtoran -c 7", "option -c \"7\", run as 0 (all, as vintara.map has 2 chromosomes)"},
        {"Emtoran -d 0", "option -d \"0\", run as 2"},
        {"Emtoran -n -2", "option -n \"-2\", run as 5"},
        {"Emtoran -t 9 -r 5",
         "option -r \"5\", run as 0 (as trait number 9 selects traits by their names)"},
        {"Emtoran -s -5", "option -s \"-5\", run as "},
        {"Emtoran -i other.cro -X vintara",
         "option -i \"other.cro\", run as vintara.cro (replaced by -X vintara)"},
        {"Kolvane -t 2 -R mine.rc", "option -t \"2\", run as 1 (replaced by -R mine.rc)"},
        {"Tambrel -H 1.5", "option -H \"1.5\", run as 0.5"},
        {"Tambrel -n -5", "option -n \"-5\", run as 200"},
        {"Tambrel -g 9", "option -g \"9\", run as 0"},
        {"Drovik -E 2", "option -E \"2\", run as 0"},
        {"Sardeen -L 2", "option -L \"2\", run as 0"},
        {"Sardeen -S -1", "option -S \"-1\", run as 3.84"},
        {"Sardeen -a 1.5 -z walk40.em", "option -a \"1.5\", run as 1 (a size lies from 0 to 1)"},
        {"Pelloran -I 0", "option -I \"0\", run as 1"},
        {"Pelloran -I 2", "option -I \"2\", run as 30 (H3 against H0)"},
        {"Pelloran -w -3", "option -w \"-3\", run as 10"},
        {"Wirrel -M 7", "option -M \"7\", run as 0 (forward selection)"},
        {"Ombrisk -S 9", "option -S \"9\", run as 1"},
        {"Ombrisk -q 25", "option -q \"25\", run as 19"},
        {"Ombrisk -I smprtSeCX", "option -I \"smprtSeCX\", run as smprtSeC (its first 8 letters)"},
        {"Ombrisk -p 1 -o mine.mim",
         "option -o \"mine.mim\", run as vintaraPhase1.mim (the name "
         "of phase 1)"}};
    for (const auto& [command, case_told] : cases) {
        EXPECT_TRUE(gives_notice(command, formatted("Notice: settings that the run does not use "
                                                    "as given: 1 (first: %s",
                                                    case_told)));
    }

    // Of several, each is told: the user cannot see the others on the screen under -V.
    EXPECT_TRUE(gives_notice("Emtoran -M 9 -d 0 -c 7 -b -1 -s -3",
                             "Notice: settings that the run does not use as given: 5 (option -s "
                             "\"-3\", run as "));
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "; option -b \"-1\", run as 0; option -M \"9\", run as 3 (Interval "
                         "Mapping); option -d \"0\", run as 2; option -c \"7\", run as 0 (all, as "
                         "vintara.map has 2 chromosomes))\n"));

    EXPECT_TRUE(gives_notice("Drovik -i vintara.qtl -o copy.qtl -q 3",
                             "settings of a simulation, which a translation does not use: 1 "
                             "(first: -q)"));

    // The resource file and the map are the user's too.
    write_file("vintara.rc", "-Model 11\n-maxqtl 15\n");
    EXPECT_TRUE(gives_notice(
        "Emtoran", "(first: -Model \"11\" in vintara.rc, line 1, run as 3 (Interval Mapping))"));
    const std::string map = read_file("vintara.map");
    write_file("vintara.map", replaced(map, "\n-f ", "\n-f 9 #"));
    EXPECT_TRUE(
        gives_notice("Kolvane", "(first: -f \"9\" in vintara.map, line 5, run as 1 (Haldane))"));
    write_file("vintara.map", map);

    // A sample of 12 supports 6 QTL, and no start from all 10 markers, of which 9 can enter.
    write_study(simulate_cross({.individuals = 12}));
    EXPECT_TRUE(gives_notice("Ombrisk -q 12",
                             "(first: option -q \"12\", run as 6 (for trait 1, as "
                             "a sample of 12 supports no more))"));
    EXPECT_TRUE(succeeds_quietly("Ombrisk"));  // each run lowers the bound that it remembers
    EXPECT_TRUE(gives_notice("Wirrel -M 1",
                             "(first: option -M \"1\", run as 0 (forward selection, as backward "
                             "elimination would start from all 10 markers, and at most 9 can "
                             "enter))"));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "\n-srM                 0  #"));
    fs::remove("vintara.rc");
    EXPECT_TRUE(succeeds_quietly("Ombrisk"));  // the default bound of 19 is no one's choice
}

// Sound values and the resource file that each run leaves draw nothing.
TEST_F(Frame, SoundSettingsAreUsedAsGivenInSilence) {
    ASSERT_TRUE(succeeds_quietly("Drovik -s 3 -E 1"));
    for (const std::string command :
         {"Tambrel -H 1 -n 100 -g 0", "Kolvane -r 10 -t 1", "Wirrel -M 1 -u 10",
          "Emtoran -M 3 -c 2 -d 3 -n 0 -w 0 -r 0 -b 0", "Emtoran -c 0 -t 1",
          "Sardeen -L 1 -S 0 -H 30", "Pelloran -I 30 -w 0 -c 2",
          "Ombrisk -q 19 -k 190 -S 6 -I smprtSeC -s 0"}) {
        const std::string program = command.substr(0, command.find(' '));
        // Each run is a first one: what a rerun draws is not what this test is about.
        const auto first_run = [&](const std::string& run) {
            if (program == "Kolvane") fs::remove("vintara.lr");
            if (program == "Wirrel") fs::remove("vintara.sr");
            if (program == "Emtoran") fs::remove("vintara.em");
            return succeeds_quietly(run);
        };
        EXPECT_TRUE(first_run(command));
        EXPECT_TRUE(first_run(program)) << "after " << command;
    }
    for (const std::string phase : {"1", "2", "3"}) {
        EXPECT_TRUE(succeeds_quietly("Ombrisk -p " + phase)) << phase;
    }
    write_file("vintara.rc",
               replaced(read_file("vintara.rc"), "-Model               3", "-Model 6"));
    EXPECT_TRUE(succeeds_quietly("Emtoran -t 9"));
}

TEST_F(Frame, TheScansTellOfAChromosomeThatTheyCannotReach) {
    // Chromosome 2 carries a QTL, but its markers stand at one place.
    SimulatedCross study = simulate_cross({.qtls = {{.chrom = 2, .additive = {1.0}}}, .seed = 3});
    SimulatedCross sound = study;
    for (int m = 1; m < study.map.chrom_markers[2]; ++m) study.map.intervals[2][m] = 0.0;
    for (Individual& individual : study.individuals) {  // whose calls there agree, as they must
        Array<int>& calls = individual.markers[2];
        for (int m = 2; m <= study.map.chrom_markers[2]; ++m) calls[m] = calls[1];
    }
    write_study(study);
    const std::string notice =
        "a flanking stretch (-t in the map) gives them some: 1 (first: "
        "chromosome 2, of 5 markers at one place)";
    for (const std::string program : {"Emtoran", "Pelloran", "Ombrisk -I smprtSeC"}) {
        EXPECT_TRUE(gives_notice(program + " -s 1", notice)) << program;
    }
    EXPECT_TRUE(succeeds_quietly("Ombrisk -I smprtseC -s 1"));  // no search, nothing missed
    EXPECT_TRUE(succeeds_quietly("Emtoran -c 1 -s 1"));

    // A flanking stretch gives the chromosome test positions, as does the sound map.
    study.map.tail = 5.0;
    study.map.intervals[2][0] = study.map.intervals[2][5] = 0.05;
    for (const SimulatedCross& reaching : {study, sound}) {
        write_study(reaching);
        for (const std::string program : {"Emtoran", "Pelloran", "Ombrisk -I smprtSeC"}) {
            EXPECT_TRUE(succeeds_quietly(program + " -s 1")) << program;
        }
    }
}

TEST_F(Frame, AColumnThatDependsOnTheOthersCountsForNothing) {
    // A second covariate that only renames the first: its columns add no direction to any fit,
    // and the results must be those without it.
    SimulatedCross study =
        simulate_cross({.individuals = 80,
                        .traits = 2,
                        .qtls = {{.chrom = 1, .centimorgans = 15, .additive = {1.0}}}});
    add_category(study, "+site", {"a", "b", "c"});
    SimulatedCross twice = study;
    add_category(twice, "+plot", {"x", "y", "z"});
    const std::pair<std::string, std::string> runs[] = {
        {"Kolvane -t 3", "vintara.lr"},      {"Wirrel -t 3 -M 0", "vintara.sr"},
        {"Wirrel -t 3 -M 1", "vintara.sr"},  {"Wirrel -t 3 -M 2 -F 0.5", "vintara.sr"},
        {"Emtoran -t 1 -M 1", "vintara.em"}, {"Pelloran -t 3 -M 3 -I 30", "vintara.em0"}};
    for (const auto& step : runs) {
        const std::string& command = step.first;
        const std::string& file = step.second;
        const auto table = [&](const SimulatedCross& data) {
            write_study(data);
            run("rm -f vintara.lr vintara.sr vintara.em vintara.em? vintara.rc");
            EXPECT_TRUE(data.map.nother == 1 ? succeeds_quietly(command + " -s 1")
                                             : gives_notice(command + " -s 1", "depend on the"))
                << command;
            // Kolvane's heads name the covariates in its models.
            std::istringstream lines(read_file(file));
            std::string results;
            for (std::string line; std::getline(lines, line);) {
                if (!contains(line, "y = b0")) results += line + "\n";
            }
            return text_from(results, file == "vintara.lr"   ? "Chrom."
                                      : file == "vintara.sr" ? "-start"
                                                             : "\n-s");
        };
        EXPECT_EQ(table(twice), table(study)) << command;
    }

    // Without covariates, a marker of one genotype has a column that depends on the mean's.
    SimulatedCross constant = simulate_cross({});
    for (Individual& individual : constant.individuals) individual.markers[2][3] = stored_code::AA;
    write_study(constant);
    EXPECT_TRUE(gives_notice("Kolvane -s 1",
                             "whose column depends on the mean's and gets LR 0: 1 "
                             "(first: trait 1, chromosome 2, marker 3)"));
    EXPECT_TRUE(gives_notice("Wirrel -M 1 -s 1",
                             "models of all markers whose columns depend on "
                             "the others, left out of the fit: 1 (first: "
                             "trait 1: 1 of 10 columns)"));
}

TEST_F(Frame, AWorkingDirectoryHoldsAllButTheResourceFile) {
    fs::create_directory("out");
    fs::rename("vintara.cro", "out/vintara.cro");
    const std::string map = fs::absolute("vintara.map").string();
    ASSERT_TRUE(succeeds("Kolvane -W out -m '" + map + "'"));
    // The resource file cannot carry a name with a blank, which that of this folder may have.
    ASSERT_TRUE(succeeds("Kolvane -r 1 -m '" + map + "'"));
    EXPECT_TRUE(contains(read_file("out/vintara.lr"), "And the data in (out\\vintara.cro)"));
    const std::string resources = read_file("vintara.rc");
    EXPECT_EQ(count_of(resources, "out\\"), 1);
    EXPECT_TRUE(contains(resources, " " + map + "  #"));

    const std::string log = read_file("out/vintara.log");
    EXPECT_EQ(count_of(log, "-filetype Vintara.log"), 1);
    EXPECT_EQ(count_of(log, "USAGE:"), 1);
    EXPECT_EQ(count_of(log, "Program started:"), 2);
}

TEST_F(Frame, AResultThatCannotBeWrittenFailsTheRunButALogDoesNot) {
    ASSERT_TRUE(succeeds("Drovik -q 2"));
    for (const std::string program :
         {"Drovik", "Tambrel", "Kolvane", "Wirrel", "Emtoran", "Sardeen", "Pelloran", "Ombrisk"}) {
        EXPECT_TRUE(is_refused(program + " -o absent/x", "cannot be written"));
        if (program != "Pelloran") {
            EXPECT_TRUE(is_refused(program + " -o /dev/full", "/dev/full: cannot be written"));
        }
    }
    const Outcome outcome = run("Kolvane -A -V -e /dev/full -R absent/x.rc");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(contains(outcome.out, "Error closing /dev/full\n"));
    EXPECT_TRUE(contains(outcome.out, "Can't open absent/x.rc for writing\n"));
}

// What a run makes for the first time is not there yet, and that is no failure.
TEST_F(Frame, ASoundRunLooksForFilesThatAreNotThereYetInSilence) {
    const char* const commands[] = {
        "Emtoran -c 1 -d 10 -b 1",
        "Emtoran -c 1 -d 10 -b 2",
        "Emtoran -c 1 -d 10 -r 2",
        "Emtoran -c 1 -d 10 -M 6",
        "Sardeen",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        ASSERT_EQ(run("rm -f vintara.rc vintara.em* vintara.sr").exit_code, 0);
        const Outcome outcome = run(formatted("%s -A -V", command));
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_FALSE(contains(outcome.out, "Can't open")) << outcome.out;
    }
}

TEST_F(Frame, StandardOutputMayBeClosedOrHoldOtherText) {
    EXPECT_EQ(run("Kolvane -A >&-").exit_code, 0);
    EXPECT_TRUE(contains(read_file("vintara.lr"), "-t    1 is the number of trait"));
    EXPECT_FALSE(contains(read_file("vintara.lr"), "Now processing"));
    EXPECT_EQ(run("echo earlier >job.out; Drovik -A -V -o /dev/stdout >>job.out").exit_code, 0);
    EXPECT_TRUE(read_file("job.out").starts_with("earlier\n#"));
}

TEST_F(Frame, AnAnalysisWithoutProbabilitiesForItsCrossIsRefused) {
    const std::string data = read_file("vintara.cro");
    for (const std::string program : {"Kolvane", "Wirrel", "Emtoran", "Pelloran", "Ombrisk"}) {
        write_file("vintara.cro", replaced(data, "-cross", "#"));
        EXPECT_TRUE(is_refused(program, "has no -cross line"));
        write_file("vintara.cro", replaced(data, " B1 ", " SF1 "));
        EXPECT_TRUE(is_refused(program, "no genotype probabilities for the cross \"SF1\""));
        write_file("vintara.cro", replaced(data, " B1 ", " SV1 "));
        const bool is_at_markers = program == "Kolvane" || program == "Wirrel";
        EXPECT_EQ(run(program + " -A -V").exit_code, is_at_markers ? 0 : 1) << program;
    }
}

// The lines of the results files that a chain of analyses writes, by file, without their headers.
std::map<std::string, std::string> run_analyses(const std::string& notice) {
    fs::remove("vintara.rc");
    for (const std::string program :
         {"Kolvane", "Wirrel", "Emtoran -M 6", "Pelloran -t 3", "Ombrisk -t 1 -S 5 -I smprtSeR"}) {
        EXPECT_TRUE(notice.empty() ? succeeds_quietly(program) : gives_notice(program, notice))
            << program;
    }
    std::map<std::string, std::string> results;
    for (const std::string file : {"vintara.lr", "vintara.sr", "vintara.em", "vintara.em0",
                                   "vintara.em1", "vintara.em2", "vintara.mim", "vintara.mqt"}) {
        std::istringstream text(read_file(file));
        EXPECT_FALSE(text.str().empty()) << file;
        for (std::string line; std::getline(text, line);) {
            if (!line.starts_with("#")) results[file] += line + "\n";
        }
        fs::remove(file);
    }
    return results;
}

// After run_analyses: data sets keep the calls that the analyses took as missing, also those that
// Tambrel translates and Ombrisk's residuals.
void expect_data_sets_to_keep_the_calls(const std::string& notice) {
    EXPECT_TRUE(gives_notice("Kolvane -i vintara.res -o residuals.lr", notice));
    ASSERT_TRUE(succeeds_quietly("Tambrel -i vintara.cro -o translated.cro"));
    EXPECT_EQ(text_from(read_file("translated.cro"), "\n-s"),
              text_from(read_file("vintara.cro"), "\n-s"));
}

TEST_F(Frame, AGenotypeThatTheCrossCannotProduceIsMissingToEveryAnalysis) {
    for (const char* cross : {"B1", "RI0"}) {
        SCOPED_TRACE(cross);
        SimulatedCross study = simulate_cross(
            {.cross = cross, .traits = 2, .qtls = {{1, 15.0, {1.0, 0.5}}, {2, 25.0, {0.8, 1.0}}}});
        const SimulatedCross called =
            with_impossible_genotypes(study, {{3, 1, 2}, {3, 2, 4}, {8, 1, 3}});
        const std::string notice = formatted(
            "Notice: marker genotypes that the cross cannot produce, taken as missing: 3 (first: "
            "%s of individual 3 at chromosome 1, marker 2)\n",
            cross == std::string("B1") ? "aa" : "Aa");

        write_study(study);
        const auto without_calls = run_analyses("");
        write_study(called);
        EXPECT_EQ(run_analyses(notice), without_calls);
        expect_data_sets_to_keep_the_calls(notice);
    }
}

// A call that no genotype at the same place can share: the dominant code that excludes AA or aa,
// and AA for a heterozygote.
int contradicting(int call) {
    if (call == stored_code::AA) return stored_code::not_AA;
    return call == stored_code::aa ? stored_code::not_aa : stored_code::AA;
}

// Markers 2 and 3 of chromosome 1 lie at one place, and so do markers 3 to 5 of chromosome 2,
// with calls that agree. Then three individuals get one call that disagrees. Every analysis must
// see what it sees with their calls at that place set missing by hand, whichever marker the map
// lists first.
TEST_F(Frame, CallsAtOnePlaceThatNoGenotypeFitsAreMissingToEveryAnalysis) {
    for (const char* cross : {"B1", "SF2", "RI0"}) {
        SCOPED_TRACE(cross);
        SimulatedCross study = simulate_cross(
            {.cross = cross, .traits = 2, .qtls = {{1, 15.0, {1.0, 0.5}}, {2, 25.0, {0.8, 1.0}}}});
        const std::vector<std::vector<int>> places{{}, {2, 3}, {3, 4, 5}};  // by chromosome
        for (int c = 1; c <= 2; ++c) {
            for (const int m : places[c]) {
                if (m == places[c].front()) continue;
                study.map.intervals[c][m - 1] = 0.0;
                for (Individual& individual : study.individuals) {
                    individual.markers[c][m] = individual.markers[c][places[c].front()];
                }
            }
        }
        write_study(study);
        const auto sound = run_analyses("");

        SimulatedCross called = study;
        SimulatedCross missing = study;
        for (const auto& [i, c, m] : std::vector<MarkerPlace>{{3, 1, 2}, {8, 1, 3}, {5, 2, 4}}) {
            int& call = called.individuals[i].markers[c][m];
            call = contradicting(call);
            for (const int at : places[c]) {
                missing.individuals[i].markers[c][at] = stored_code::missing;
            }
        }
        SimulatedCross swapped = called;
        for (Individual& individual : swapped.individuals) {
            std::swap(individual.markers[1][2], individual.markers[1][3]);
        }
        const std::string notice =
            "Notice: sets of calls at markers at one place that no genotype fits, taken as missing: "
            "3 (first: individual 3 at chromosome 1, markers 2 and 3)\n";

        write_study(missing);
        const auto without_calls = run_analyses("");
        EXPECT_NE(without_calls, sound);
        write_study(swapped);
        EXPECT_EQ(run_analyses(notice), without_calls);
        write_study(called);
        EXPECT_EQ(run_analyses(notice), without_calls);
        expect_data_sets_to_keep_the_calls(notice);
    }
}

TEST_F(Frame, AHalfOfDesignIiiOtherThan1Or2IsRefused) {
    SimulatedCross study = simulate_cross({.cross = "SF2"});
    study.cross = parse_cross_type("T(D3)SF2");
    for (const int half : {0, 3}) {
        study.individuals[7].backcross = half;
        write_study(study);
        EXPECT_TRUE(
            is_refused("Emtoran", formatted("individual 7 is in half %d of Design III", half)));
    }
}

// A missing label of a category that is no covariate leaves the individual in the fits.
TEST_F(Frame, AnIndividualWithoutACovariatesLabelIsNoticedWhereCovariatesAreFitted) {
    SimulatedCross study = simulate_cross({});
    add_category(study, "pen", {"a", "b", "."});
    add_category(study, "+sex", {"f", "m"});
    write_study(study);
    for (const std::string program : {"Kolvane", "Wirrel", "Emtoran", "Pelloran"}) {
        EXPECT_TRUE(succeeds_quietly(program));
    }
    for (const int i : {9, 4}) study.individuals[i].other_traits[2] = missing_category;
    write_study(study);
    for (const std::string program : {"Kolvane", "Wirrel", "Emtoran", "Pelloran"}) {
        EXPECT_TRUE(gives_notice(program,
                                 "Notice: individuals without a covariate's label, left "
                                 "out of the fits: 2 (first: individual 4, +sex)\n"));
    }
    // Ombrisk fits no covariate, and tells of that alone.
    const Outcome ombrisk = run("Ombrisk -A -V");
    EXPECT_EQ(ombrisk.exit_code, 0);
    EXPECT_EQ(ombrisk.err,
              "Notice: covariates that the other analyses fit and Ombrisk does not; take the "
              "mean of each level out of the trait first: 1 (first: +sex, of 2 levels)\n");
}

// Each program that reads a model puts its QTL where the fraction to the left marker does, in an
// interval of 10 cM: 0.0453 is 4.75 cM into it, which leaves 0.0499 to the right marker.
TEST_F(Frame, EveryProgramThatReadsAModelPlacesItsQtlByOneRule) {
    write_study(simulate_cross({.traits = 2, .qtls = {{1, 15, {1.0, 1.0}}}}));
    const auto write_model = [](const char* fractions) {
        write_file("vintara.sdn", formatted("# -filetype Drovik.out\n-start model\n-t 1\n-k 1\n"
                                            "-number 1\n-l 1 1 2 %s 1 0\n-end model\n",
                                            fractions));
    };
    const char* const programs[] = {"Drovik -i vintara.sdn -o out.qtl",
                                    "Tambrel -q vintara.sdn -n 9", "Emtoran -M 7", "Pelloran -M 7",
                                    "Ombrisk -I sM"};
    for (const char* program : programs) {
        write_model("0.4 -1");
        EXPECT_TRUE(is_refused(program,
                               "vintara.sdn, line 6: the recombination fraction 0.4 to its "
                               "marker puts a QTL of trait 1 outside its interval of "
                               "10.00 cM on chromosome 1"));
        write_model("0.0453 0.3");
        EXPECT_TRUE(gives_notice(
            program,
            "Notice: QTL whose two recombination fractions fit no place in their "
            "interval, placed by the one to the left marker, at most at the right one: 1 (first: "
            "vintara.sdn, line 6: "
            "0.0453 and 0.3 in 10.00 cM)"));
        write_model("0.0453 0.0499");
        EXPECT_TRUE(succeeds_quietly(program));
    }
    write_model("0.0453 0.3");
    ASSERT_TRUE(gives_notice("Ombrisk -I sM", "fit no place"));
    const QtlRecord moved = read_qtl_model("vintara.mqt").qtls[1];
    write_model("0.0453 -1");
    ASSERT_TRUE(succeeds_quietly("Ombrisk -I sM"));
    EXPECT_NEAR(moved.r_right, 0.0499, 1e-4);
    EXPECT_NEAR(moved.additive, read_qtl_model("vintara.mqt").qtls[1].additive, 1e-9);
}

}  // namespace
}  // namespace vintara::test

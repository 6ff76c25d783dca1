// No run writes over a file that it reads, however the name is spelled.
#include <filesystem>
#include <map>

#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with a data set, vintara.cro, and a map, vintara.map, of its own.
class Files : public InScratchFolder {
protected:
    Files() { write_study(simulate_cross({})); }
};

// Every file of the folder and its text, links followed; but those that keep what a run showed.
std::map<std::string, std::string> folder() {
    // Keyed by path, so two snapshots compare equal whatever order the folder is walked in. An
    // added, lost or changed file makes them differ; an empty directory does not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().string();
        // Paths start with "./", so this test skips the hidden names at the top of the folder, not
        // those further down.
        if (!entry.is_directory() && !name.starts_with("./.")) files[name] = read_file(name);
    }
    return files;
}

// Each case names as output a file that the same run takes as input. It must end with exit code 1,
// say which two roles collide, and leave the folder as it was, without even a new log or resource
// file.
TEST_F(Files, ARunThatWouldWriteOverWhatItReadsIsRefusedBeforeItWritesAnything) {
    write_file("in.raw", "data type f2 intercross\n2 1 1\n*c1m1 AB\n*size 1 2\n");
    fs::create_directory("sub");
    fs::copy_file("vintara.cro", "sub/vintara.cro");
    fs::copy_file("vintara.map", "sub/vintara.map");
    // The two links give one file a second name. Comparing the spelled names would miss the clash,
    // so these cases need the files themselves to be compared.
    fs::create_symlink("vintara.cro", "link.cro");
    fs::create_hard_link("vintara.map", "hard.map");
    // Pelloran puts its results in vintara.em0 by default, so a data set of that name collides
    // although the command has no -o.
    fs::copy_file("vintara.cro", "vintara.em0");
    const std::string same = ": the run reads it as the ";
    // Each reason is searched for as a part of the error text, so a case may give just the start
    // of the message.
    const std::pair<std::string, std::string> cases[] = {
        {"Tambrel -i vintara.cro -g 2",
         "vintara.cro" + same +
             "input file (-i) and would write to it as the output file (-o): give the output file "
             "another name with -o"},
        {"Tambrel -i vintara.cro -g 1", "vintara.cro" + same + "input file (-i)"},
        {"Tambrel -i vintara.cro -g 5", "vintara.cro" + same + "input file (-i)"},
        {"Tambrel -i vintara.cro -g 6", "vintara.cro" + same + "input file (-i)"},
        {"Tambrel -i ./vintara.cro",
         "./vintara.cro" + same + "input file (-i) and would write to it, named vintara.cro, as"},
        {"Tambrel -i in.raw -o in.raw", "in.raw" + same + "input file (-i)"},
        {"Tambrel -i in.raw -o vintara.map",
         "vintara.map" + same + "map (-m) and would write to it as the output file (-o)"},
        {"Tambrel -i '' -o vintara.qtl", "vintara.qtl" + same + "QTL model (-q)"},
        {"Drovik -i vintara.qtl -o vintara.qtl", "vintara.qtl" + same + "input file (-i)"},
        {"Kolvane -e vintara.map",
         "vintara.map" + same +
             "map (-m) and would write to it as the log (-e): give the log another name with -e"},
        {"Kolvane -o hard.map",
         "vintara.map" + same + "map (-m) and would write to it, named hard.map, as the results"},
        {"Kolvane -W sub -o vintara.cro",
         "sub\\vintara.cro" + same + "data set (-i) and would write to it as the results file"},
        {"Kolvane -R vintara.map",
         "vintara.map" + same + "map (-m) and would write to it as the resource file (-R)"},
        {"Wirrel -o ./vintara.map", "vintara.map" + same + "map (-m)"},
        {"Emtoran -o vintara.cro", "vintara.cro" + same + "data set (-i)"},
        {"Emtoran -o link.cro",
         "vintara.cro" + same + "data set (-i) and would write to it, named link.cro, as"},
        {"Emtoran -M 6 -o vintara.sr", "vintara.sr" + same + "stepwise results (-S)"},
        {"Sardeen -o vintara.cro",
         "vintara.cro" + same + "data set (-X) and would write to it as the estimates (-o)"},
        {"Pelloran -i vintara.em0",
         "vintara.em0" + same + "data set (-i) and would write to it as the results file (-o)"},
        {"Ombrisk -O vintara.map", "vintara.map" + same + "map (-m)"},
    };
    // These runs make vintara.qtl and vintara.sr, which some of the cases name as files that are
    // read.
    ASSERT_TRUE(succeeds("Drovik"));
    ASSERT_TRUE(succeeds("Wirrel"));
    // Without the resource file each case starts from the default names. Both files must go before
    // the snapshot, so that a refused run that wrote either would be caught.
    fs::remove("vintara.rc");
    fs::remove("vintara.log");
    const std::map<std::string, std::string> before = folder();
    for (const auto& [command, reason] : cases) {
        SCOPED_TRACE(command);
        const Outcome outcome = run(command + " -A -V");
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_TRUE(contains(outcome.err, reason)) << outcome.err;
        EXPECT_EQ(folder(), before);
    }
}

// The results files of the traits are known once the data set is read: the resource file, which
// would give their count, may be new.
TEST_F(Files, TheResultsOfEachTraitOfTheDataSetAreKeptFromAWriteOverThem) {
    write_study(simulate_cross({.traits = 3}));
    ASSERT_TRUE(succeeds_quietly("Pelloran -t 3"));
    const std::string results = read_file("vintara.em3");
    const std::string same = "vintara.em3: the run reads it as the ";
    const std::pair<const char*, std::string> cases[] = {
        {"Pelloran -t 3 -M 6 -S vintara.em3",
         same + "stepwise results (-S) and would write to it as the results file (-o)"},
        {"Sardeen -o vintara.em3",
         same + "multitrait results (-X) and would write to it as the estimates (-o)"},
    };
    for (const auto& [command, reason] : cases) {
        // Removed before each command, so that the number of traits can come from the data set
        // alone.
        fs::remove("vintara.rc");
        EXPECT_TRUE(is_refused(command, reason)) << command;
        EXPECT_EQ(read_file("vintara.em3"), results) << command;
    }
}

// A model that lacks its input falls back to interval mapping, whose permutation files these are.
TEST_F(Files, APermutationFileOfTheModelFallenBackToIsKeptFromAWriteOverIt) {
    ASSERT_TRUE(succeeds_quietly("Emtoran -r 5 -s 3"));
    const std::string permutations = read_file("vintara.em3c");
    // Model 6 needs the stepwise results, and no run here has written vintara.sr. The run
    // therefore falls back to model 3, whose permutation file is the vintara.em3c made above, and
    // the clash must be found for that model, not for the one asked for.
    EXPECT_TRUE(is_refused("Emtoran -M 6 -r 5 -s 3 -o vintara.em3c",
                           "vintara.em3c: the run reads it as the permutation results (-X) and "
                           "would write to it as the results file (-o)"));
    EXPECT_EQ(read_file("vintara.em3c"), permutations);
}

// The data set of the stem is what the analyses read.
TEST_F(Files, ATranslationIntoAnotherFormatLeavesAStandardDataSetAlone) {
    ASSERT_TRUE(succeeds_quietly("Tambrel -i vintara.cro -o in.raw -g 2"));
    // The resource file would remember the input and output names of this translation; without it
    // the commands below write to the default vintara.cro.
    fs::remove("vintara.rc");
    const std::string data_set = read_file("vintara.cro");
    for (const int format : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(format);
        EXPECT_TRUE(is_refused(
            formatted("Tambrel -i in.raw -g %d", format),
            formatted("vintara.cro: holds a standard data set, which the analyses read, and this "
                      "translation would replace it with another format (-g %d): give the output "
                      "file another name with -o",
                      format)));
        EXPECT_EQ(read_file("vintara.cro"), data_set);
    }
    // What a translation into another format wrote before, it writes again. A backcross draws a
    // notice in the PLABQTL formats, which cannot name it.
    fs::remove("vintara.cro");
    // The first run of a format finds no file or that of the format before, the second finds its
    // own. None of these is a standard data set, so each may be replaced.
    for (const int format : {1, 2, 3, 4, 5, 6}) {
        EXPECT_TRUE(succeeds(formatted("Tambrel -i in.raw -g %d", format))) << format;
        EXPECT_TRUE(succeeds(formatted("Tambrel -i in.raw -g %d", format))) << format;
    }
    // Nor does it when the user names the file, here or in the resource file.
    EXPECT_TRUE(succeeds_quietly("Tambrel -i in.raw -o vintara.cro -g 0"));
    // The translation with -g 0 has just put a standard data set back, which the next two commands
    // must leave untouched.
    const std::string data_set_written = read_file("vintara.cro");
    for (const char* const command :
         {"Tambrel -i in.raw -o vintara.cro -g 2", "Tambrel -i in.raw -o ./vintara.cro -g 4"}) {
        EXPECT_TRUE(is_refused(command, "holds a standard data set, which the analyses read"))
            << command;
    }
    EXPECT_EQ(read_file("vintara.cro"), data_set_written);
}

// The first run replaces the map of the fixture and says so. The second finds the map that the
// first one wrote, and the third finds none, so neither has anything to tell.
TEST_F(Files, APlabqtlTranslationTellsOfTheOtherMapThatItReplaces) {
    write_file("in.qdt", "-filetype plabqtl1.qdt\n2 1 1 1 1 0 0 2 1 \nm AB\ny 1 2\n*c 1\nm\n");
    EXPECT_TRUE(gives_notice("Tambrel -i in.qdt -o out.cro",
                             "Notice: map files that held another map, replaced by that of the "
                             "PLABQTL file: 1 (first: vintara.map)\n"));
    EXPECT_TRUE(succeeds_quietly("Tambrel -i in.qdt -o out.cro"));
    fs::remove("vintara.map");
    EXPECT_TRUE(succeeds_quietly("Tambrel -i in.qdt -o out.cro"));
}

// Files that a run reads and then adds to, or replaces, by design.
TEST_F(Files, RunsThatReadWhatTheyWriteByDesignGoOnInSilence) {
    // The commands share one folder and their order matters: Wirrel writes the stepwise results
    // that Emtoran -M 6 reads, and a command given twice meets its own output the second time.
    write_file("own.rc", "#\n");
    for (const char* const command :
         {"Kolvane", "Wirrel -F 0.5 -B 0.5", "Emtoran -M 6", "Emtoran -r 2", "Emtoran -r 4",
          "Sardeen", "Emtoran -b 1", "Emtoran -b 1", "Sardeen", "Emtoran -b 2", "Emtoran -b 2",
          "Sardeen", "Pelloran", "Pelloran", "Ombrisk", "Kolvane -R own.rc",
          "Kolvane -R own.rc -W ."}) {
        // Success alone is not enough here, since a notice about a file both read and written
        // would be a false alarm.
        EXPECT_TRUE(succeeds_quietly(command)) << command;
    }
}

}  // namespace
}  // namespace vintara::test

/*
 * Follows run parameters from a resource file through the check that repairs them. The tests work
 * in a scratch folder where create_params() reads vintara.rc, so that file has to be written
 * before the call. validate_parameters() then repairs the record in place and returns how many bad
 * values it counted. Notices about misread or changed values are captured around these calls and
 * compared as text. The last test covers the header of an output file and how the file's type is
 * detected from it.
 */
#include "frame/file_type.h"
#include "frame/parameter_check.h"
#include "frame/resource_file.h"
#include "frame/setting.h"
#include "support/files.h"

namespace vintara::test {
namespace {

using Settings = InScratchFolder;

// Drops everything before the basic parameters, so that two files written at different moments can
// be compared. Should that heading be missing, find() gives npos and substr() throws
// std::out_of_range.
std::string without_time(const std::string& resource_text) {
    return resource_text.substr(resource_text.find("Some basic parameters"));
}

// The values are ones that a text format easily loses: a trailing backslash, a name of 300
// characters, negative numbers, and 1e-5 beside 1e12.
TEST_F(Settings, SurviveTheResourceFile) {
    ParamRecord params = create_params();
    make_default_file_names("maize", params);
    set_cross(params, parse_cross_type("T(B2)SF3"));
    params.workdir = "out\\";
    params.mapin = std::string(300, 'm');
    params.qtlin = "by_hand";
    params.beta1 = 0.25;
    params.wchrom = 3;
    params.mapfunc = 2;
    params.walk = 0.5;
    params.srF = 1e-5;
    params.lodmim = -2.5;
    params.LRmax = 1e12;
    params.Rmode = -1;
    write_resource_file(params, "vintara.rc");
    const std::string text = read_file("vintara.rc");
    EXPECT_TRUE(contains(
        text, "\n-wchrom               3  # (Chromosome to analyze)\n-mark               16  #"));
    EXPECT_FALSE(contains(text, "-Environ"));

    ParamRecord copy;
    EXPECT_EQ(notices_of([&copy] { copy = create_params(); }), "");
    EXPECT_EQ(copy.test_cross, TestCross::to_p2);
    EXPECT_EQ(copy.estimation_file, "maize.sdn");
    // Writing the copy again compares whatever the file holds without naming the settings one by
    // one. A setting that is never written would not show up here.
    write_resource_file(copy, "copy.rc");
    EXPECT_EQ(without_time(read_file("copy.rc")), without_time(text));
}

// A later line overrides an earlier one: -stem rice replaces the qtl name "early" with rice.qtl,
// while -map late follows the stem and stands. The 7 chromosomes come from rice.map and displace
// the 2 given before the stem. The commented -nn 5 leaves the default of 200, and the last line
// counts although no line end follows it.
TEST_F(Settings, ResourceLinesActInTheirOrder) {
    write_file("rice.map", "# a map\n-c 7\n");
    write_file("vintara.rc",
               with_crlf("-qtl early\n-chromosomes 2\n-stem rice\n-map late\n# -nn 5\n"
                         "-phasemim 3\n-rwd 0\n-Thecross T(B1)SF3\n-Thecross SF2\n-seed 77"));
    const ParamRecord params = create_params();
    EXPECT_EQ(params.qtl + " " + params.map, "rice.qtl late");
    EXPECT_EQ((std::array{params.chrom, params.nn, params.phasemim, params.rwd}),
              (std::array{7, 200, 0, 1}));
    EXPECT_EQ(params.test_cross, TestCross::none);
    EXPECT_EQ(params.seed, 77);
}

// A whole number is read as far as its digits go, so 1e3 becomes 1 and 0.5 becomes 0, yet 2.0 is
// accepted. Values out of range stop at the limit of their type, 2147483647 for an int and
// 1.79769e+308 for a double.
TEST_F(Settings, ResourceValuesThatAreNotReadAsWrittenDrawANotice) {
    const std::string plain =
        "-walk 0.5\n-srupper -1\n-seed 123456789012\n-LRmax 1.\n-cross 3\n"
        "-nn 2.0\n-Herit .5\n-stem rice\n-rwd\n";
    expect_notices(
        "vintara.rc", plain,
        {{"-walk 0.5", "-walk 1,5",
          "settings that are not read as written: 1 (-walk \"1,5\" in vintara.rc, line 1, read "
          "as 1)"},
         {"-srupper -1", "-srupper 1e3", "(-srupper \"1e3\" in vintara.rc, line 2, read as 1)"},
         {"-srupper -1", "-srupper 0.5", "read as 0)"},
         {"-seed 123456789012", "-seed 1.5", "read as 1)"},
         {"-LRmax 1.", "-LRmax", "(-LRmax \"\" in vintara.rc, line 4, read as 0)"},
         {"-cross 3", "-cross SF2", "(-cross \"SF2\" in vintara.rc, line 5, read as 0)"},
         {"-nn 2.0", "-nn 3000000000", "read as 2147483647)"},
         {"-Herit .5", "-Herit half", "read as 0)"},
         {"-Herit .5", "-Herit inf", "read as 1.79769e+308)"}},
        [] { create_params(); });
}

// Four repairs are counted: distance, cross, model and walk. The lodflag of 2 is reset to 0
// without being counted, and gout is judged only when the check is told that it deals with a data
// set. That second call returns 1, which shows that the first four repairs lasted.
TEST_F(Settings, CheckRepairsEachBadValueOnce) {
    ParamRecord params = create_params();
    EXPECT_EQ(validate_parameters(params, nullptr), 0);
    params.dist = params.walk = params.window = params.Herit = 0.0;
    params.Model = 9;
    params.gout = 7;
    params.lodflag = 2;
    set_cross(params, parse_cross_type("SX2"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(validate_parameters(params, nullptr), 4);
    EXPECT_TRUE(contains(testing::internal::GetCapturedStdout(),
                         "\n\t\tReset intermarker distance to 10.000000"
                         "\n\t\tReset the type of cross to B1 (Backcross to P1)"
                         "\n\t\tReset analysis model to 3 (Interval Mapping)"
                         "\n\t\tReset chromosome walking jump distance to 2.000000 centimorgans"
                         "\n\tFinished checking parameters.  Found 4 bad parameter values\n+++"));
    EXPECT_EQ(params.lodflag, 0);
    EXPECT_EQ(validate_parameters(params, nullptr, CheckType::data_set), 1);
    EXPECT_EQ(params.gout, 0);
}

// Chromosome 7 passes without a map and with a map of seven chromosomes. Against a map of six it
// falls back to 0.
TEST_F(Settings, OnlyAMapBoundsTheChromosomeToAnalyse) {
    ParamRecord params = create_params();
    params.wchrom = 7;
    const GeneticMap big = create_map_record(Array<int>(1, 7, 3));
    const GeneticMap small = create_map_record(Array<int>(1, 6, 3));
    EXPECT_EQ(validate_parameters(params, nullptr) + validate_parameters(params, &big), 0);
    validate_parameters(params, &small);
    EXPECT_EQ(params.wchrom, 0);
}

// Values that the program set are no one's choice.
TEST_F(Settings, TheCheckTellsOnlyOfValuesThatTheUserGave) {
    write_file("vintara.rc", "-Herit 1.5\n-walk 2.0\n-maxqtl 19\n-wchrom 7\n-nbp -1\n");
    const GeneticMap map = create_map_record(Array<int>(1, 6, 3));
    const std::string told = notices_of([&] {
        ParamRecord params = create_params();
        // These assignments come after the file was read, so the values the check now meets are no
        // longer those that the user wrote.
        params.walk = params.maxqtl = 0;
        params.Model = 9;
        validate_parameters(params, nullptr);
        validate_parameters(params, &map);
        EXPECT_EQ(params.wchrom, 0);
        replace_setting(params, &ParamRecord::maxqtl, 4);
    });
    EXPECT_EQ(told,
              "settings that the run does not use as given: 2 (-Herit \"1.5\" in vintara.rc, line "
              "1, run as 0.5)\n");

    // The resource file may hold the chromosome for another map. A program that has the option
    // tells, and the others keep silent.
    write_file("vintara.rc", "-wchrom 7\n");
    for (const bool is_option : {false, true}) {
        const std::string bounded = notices_of([&] {
            ParamRecord params = create_params();
            // The options are registered after the file has been read, so the notice has to come
            // from the check and not from the reading.
            if (is_option) take_program_options(std::vector<Setting>{&ParamRecord::wchrom});
            validate_parameters(params, &map);
        });
        EXPECT_EQ(bounded.empty(), !is_option) << bounded;
    }
}

// The time is passed with its own line end, so the header must not add a second one after "noon".
TEST_F(Settings, AHeaderTellsTheKindOfItsFile) {
    OutputFile file = create_output("a.em");
    write_output_header({"bin/Emtoran", "noon\n", 12345}, FileType::interval_results, file);
    close_file(file);
    const std::string header = read_file("a.em");
    EXPECT_EQ(header,
              "#          12345   -filetype Emtoran.out \n#\n#\tVintara v. 2.08c, June 2003\n"
              "#\tThis output file (a.em) was created by bin/Emtoran...\n#\n#\tIt is noon\n#\n#");
    EXPECT_EQ(detect_file_type("a.em"), FileType::interval_results);
    EXPECT_EQ(detect_file_type("absent"), FileType::no_file);

    std::string comments;
    for (int line = 0; line < 100; ++line) comments += "#\n";
    // Detection gives up before it has passed 100 comment lines, so the same header is no longer
    // found behind them.
    write_file("late", comments + header);
    EXPECT_EQ(detect_file_type("late"), FileType::unknown);
}

}  // namespace
}  // namespace vintara::test

#include <gtest/gtest.h>

#include "base/appended_runs.h"

#include <algorithm>
#include <utility>

namespace vintara::test {
namespace {

std::string header(long seed) {
    return "#   " + std::string(12 - std::to_string(seed).size(), ' ') + std::to_string(seed) +
           "   -filetype Emtoran.out \n#\n#\tIt is noon\n#";
}

// Lines with a marked place, so that each part's lines can be checked against the whole file.
TEST(AppendedRuns, EachRunBeginsAtItsHeaderAndAKilledOneLosesTheTokenThatWasCut) {
    const std::string by_hand = "-trait 1\n-s 1 2 -e\n";
    const std::string whole_run = header(7) + "\n-s 1 2\n-e\n";
    const std::string killed = header(8) + "\n-s 1 2 0.12";
    const InputFile file{"f", by_hand + whole_run + killed + header(9) + "\n-s here"};

    const std::vector<RunPart> runs = split_into_runs(file);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].file.text, by_hand);
    EXPECT_EQ(runs[1].file.text, whole_run);
    EXPECT_EQ(runs[2].file.text, killed);
    EXPECT_EQ(runs[3].file.text, header(9) + "\n-s here");
    EXPECT_EQ(runs[3].begin, file.text.find(header(9)));
    std::vector<std::string> whole_tokens;
    for (RunPart run : runs) {
        leave_out_cut_token(run);
        whole_tokens.push_back(run.file.text);
    }
    EXPECT_EQ(whole_tokens, (std::vector<std::string>{by_hand, whole_run, header(8) + "\n-s 1 2 ",
                                                      header(9) + "\n-s here"}));

    InputFile last = runs[3].file;
    last.position = last.text.find("here");
    read_token(last);
    EXPECT_EQ(location(last), "f, line 17");
}

TEST(AppendedRuns, AFileWithoutHeadersIsOneRunAndOneThatBeginsWithOneHasNoOtherBefore) {
    for (const std::string& text : {std::string("-t 1\n-s -e\n"), header(1) + "\n-s -e\n"}) {
        const std::vector<RunPart> runs = split_into_runs(InputFile{"f", text});
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].file.text, text);
        EXPECT_EQ(runs[0].whole_tokens, text.size());
    }
    EXPECT_EQ(split_into_runs(InputFile{"f", "a -filetypes b"}).size(), 1u);
}

// Lines are counted once for a file, so that the notices of many runs' sections cost one pass. The
// count must follow the text: in a copy, in a part whose cut token was left out, in another text.
TEST(AppendedRuns, ATokenIsOnTheLineThatCountingFromTheStartGives) {
    std::string text;
    for (long seed = 1; seed <= 30; ++seed) text += header(seed) + "\n-s 1 2\n\n-e\n";
    InputFile file{"f", text + header(31) + "\n-s 1 2 0.1"};
    const auto expect_counted_lines = [](InputFile in) {
        while (const auto token = read_token(in)) {
            const auto counted = std::count(std::as_const(in.text).data(), token->data(), '\n');
            ASSERT_EQ(line_number(in, *token), in.lines_before + counted + 1) << *token;
        }
    };
    expect_counted_lines(file);
    for (RunPart run : split_into_runs(file)) {
        expect_counted_lines(run.file);
        leave_out_cut_token(run);
        expect_counted_lines(run.file);
    }
    file.text = "\n\n" + file.text;
    expect_counted_lines(file);
}

}  // namespace
}  // namespace vintara::test

/*
 * Checks reading, replacing and appending on real files in a scratch folder. Replacement is
 * watched through its draft: the old text must stay until close_file, and a count of the folder's
 * entries shows that no draft is left behind. The tests that change user or mount something do so
 * in a child process, because the test process itself must keep its identity and its view of the
 * files. They need root and are skipped without it.
 */
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"

#include "base/input_file.h"
#include "base/output_file.h"

namespace vintara::test {
namespace {

namespace fs = std::filesystem;

using Files = InScratchFolder;

long files_here() {
    return std::distance(fs::directory_iterator("."), fs::directory_iterator());
}

// A byte-order mark before the first line is no part of it.
TEST_F(Files, LinesAndTokensAreHeldWholeWhateverEndsThem) {
    const std::string byte_order_mark = "\xEF\xBB\xBF", long_word(5000, 'x');
    write_file("text", byte_order_mark + "a " + long_word + "\r\n\nlast");
    InputFile file = open_input("text");
    EXPECT_EQ(read_text_line(file), "a " + long_word);
    EXPECT_EQ(read_text_line(file), "");
    EXPECT_EQ(read_text_line(file), "last");
    EXPECT_FALSE(read_text_line(file));

    // The same text is now read as tokens. Going back to 0 must not bring the byte-order mark into
    // the first token.
    file.position = 0;
    EXPECT_EQ(read_token(file), "a");
    EXPECT_FALSE(token_ended_line(file));
    EXPECT_EQ(read_token(file), long_word);
    EXPECT_TRUE(token_ended_line(file));
    EXPECT_EQ(location(file), "text, line 1");
    EXPECT_EQ(read_token(file), "last");
    // The empty second line counts, although it holds no token.
    EXPECT_EQ(location(file), "text, line 3");
    EXPECT_FALSE(read_token(file));
}

TEST_F(Files, AFileIsReplacedOnlyWhenItsSuccessorIsComplete) {
    write_file("results", "old");
    // Rights for the owner alone differ from what a usual umask gives a new file, so equal rights
    // show that they were carried over.
    fs::permissions("results", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("results", "link");
    {
        // This file goes out of scope at the end of the block without close_file, which must
        // discard the draft.
        OutputFile abandoned = create_output("results");
        print(abandoned, "half");
        // The flush brings the text to disk, so the next check shows that it did not go into the
        // old file.
        flush_file(abandoned);
        EXPECT_EQ(read_file("results"), "old");
        EXPECT_EQ(fs::status("results.draft1").permissions(), fs::status("results").permissions());
    }
    EXPECT_EQ(read_file("results"), "old");

    // Writing through the link must replace the file it points to and leave the link a link.
    OutputFile file = create_output("link");
    print(file, "new");
    close_file(file);
    EXPECT_EQ(read_file("results"), "new");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(fs::status("results").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files_here(), 2);
}

// Plain numbers suffice for chown and setuid; no such accounts need to exist.
constexpr uid_t owner = 4001;
constexpr uid_t colleague = 4002;
constexpr gid_t team = 4003;

// For a child process of root.
void replace_as(uid_t user, const std::string& name) {
    // The user must change last, since the groups can be set only while the process is still root.
    // The team is just a supplementary group here, so a new file does not get it by itself.
    if (setgroups(1, &team) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(2);
    // If a temporary file is left in this folder, the test finds it there.
    setenv("TMPDIR", "spare", 1);
    replace_file(name, "new");
    // Leaves without the exit handlers and destructors that belong to the parent test.
    _exit(0);
}

TEST_F(Files, AReplacedFileStaysTheTeamsInAnyFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as other users";
    // The expected owner tells the two ways apart. In the shared folder the colleague can put a
    // new file in place and so owns it. In the read-only folder no draft can be made, and in the
    // sticky one another user's file cannot be renamed over, so the old file and its owner stay.
    // Root can hand a new file back to the owner.
    const struct {
        const char* folder;
        mode_t mode;
        uid_t writer, new_owner;
    } cases[] = {{"shared", 0777, colleague, colleague},
                 {"by root", 0755, 0, owner},
                 {"read-only", 0555, colleague, owner},
                 {"sticky", 01775, colleague, owner}};
    fs::create_directory("spare");
    for (const char* folder : {".", "spare"}) fs::permissions(folder, fs::perms::all);

    for (const auto& [folder, mode, writer, new_owner] : cases) {
        SCOPED_TRACE(folder);
        const std::string name = std::string(folder) + "/results";
        fs::create_directory(folder);
        write_file(name, "the old text");
        // The single bar makes both calls run, and a failure of either gives a value other than 0.
        ASSERT_EQ(chown(name.c_str(), owner, team) | chown(folder, owner, team), 0);
        ASSERT_EQ(chmod(name.c_str(), 0660) | chmod(folder, mode), 0);
        EXPECT_EXIT(replace_as(writer, name), testing::ExitedWithCode(0), "");

        struct stat now {};
        stat(name.c_str(), &now);
        EXPECT_EQ(read_file(name), "new");
        EXPECT_EQ(std::tuple(now.st_uid, now.st_gid, now.st_mode & 0777),
                  std::tuple(new_owner, team, 0660u));
        EXPECT_TRUE(fs::is_empty("spare") && !fs::exists(name + ".draft1"));
    }
}

// A file that is mounted over another, as a container gets its files, cannot be renamed over.
TEST_F(Files, AMountedFileGetsItsTextCopiedIn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can mount";
    write_file("mounted", "the old text");
    write_file("results", "hidden");
    const pid_t child = fork();
    if (child == 0) {
        // The mount lives in a namespace of its own, and ends with the child.
        const bool is_mounted = unshare(CLONE_NEWNS) == 0 &&
                                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                mount("mounted", "results", nullptr, MS_BIND, nullptr) == 0;
        // Code 3 is kept for a refused mount, which the parent turns into a skip; code 1 stands
        // for a failed replacement.
        if (!is_mounted) _exit(3);
        try {
            replace_file("results", "new");
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "mounts are not allowed";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file("mounted"), "new");
    // The mount never existed for the parent, so it still sees the file that was covered in the
    // child.
    EXPECT_EQ(read_file("results"), "hidden");
    EXPECT_EQ(files_here(), 2);
}

TEST_F(Files, AResultThatCannotBeWrittenIsAFailureButTheLogIsNot) {
    fs::create_directory("folder");
    // The three fail differently: a missing parent folder, a folder in place of the file, and a
    // device that can be opened but refuses what is written.
    for (const std::string name : {"absent/results", "folder", "/dev/full"}) {
        for (const auto open : {create_output, append_output}) {
            const auto write = [&](Duty duty) {
                OutputFile file = open(name, duty);
                print(file, "text");
                close_file(file);
            };
            EXPECT_TRUE(
                contains(failure_of([&] { write(Duty::result); }), name + ": cannot be written"));
            EXPECT_EQ(failure_of([&] { write(Duty::side_file); }), "no failure");
        }
    }
    EXPECT_TRUE(contains(failure_of([] { open_input("folder"); }), "folder: cannot be read"));
}

TEST_F(Files, TheWorkingDirectoryKeepsItsBackslashUntilAFileIsOpened) {
    fs::create_directory("out");
    EXPECT_EQ(prepend_directory("out", "a.log"), "out\\a.log");
    EXPECT_EQ(prepend_directory("out", "/data/a.map"), "/data/a.map");
    EXPECT_EQ(prepend_directory("out", "-"), "-");
    EXPECT_EQ(strip_directory("top\\out\\a.log"), "a.log");
    // Here the backslash must act as a separator, so the entry lands inside the folder.
    append_text_to_file("out\\a.log", "entry");
    EXPECT_EQ(read_file("out/a.log"), "entry");
}

}  // namespace
}  // namespace vintara::test

// Child programs: started directly, signals as the calculator needs them
// while it waits, nothing of ours leaking into the child.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/process/children.h"
#include "platform/process/signals.h"
#include "support/files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("pennywit-children-" + std::to_string(getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

ChildOutcome runSh(const std::string& script) { return runChild({"/bin/sh", "-c", script}); }

TEST(Children, RunsDirectlyAndReportsHowTheChildEnded) {
    auto r = runSh("exit 7");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 7);

    // No shell in between: the argument reaches the program untouched.
    TempDir dir;
    const auto out = dir.path / "arg.txt";
    r = runChild({"/bin/sh", "-c", "printf '%s' \"$0\" > " + out.string(), "L3; rm -rf x"});
    ASSERT_TRUE(r.started);
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "L3; rm -rf x");
}

TEST(Children, ProgramThatCannotStartIsReportedNotRun) {
    TempDir dir;
    auto r = runChild({(dir.path / "absent").string()});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);
    // No search of PATH: a bare name is not looked for anywhere.
    r = runChild({"sh", "-c", "exit 0"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(runChild({}).started);
}

TEST(Children, InterruptIgnoredHereWhileWaitingAndDefaultInTheChild) {
    // The child interrupts us; a default disposition here would end the test.
    struct sigaction before{}, now{};
    sigaction(SIGINT, nullptr, &before);
    auto r = runSh("kill -INT $PPID; kill -QUIT $PPID; exit 0");
    ASSERT_TRUE(r.started);
    EXPECT_EQ(WEXITSTATUS(r.status), 0);

    // Afterwards our own dispositions are back.
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler);

    // In the child an interrupt has its default effect even though we
    // ignored it (and SIGPIPE too) while it ran.
    signal(SIGPIPE, SIG_IGN);
    r = runSh("kill -INT $$; exit 0");
    signal(SIGPIPE, SIG_DFL);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGINT);
}

TEST(Children, OurOpenFilesDoNotReachTheChild) {
    TempDir dir;
    const int fd = open((dir.path / "data.MNY").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 3);
    auto r = runSh("test -e /proc/self/fd/" + std::to_string(fd) + " && exit 1; exit 0");
    close(fd);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
}

// Waiting on a stopped child would wait for good: it is ended instead.
TEST(Children, AChildThatStopsIsEndedNotWaitedFor) {
    auto r = runSh("kill -STOP $$; exit 0");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGHUP);
    // One that ignores the hang-up is killed after the grace.
    r = runSh("trap '' HUP; kill -STOP $$; exec sleep 5");
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGKILL);
}

// A termination request ends the child at once instead of waiting for it.
// In a process of its own: the request stays recorded for good.
TEST(ChildrenDeathTest, ATerminationRequestEndsTheChild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            installTerminationHandlers();
            if (fork() == 0) {
                usleep(200 * 1000);
                kill(getppid(), SIGTERM);
                _exit(0);
            }
            const auto start = std::chrono::steady_clock::now();
            const auto r = runChild({"/bin/sleep", "30"});
            const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(5);
            const bool hungUp = r.started && WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGHUP;
            std::exit(quick && hungUp && terminationSignal() == SIGTERM ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

using test::slurp;

TEST(InterpreterSession, PosixShellsGetAPrivateEnvFileThatGoesAfterwards) {
    TempDir dir;
    const char* saved = std::getenv("ENV");
    const std::string keep = saved ? saved : "";
    for (const char* userEnv : {static_cast<const char*>(nullptr), "/home/someone/.shrc"}) {
        SCOPED_TRACE(userEnv ? userEnv : "(no ENV)");
        if (userEnv) setenv("ENV", userEnv, 1);
        else unsetenv("ENV");
        fs::path file;
        {
            InterpreterSession s({"/bin/dash"});
            EXPECT_EQ(s.argv(), std::vector<std::string>{"/bin/dash"});
            ASSERT_NE(std::getenv("ENV"), nullptr);
            file = std::getenv("ENV");
            ASSERT_TRUE(fs::is_regular_file(file));
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
            const std::string text = slurp(file);
            EXPECT_NE(text.find("EXIT() { exit \"$@\"; }"), std::string::npos) << text;
            EXPECT_NE(text.find("eXiT() { exit \"$@\"; }"), std::string::npos) << text;
            EXPECT_EQ(text.find("exit() {"), std::string::npos) << text;
            if (userEnv) EXPECT_NE(text.find("ENV='/home/someone/.shrc'; export ENV"), std::string::npos) << text;
            else EXPECT_NE(text.find("unset ENV"), std::string::npos) << text;
        }
        EXPECT_FALSE(fs::exists(file));
        if (userEnv) EXPECT_STREQ(std::getenv("ENV"), userEnv);
        else EXPECT_EQ(std::getenv("ENV"), nullptr);
    }
    if (saved) setenv("ENV", keep.c_str(), 1);
    else unsetenv("ENV");
}

TEST(InterpreterSession, BashReadsTheUsersBashrcThenGetsExitAndOthersRunAsTheyAre) {
    fs::path file;
    {
        InterpreterSession s({"/bin/bash"});
        ASSERT_EQ(s.argv().size(), 3u);
        EXPECT_EQ(s.argv()[1], "--rcfile");
        file = s.argv()[2];
        const std::string text = slurp(file);
        EXPECT_LT(text.find(". ~/.bashrc"), text.find("EXIT()")) << text;
    }
    EXPECT_FALSE(fs::exists(file));

    // EXIT really leaves, with its status, in the shells themselves.
    for (const char* sh : {"/bin/sh", "/bin/dash", "/bin/bash"}) {
        if (!isExecutable(sh)) continue;
        SCOPED_TRACE(sh);
        InterpreterSession s({sh});
        auto argv = s.argv();
        if (std::string(sh) == "/bin/bash") {
            // Not interactive here, so read the file as bash would.
            argv = {sh, "-c", ". \"$0\"; Exit 4", s.argv()[2]};
        } else {
            argv.insert(argv.end(), {"-c", ". \"$ENV\"; Exit 4"});
        }
        auto r = runChild(argv);
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), 4);
    }

    InterpreterSession other({"/usr/bin/zsh"});
    EXPECT_EQ(other.argv(), std::vector<std::string>{"/usr/bin/zsh"});
}

// The start-up file has no name in any folder (TMPDIR may be one another
// user writes in, who could rename his own file over it): a sealed file in
// memory that the shell inherits. Interactive bash and sh read it, EXIT
// leaves them, and the commands typed there do not get its descriptor.
TEST(InterpreterSession, TheStartUpFileCannotBeSwapped) {
    TempDir shared;
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string keepTmp = savedTmp ? savedTmp : "";
    setenv("TMPDIR", shared.path.c_str(), 1);
    for (const char* sh : {"/bin/bash", "/bin/sh"}) {
        if (!isExecutable(sh)) continue;
        SCOPED_TRACE(sh);
        InterpreterSession s({sh});
        const std::string file = std::string(sh) == "/bin/bash" ? s.argv()[2] : std::getenv("ENV");
        EXPECT_EQ(file.rfind("/dev/fd/", 0), 0u) << file;
        EXPECT_TRUE(fs::is_empty(shared.path));
        EXPECT_LT(open(file.c_str(), O_WRONLY | O_TRUNC), 0);  // sealed: nothing can change it
        EXPECT_EQ(errno, EPERM);
        // Interactive, reading the typed lines from a here-document.
        const std::string fd = file.substr(8);
        std::vector<std::string> argv = {"/bin/sh", "-c",
                                         "exec \"$@\" -i 2>/dev/null <<'E'\n"
                                         "[ -e /proc/$$/fd/" + fd + " ] && Exit 7\nExit 5\nE\n",
                                         "sh"};
        argv.insert(argv.end(), s.argv().begin(), s.argv().end());
        const auto r = runChild(argv);
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), 5);
    }
    if (savedTmp) setenv("TMPDIR", keepTmp.c_str(), 1);
    else unsetenv("TMPDIR");
}

TEST(Children, InterpreterIsAnAbsoluteExecutableShellElseBinSh) {
    TempDir dir;
    const auto mine = dir.path / "myshell";
    std::ofstream(mine) << "#!/bin/sh\n";
    fs::permissions(mine, fs::perms::owner_all);
    const auto plain = dir.path / "plain";
    std::ofstream(plain) << "x";
    const auto absent = dir.path / "absent";

    const char* saved = std::getenv("SHELL");
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* value;  // nullptr: unset
        std::string want;
    };
    const std::vector<Case> cases = {
        {mine.c_str(), mine.string()},
        {nullptr, "/bin/sh"},
        {"", "/bin/sh"},
        {"myshell", "/bin/sh"},  // relative: would be found in the current directory
        {plain.c_str(), "/bin/sh"},
        {absent.c_str(), "/bin/sh"},
    };
    Launcher l;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) setenv("SHELL", c.value, 1);
        else unsetenv("SHELL");
        EXPECT_EQ(l.commandInterpreter(), std::vector<std::string>{c.want});
    }
    if (saved) setenv("SHELL", keep.c_str(), 1);
    else unsetenv("SHELL");

    l.setCommandInterpreter({"/bin/true"});
    EXPECT_EQ(l.commandInterpreter(), std::vector<std::string>{"/bin/true"});
    l.reset();
    EXPECT_NE(l.commandInterpreter(), std::vector<std::string>{"/bin/true"});
}

// The viewer beside the program (the build folder), else where an
// installation puts it relative to the program; nothing else is looked at.
TEST(Children, HelpViewerBesideTheProgramElseInItsInstalledFolder) {
    TempDir t;
    // The installed folder as the build configures it (../libexec/pennywit).
    const fs::path bin = t.path / "bin", lib = (bin / PENNYWIT_VIEWER_FROM_BIN).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(lib);
    auto make = [](const fs::path& p, fs::perms mode) {
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, mode);
    };
    const fs::path program = bin / "pennywit";
    const auto exec = fs::perms::owner_all;
    const auto plain = fs::perms::owner_read | fs::perms::owner_write;
    struct Case {
        const char* name;
        fs::perms beside, installed;  // none: absent
        fs::path want;
    };
    const std::vector<Case> cases = {
        {"only installed", fs::perms::none, exec, lib / "TOPICVUE"},
        {"both: beside wins", exec, exec, bin / "TOPICVUE"},
        {"beside not executable", plain, exec, lib / "TOPICVUE"},
        {"neither: the path beside, for the message", fs::perms::none, plain, bin / "TOPICVUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(bin / "TOPICVUE");
        fs::remove(lib / "TOPICVUE");
        if (c.beside != fs::perms::none) make(bin / "TOPICVUE", c.beside);
        if (c.installed != fs::perms::none) make(lib / "TOPICVUE", c.installed);
        EXPECT_EQ(findHelpViewer(program), c.want);
    }
}

}  // namespace
}  // namespace pw

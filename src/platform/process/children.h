#pragma once
// Child programs: the help viewer and the interactive command interpreter.
// They are started directly (no shell in between) on the terminal as it is;
// the caller hands the terminal over before and takes it back after.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pw {

// How a child ended, or why it could not be started.
struct ChildOutcome {
    bool started = false;
    int error = 0;   // errno of the failed start
    int status = 0;  // wait status once it has ended
};

// Runs argv[0] (a path; no search of PATH) with the given arguments and
// waits for it. Meanwhile SIGINT and SIGQUIT are ignored here, so a Ctrl-C
// meant for the child does not end the calculator; the child starts with
// every signal at its default, nothing blocked and no descriptor but 0-2
// (and the start-up file of an InterpreterSession alive meanwhile).
// Afterwards the terminal's foreground group is ours again, whatever the
// child did with it.
ChildOutcome runChild(const std::vector<std::string>& argv);

// Readies an interactive command interpreter so that EXIT, in any mix of
// cases, leaves it as exit does: a POSIX shell (sh, dash, ksh ...) through
// ENV, bash through --rcfile with a file that first reads the user's own
// ~/.bashrc. The start-up file is a sealed file in memory that the
// interpreter inherits as /dev/fd/N (runChild hands it over): no folder
// holds it, so nobody can put another file in its place. It is gone, and
// ENV is as before, when the session ends; no file of the user's is
// touched. Other interpreters run as they are.
class InterpreterSession {
public:
    explicit InterpreterSession(std::vector<std::string> interpreter);
    ~InterpreterSession();
    InterpreterSession(const InterpreterSession&) = delete;
    InterpreterSession& operator=(const InterpreterSession&) = delete;

    // What to run.
    const std::vector<std::string>& argv() const { return argv_; }

private:
    std::vector<std::string> argv_;
    int fd_ = -1;
    std::filesystem::path file_;
    bool envSet_ = false;
    std::optional<std::string> savedEnv_;
};

// Where the program's private scratch files go: TMPDIR when it names an
// absolute path to a folder this process may write in, else /tmp.
std::string temporaryDirectory();

// True for a regular file this process may execute.
bool isExecutable(const std::filesystem::path& p);

// The help viewer of the calculator at `program` (its own executable path):
// TOPICVUE beside it, as in the build folder, else in the folder an
// installation puts it in, relative to the program ("../libexec/pennywit" from
// "bin"). Never looked for through PATH or in the current directory. When
// neither is there, the path beside the program, for the message.
std::filesystem::path findHelpViewer(const std::filesystem::path& program);
// The same search for another program of the calculator's (pennywit-pdf).
std::filesystem::path findCompanion(const std::filesystem::path& program, const std::string& name);
// Where that search looks, in its order: beside the program, then the
// installation's folder.
std::vector<std::filesystem::path> companionPlaces(const std::filesystem::path& program, const std::string& name);
// findCompanion for the running executable (the real file, whatever link it
// was started through); empty when that cannot be read.
std::filesystem::path ownCompanion(const std::string& name);

// Where the outside programs are and how they are run. The program hands
// its routines one with the defaults; tests set their own.
class Launcher {
public:
    using Runner = std::function<ChildOutcome(const std::vector<std::string>&)>;

    // findHelpViewer for the running executable, unless set.
    std::filesystem::path helpViewer() const;
    void setHelpViewer(std::filesystem::path p) { viewer_ = std::move(p); }
    // Where helpViewer looks, for a message that it is missing.
    std::vector<std::filesystem::path> helpViewerPlaces() const;

    // An absolute, executable $SHELL, else /bin/sh, unless set.
    std::vector<std::string> commandInterpreter() const;
    void setCommandInterpreter(std::vector<std::string> argv) { shell_ = std::move(argv); }

    // runChild unless replaced.
    ChildOutcome run(const std::vector<std::string>& argv) const;
    void setRunner(Runner r) { runner_ = std::move(r); }

    // Back to the defaults.
    void reset() { *this = Launcher{}; }

private:
    std::filesystem::path viewer_;
    std::vector<std::string> shell_;
    Runner runner_;
};

}  // namespace pw

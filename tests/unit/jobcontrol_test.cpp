// Job control: a stop is taken only where a shell can continue the
// program; elsewhere (an orphaned process group, SIGTSTP ignored) Ctrl-Z
// must change nothing, since the system would throw the stop away.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <gtest/gtest.h>

#include "platform/process/signals.h"

namespace pw {
namespace {

// What `check` says in a child process placed by `place`, as its status.
int inChild(const std::function<void()>& place, const std::function<bool()>& check) {
    const pid_t pid = fork();
    if (pid == 0) {
        place();
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(JobControl, AStopIsTakenOnlyWhereAShellCanContinueUs) {
    auto stoppable = [] {
        installJobControlHandlers();
        return jobControl() && canStop();
    };
    // A job of its own, its parent (the test, a shell) in another group of
    // the session: stoppable.
    EXPECT_EQ(inChild([] { setpgid(0, 0); }, stoppable), 0);
    // A session of its own: the group is orphaned, nobody could continue it.
    EXPECT_EQ(inChild([] { setsid(); }, stoppable), 1);
    // A member whose parent is in the group still counts for the group:
    // found among the processes of the group.
    EXPECT_EQ(inChild(
                  [] {
                      setpgid(0, 0);
                      if (const pid_t grandchild = fork(); grandchild > 0) {
                          int status = 0;
                          waitpid(grandchild, &status, 0);
                          _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
                      }
                  },
                  stoppable),
              0);
    // SIGTSTP ignored when the program starts: it stays ignored.
    EXPECT_EQ(inChild(
                  [] {
                      setpgid(0, 0);
                      signal(SIGTSTP, SIG_IGN);
                  },
                  [] {
                      installJobControlHandlers();
                      struct sigaction now{};
                      sigaction(SIGTSTP, nullptr, &now);
                      return !jobControl() && !canStop() && now.sa_handler == SIG_IGN;
                  }),
              0);
}

// A request and a continue are each taken once, and wake a blocking wait.
TEST(JobControl, RequestsAreRecordedAndWakeTheWait) {
    EXPECT_EQ(inChild([] { setpgid(0, 0); },
                      [] {
                          installJobControlHandlers();
                          drainWakeups();
                          kill(getpid(), SIGTSTP);
                          char c;
                          const bool woke = read(terminationFd(), &c, 1) == 1;
                          const bool once = takeStopRequest() && !takeStopRequest();
                          kill(getpid(), SIGCONT);
                          const bool continued = takeContinued() && !takeContinued();
                          // Stopped and continued for real: back here afterwards.
                          if (fork() == 0) {
                              usleep(100 * 1000);
                              kill(getppid(), SIGCONT);
                              _exit(0);
                          }
                          stopNow();
                          return woke && once && continued && takeContinued();
                      }),
              0);
}

}  // namespace
}  // namespace pw

#include "platform/printing/pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/process/signals.h"

namespace pw {

namespace {

// A file in memory for the writer's output, read back from its start.
int memoryFile(const char* name) {
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("PDF writer: ") + std::strerror(errno));
    return fd;
}

std::string readAll(int fd) {
    std::string out;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        at += n;
    }
    return out;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::string renderPdf(const PrintedPages& pages, Paper paper, const std::string& writer) {
    const std::string input = encodePages(pages);
    Fd out{memoryFile("pdf")}, err{memoryFile("pdf-errors")};
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error(std::string("PDF writer: ") + std::strerror(errno));
    Fd inRead{in[0]}, inWrite{in[1]};
    // Started as the printer starts a command: its input, output and
    // errors ours to give, SIGPIPE at its default, nothing blocked.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, inRead.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
    spawnWithDefaultSignals(attr);
    std::string paperArg = paper == Paper::A4 ? "--paper=a4" : "--paper=letter";
    std::string program = writer;
    char* argv[] = {program.data(), paperArg.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("PDF writer " + writer + ": " + std::strerror(rc));
    close(inRead.fd);
    inRead.fd = -1;
    // The writer reads everything before it writes; a writer that dies
    // early makes the write fail (SIGPIPE ignored), and its status says why.
    ignoreBrokenPipes();
    for (size_t done = 0; done < input.size();) {
        const ssize_t n = write(inWrite.fd, input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(inWrite.fd);
    inWrite.fd = -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::string pdf = readAll(out.fd);
        if (pdf.compare(0, 5, "%PDF-") == 0) return pdf;
        throw std::runtime_error("PDF writer " + writer + " wrote no document");
    }
    std::string why = readAll(err.fd);
    if (auto nl = why.find('\n'); nl != std::string::npos) why.resize(nl);
    if (why.empty())
        why = WIFSIGNALED(status) ? std::string("killed by signal ") + strsignal(WTERMSIG(status))
                                  : "exit status " + std::to_string(WEXITSTATUS(status));
    throw std::runtime_error("PDF writer " + writer + ": " + why);
}

}  // namespace pw

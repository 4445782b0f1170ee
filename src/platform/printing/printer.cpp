#include "platform/printing/printer.h"
#include "platform/printing/command.h"

#include "platform/process/children.h"
#include "platform/fault.h"
#include "platform/files/files.h"
#include "platform/files/replace_file.h"
#include "platform/process/signals.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace pw {

namespace {

bool isPipe(const std::string& target) { return !target.empty() && target[0] == '|'; }

bool deviceFull(int e) { return e == ENOSPC || e == EDQUOT; }

std::string statusText(int status) {
    if (WIFEXITED(status)) return "command exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("command killed by signal ") + strsignal(WTERMSIG(status));
    return "command failed";
}

}  // namespace

Printer::Printer(std::string target)
    : target_(std::move(target)), errors_(std::make_unique<ErrorOutput>()), kind_(kindOf(target_)) {}

Printer::~Printer() {
    discard();
    if (records_ >= 0) ::close(records_);
    if (kept_ >= 0) ::close(kept_);
}

Printer::Kind Printer::kindOf(std::string_view target) {
    if (isPipe(std::string(target))) return Kind::Command;
    auto endsWith = [&](std::string_view ext) {
        if (target.size() <= ext.size()) return false;
        for (size_t i = 0; i < ext.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(target[target.size() - ext.size() + i])) != ext[i]) return false;
        return true;
    };
    if (endsWith(".pdf")) return Kind::Pdf;
    if (endsWith(".xlsx")) return Kind::Workbook;
    if (endsWith(".csv")) return Kind::Csv;
    return Kind::File;
}

void Printer::setTarget(std::string target) {
    discard();
    target_ = std::move(target);
    kind_ = kindOf(target_);
    // A new document.
    if (records_ >= 0) ::close(records_);
    if (kept_ >= 0) ::close(kept_);
    records_ = kept_ = -1;
    recordsDir_.clear();
    recordsSize_ = keptSize_ = 0;
    csvFiles_ = 0;
}

namespace {

// The run's records: a file without a name in `dir`, gone with the process
// however it ends.
int recordsFile(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT)) return fd;
    std::string name = dir + "/pennywit-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

// One field of a CSV row: quoted when it holds a comma, a quote or a line end.
// A text that a spreadsheet would take for a formula (=, +, -, @, a tab or a
// return first: a serial number from a file) starts with an apostrophe, so
// it stays text; numbers are as the report shows them.
void csvField(std::string& out, std::string_view text, bool number) {
    std::string utf8 = doc::toUtf8(text);
    if (!number && !utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos)
        utf8.insert(0, 1, '\'');
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string csvTable(const doc::Document& d) {
    std::string out;
    auto row = [&out](const auto& fields, auto cell) {
        bool first = true;
        for (const auto& f : fields) {
            if (!first) out += ',';
            first = false;
            const doc::Cell c = cell(f);
            csvField(out, c.text, c.number);
        }
        out += "\r\n";
    };
    for (const doc::Report& r : d.reports) {
        row(r.heads, [](const std::string& h) { return doc::Cell{false, h, {}}; });
        for (const auto& cells : r.rows) row(cells, [](const doc::Cell& c) { return c; });
    }
    return out;
}

namespace {

// Writes all of `bytes` at `at`; 0 or the errno of the failure.
int writeAllAt(int fd, std::string_view bytes, off_t at) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

// A document that cannot be written is a printer that cannot be reached;
// the reason stands on the printer-error screen, as a command's does.
void Printer::docFailure(const std::string& target, int e, const std::string& why) {
    // The file by its name alone, so the reason fits on the line.
    std::string said = why;
    if (said.rfind(target, 0) == 0) {
        const size_t slash = target.find_last_of('/');
        said.replace(0, target.size(), slash == std::string::npos ? target : target.substr(slash + 1));
    }
    complaint_ = firstLine(said);
    throw PlatformError(deviceFull(e) ? Fault::OutOfPaper : Fault::DeviceFault, target + ": " + why);
}

std::string Printer::csvName(int k) const {
    if (k == 0) return target_;
    const std::string number = "-" + std::to_string(k + 1);
    return target_.substr(0, target_.size() - 4) + number + target_.substr(target_.size() - 4);
}

std::string Printer::summary() const {
    if (printed_ == 0) return {};
    std::string where;
    if (kind_ == Kind::Command) where = "through the command " + target_.substr(1);
    else if (kind_ == Kind::Csv && csvFiles_ > 1)
        where = "to " + target_ + (csvFiles_ == 2 ? " and " : " to ") + csvName(csvFiles_ - 1);
    else where = "to " + target_;
    return std::to_string(printed_) + (printed_ == 1 ? " report printed " : " reports printed ") + where;
}

void Printer::openDocJob() {
    complaint_.clear();
    // The temporary file is made now, so a path that cannot be written
    // fails at the first line, as a text file does.
    const std::string name = kind_ == Kind::Csv ? csvName(csvFiles_) : target_;
    try {
        docJob_ = std::make_unique<FileReplacement>(name);
    } catch (const FileReplacement::Error& e) {
        docFailure(name, e.error(), e.what());
    } catch (const std::exception& e) {
        docFailure(name, 0, e.what());
    }
    job_.clear();
}

void Printer::storeRecords() {
    // A temporary folder that cannot take them (missing, not ours to
    // write, full) gives way to /tmp, with the records so far copied over.
    for (;;) {
        const std::string dir = recordsDir_.empty() ? temporaryDirectory() : recordsDir_;
        int e = 0;
        if (records_ < 0) {
            records_ = recordsFile(dir);
            if (records_ < 0) e = errno;
            else recordsDir_ = dir;
        }
        // A job that failed earlier may have left part of its records: the
        // records of the finished jobs end at recordsSize_.
        if (e == 0 && ::ftruncate(records_, recordsSize_) != 0) e = errno;
        if (e == 0) e = writeAllAt(records_, job_.bytes(), recordsSize_);
        if (e == 0) return;
        const bool moved = dir != "/tmp" && [&] {
            const int fd = recordsFile("/tmp");
            if (fd < 0) return false;
            std::string earlier(static_cast<size_t>(recordsSize_), '\0');
            const bool copied = records_ < 0 || recordsSize_ == 0 ||
                                (::pread(records_, earlier.data(), earlier.size(), 0) == recordsSize_ &&
                                 writeAllAt(fd, earlier, 0) == 0);
            if (!copied) {
                ::close(fd);
                return false;
            }
            if (records_ >= 0) ::close(records_);
            records_ = fd;
            recordsDir_ = "/tmp";
            return true;
        }();
        if (!moved) docFailure(target_, e, "temporary folder " + dir + ": " + std::strerror(e));
    }
}

void Printer::writeRunDocument(FileReplacement& file) {
    storeRecords();
    // The writer's pages of the run, beside the records; a job that failed
    // earlier may have left part of its pages: those of the finished jobs
    // end at keptSize_.
    auto failed = [this] { docFailure(target_, errno, std::string("pages of the run: ") + std::strerror(errno)); };
    if (kept_ < 0 && (kept_ = recordsFile(recordsDir_)) < 0) failed();
    if (::ftruncate(kept_, keptSize_) != 0) failed();
    const std::string& bytes = job_.bytes();
    writeDocument(records_, kind_ == Kind::Workbook ? DocumentKind::Workbook : DocumentKind::Pdf, paper_,
                  pdfWriter_.empty() ? ownCompanion("pennywit-pdf").string() : pdfWriter_, file, kept_);
    file.commit();
    recordsSize_ += static_cast<off_t>(bytes.size());
    struct stat st {};
    keptSize_ = ::fstat(kept_, &st) == 0 ? st.st_size : 0;  // else drawn again whole next time
}

void Printer::closeDocJob() {
    std::unique_ptr<FileReplacement> file = std::move(docJob_);
    const std::string name = file->target().string();
    // The job is over however this ends: a failed one is printed again whole.
    struct Clear {
        doc::Stream& job;
        ~Clear() { job.clear(); }
    } clear{job_};
    try {
        if (kind_ == Kind::Csv) {
            file->write(csvTable(doc::decode(job_.bytes())));
            file->commit();
            ++csvFiles_;
        } else {
            writeRunDocument(*file);
        }
    } catch (const FileReplacement::Error& e) {
        docFailure(name, e.error(), e.what());
    } catch (const PlatformError&) {
        throw;
    } catch (const std::exception& e) {
        docFailure(name, 0, e.what());
    }
}

void Printer::openJob() {
    complaint_.clear();
    if (document()) return openDocJob();
    if (!isPipe(target_)) {
        // By the data files' rules: no link but those they follow, no FIFO or
        // device, no file of another user in a sticky directory; whatever
        // keeps it from being written is a printer that cannot be reached.
        try {
            fd_ = openUserFileToAppend(target_, target_);
        } catch (const PlatformError& e) {
            throw PlatformError(e.kind() == Fault::DiskFull ? Fault::OutOfPaper : Fault::DeviceFault, e.detail());
        }
        // Where the job starts, for a failed one to be cut back to.
        jobStart_ = ::lseek(fd_, 0, SEEK_END);
        return;
    }

    ignoreBrokenPipes();  // a command that stops reading fails our writes instead
    std::string command = target_.substr(1);
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0)
        throw PlatformError(Fault::DeviceFault, target_ + ": " + std::strerror(errno));
    // A pipe of one page turns writable again only once the command has
    // read all of it, so the wait for the end of a job can sleep on it.
    onePage_ = ::fcntl(p[1], F_SETPIPE_SZ, 1) > 0 && ::fcntl(p[1], F_GETPIPE_SZ) == ::sysconf(_SC_PAGESIZE);
    // What the command says on its error output is kept, so a failure can
    // show why: its first 4 KiB, drained while we wait on the command.
    const int errorsEnd = errors_->open();

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The job is the command's input; its own output would land on the
    // screen, so it goes nowhere unless the command redirects it itself.
    posix_spawn_file_actions_adddup2(&actions, p[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errorsEnd >= 0) posix_spawn_file_actions_adddup2(&actions, errorsEnd, 2);
    else posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Its own process group, so a stalled job can be ended whole.
    posix_spawnattr_setpgroup(&attr, 0);
    spawnWithDefaultSignals(attr, POSIX_SPAWN_SETPGROUP);

    char sh[] = "/bin/sh", dashc[] = "-c";
    char* argv[] = {sh, dashc, command.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(p[0]);
    if (errorsEnd >= 0) ::close(errorsEnd);
    if (rc != 0) {
        ::close(p[1]);
        endJob(true);
        throw PlatformError(Fault::DeviceFault, target_ + ": " + std::strerror(rc));
    }
    fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
    fd_ = p[1];
    child_ = pid;
}

std::string Printer::endJob(bool kill, bool failed) {
    std::string why;
    lineEndOwed_ = false;
    // A failed job leaves nothing of itself in the file: its restart prints
    // it whole, not after a fragment.
    if (failed && fd_ >= 0 && jobStart_ >= 0) (void)::ftruncate(fd_, jobStart_);
    jobStart_ = -1;
    pending_.clear();
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && errno != EINTR && !isPipe(target_)) why = std::strerror(errno);
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        bool reaped = !kill && reapWithin(child_, static_cast<long>(timeout_.count()), status, errors_.get());
        if (!reaped) {
            ::kill(-child_, SIGTERM);
            if (!reapWithin(child_, 1000, status)) {
                ::kill(-child_, SIGKILL);
                while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
            }
            if (!kill) why = "command did not finish";
        } else if (status != 0) {
            why = statusText(status);
        }
        child_ = -1;
    }
    errors_->close();
    if (failed || !why.empty()) complaint_ = firstLine(errors_->kept());
    return why;
}

void Printer::failJob(Fault kind, const std::string& why, bool stalled) {
    endJob(stalled || child_ > 0, true);
    throw PlatformError(kind, target_ + ": " + why);
}

void Printer::put(std::string_view data) {
    if (fd_ < 0) openJob();
    if (lineEndOwed_) {
        lineEndOwed_ = false;
        pending_ += "\r\n";
    }
    pending_ += data;
    if (!buffered_ || pending_.size() >= kBufferBytes) flush();
}

void Printer::flush() {
    if (fd_ < 0 || pending_.empty()) return;
    std::string data;
    data.swap(pending_);
    send(data);
}

void Printer::send(std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd_, data.data(), data.size());
        if (n >= 0) {
            data.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        int e = errno;
        if (e == EINTR) continue;
        if (e == EAGAIN || e == EWOULDBLOCK) {
            // The time a device may refuse data runs from the refusal; a
            // signal meanwhile (a resize) does not start it again.
            auto deadline = Clock::now() + timeout_;
            short r = 0;
            while (r == 0) {
                r = waitOn(fd_, POLLOUT, deadline, errors_.get());
                endIfTerminating();
                if (r == 0 && msLeft(deadline) == 0) failJob(Fault::DeviceTimeout, "not taking data", true);
            }
            if (r & POLLNVAL) failJob(Fault::DeviceFault, std::strerror(errno), false);
            continue;
        }
        if (e == EPIPE) failJob(Fault::DeviceTimeout, "command stopped reading", false);
        failJob(deviceFull(e) ? Fault::OutOfPaper : Fault::DeviceFault, std::strerror(e), false);
    }
}

void Printer::printLine(std::string_view text) {
    if (document()) {
        if (!docJob_) openDocJob();
        // Workbooks and CSV files are made of the values alone.
        if (kind_ == Kind::Pdf) job_.line(text);
        return;
    }
    // In the platform's own encoding, as the screen shows each character:
    // a control byte from a file becomes its glyph, never a command to the
    // terminal or printer that shows the file.
    std::string line = doc::toUtf8(text);
    line += "\r\n";
    put(line);
}

void Printer::eject() {
    if (document()) {
        if (!docJob_) openDocJob();
        if (kind_ == Kind::Pdf) job_.formFeed();
        return;
    }
    // A command gets the line end of a form feed only when more follows:
    // after the last one it would start a page of its own.
    if (isPipe(target_)) {
        put("\f");
        lineEndOwed_ = true;
    } else {
        put("\f\r\n");
    }
    flush();  // a page at a time
}

doc::Stream* Printer::values() {
    // A PDF draws its chart pages from the values.
    if (kind_ != Kind::Workbook && kind_ != Kind::Csv && !(kind_ == Kind::Pdf && charts_)) return nullptr;
    if (!docJob_) openDocJob();
    return &job_;
}

void Printer::endIfTerminating() {
    if (int sig = terminationSignal()) {
        endJob(true);
        throw Terminate{sig};
    }
    followStops();  // Ctrl-Z acts while a command keeps us waiting
}

void Printer::awaitTaken() {
    // What a command has not read when it goes is lost: a command that
    // ends early (head -c 200) has failed, whatever its exit status. The
    // wait sleeps until the pipe is empty (a one-page pipe turns writable
    // then), its reader is gone, a termination signal comes or the command
    // has read nothing for the timeout.
    int left = 0, before = -1;
    auto since = Clock::now();
    while (::ioctl(fd_, FIONREAD, &left) == 0 && left > 0) {
        if (left != before) {
            before = left;
            since = Clock::now();
        }
        int wait = msLeft(since + timeout_);
        if (wait == 0) failJob(Fault::DeviceTimeout, "not taking data", true);
        if (!onePage_) wait = std::min(wait, 20);  // no wake-up when it drains: look again
        auto until = Clock::now() + std::chrono::milliseconds(wait);
        const short r = waitOn(fd_, POLLOUT, until, errors_.get());
        endIfTerminating();
        if ((r & POLLERR) && ::ioctl(fd_, FIONREAD, &left) == 0 && left > 0)
            failJob(Fault::DeviceTimeout, "command ended before taking all the output", false);
    }
}

void Printer::close() {
    if (docJob_) {
        closeDocJob();
        ++printed_;
        return;
    }
    const bool open = fd_ >= 0;
    bool command = child_ > 0;
    flush();
    if (command && fd_ >= 0) awaitTaken();
    std::string why = endJob(false);
    endIfTerminating();
    if (!why.empty()) throw PlatformError(command ? Fault::DeviceTimeout : Fault::DeviceFault, target_ + ": " + why);
    if (open) ++printed_;
}

void Printer::discard() noexcept {
    // An abandoned job keeps the lines it printed, as they would be had
    // each gone out at once; unless the program is ending, which must not
    // wait on a printer.
    if (!pending_.empty() && !terminationSignal()) {
        try {
            flush();
        } catch (...) {
        }
    }
    docJob_.reset();  // removes its temporary file
    job_.clear();
    endJob(false);
}

}  // namespace pw

/*
 * Runs pread, pwrite or write until all bytes have moved, since one call may move fewer than
 * asked. Each function hands its system call as a lambda to one loop, which passes in the count
 * done so far and throws on failure.
 */
#include "pdfwriter/fileio.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pw {

namespace {

// Each call moves `n` bytes or fails; no progress at all is an error too.
template <typename Step>
void whole(size_t size, const char* what, int none, Step step) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so the caller's `none` gives the reason, such as EIO for a
        // read past the end.
        if (n <= 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(n < 0 ? errno : none));
        done += static_cast<size_t>(n);
    }
}

}  // namespace

void readAt(int fd, char* data, size_t size, uint64_t at, const char* what) {
    whole(size, what, EIO, [&](size_t done) { return ::pread(fd, data + done, size - done, static_cast<off_t>(at + done)); });
}

void writeAt(int fd, std::string_view data, uint64_t at, const char* what) {
    whole(data.size(), what, ENOSPC, [&](size_t done) {
        return ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(at + done));
    });
}

void writeOut(int fd, std::string_view data, const char* what) {
    whole(data.size(), what, EIO, [&](size_t done) { return ::write(fd, data.data() + done, data.size() - done); });
}

}  // namespace pw

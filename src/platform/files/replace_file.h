#pragma once
// A user file replaced whole, never rewritten in place: the new content goes
// to a file of its own beside the old one, created so that no other user can
// have planted it, is flushed, renamed over the old one in one step, and the
// directory is flushed. A failure or a crash at any step leaves the old file
// or the new one, complete.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pw {

// Any file given by its path: the PDF printer's document, and the data
// files through FileSystem, which knows their names.
class FileReplacement {
public:
    // The steps in the order they are taken.
    enum class Step { Create, Write, Flush, Rename, FlushDir };
    static const char* stepName(Step step);

    // A step that failed, with the system's errno.
    class Error : public std::runtime_error {
    public:
        Error(Step step, int error, const std::string& what) : std::runtime_error(what), step_(step), error_(error) {}
        Step step() const noexcept { return step_; }
        int error() const noexcept { return error_; }

    private:
        Step step_;
        int error_;
    };

#ifdef PENNYWIT_FAULT_HOOK
    // Only in the tests' build of this room: the one fault-injection point
    // of every replacement, called before each step. A non-zero return
    // makes that step fail with that errno; the hook may also throw, or end
    // the process there.
    using Hook = std::function<int(Step)>;
    static void setHook(Hook hook);
    // As on a file system without nameless files (O_TMPFILE): the named way.
    static void setNamedOnly(bool on);
#endif

    // Creates the new file beside `target` (step Create), so a path that
    // cannot be written fails here, before any content is made. A target
    // that is a directory fails here too. The new file is nameless until the
    // rename where the file system allows (O_TMPFILE), else it is created
    // exclusively under a hidden name nobody can guess; such a file left by
    // a killed process is removed by the next replacement of that target.
    // The new file takes the old one's permissions, group, ACL and extended
    // attributes, never its owner: it is this user's. Where the group cannot
    // be kept, the group gets no rights. A link is replaced, not followed,
    // and passes nothing on. In a sticky directory a file or link of another
    // user's is refused (EACCES), as the kernel's protected rules would.
    explicit FileReplacement(std::filesystem::path target);
    // An uncommitted new file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The whole new content (step Write); may be called more than once.
    void write(std::string_view bytes);
    // Flush, Rename, FlushDir. After a failure before the rename the old
    // file is untouched and the new one is gone.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    // The hidden name the new file has (or gets just before the rename).
    const std::filesystem::path& temporary() const { return temp_; }

    // EACCES when `target` is a file or link another user owns in a sticky
    // directory, which no replacement takes over; else 0.
    static int refusal(const std::filesystem::path& target);
    // The same for the file `target` named when it was looked at (or opened).
    static int refusal(const struct stat& file, const std::filesystem::path& target);

    // True for a hidden name a replacement of `target` may leave behind.
    static bool isLeftoverOf(std::string_view entry, std::string_view target);

private:
    [[noreturn]] void fail(Step step, int error);
    void step(Step s);
    void removeTemporary() noexcept;
    void removeLeftovers() noexcept;
    int createNamed(mode_t createMode);
    void carryOver(const struct stat& old);
    void linkIn();

    std::filesystem::path target_, temp_;
    std::string tempName_;  // temp_'s name in dir_
    int dir_ = -1;          // the target's directory, held open
    int fd_ = -1;
    bool named_ = false;    // temp_ exists on disk
    bool committed_ = false;
};

}  // namespace pw

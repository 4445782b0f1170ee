#pragma once
// A user file replaced whole, never rewritten in place: the new content goes
// to a temporary file beside the old one, is flushed, renamed over it in one
// step, and the directory is flushed. A failure or a crash at any step
// leaves the old file or the new one, complete.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pw {

// Any file given by its path: the PDF printer's document, and the data
// files through FileSystem::replaceFile, which knows their names.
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

    // For tests: called before each step. A non-zero return makes that
    // step fail with that errno; the hook may also end the process there.
    using Hook = std::function<int(Step)>;
    static void setHook(Hook hook);

    // Creates the temporary file beside `target` (step Create), so a path
    // that cannot be written fails here, before any content is made. A
    // target that is a directory fails here too. The temporary file has
    // one hidden name per target, so one left by a killed process is taken
    // over by the next replacement. `hook`, when given, stands in for the
    // static one.
    explicit FileReplacement(std::filesystem::path target, Hook hook = {});
    // An uncommitted temporary file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The whole new content (step Write); may be called more than once.
    void write(std::string_view bytes);
    // The temporary file's descriptor, for a writer of its own (which must
    // not close it); step Write is then the caller's.
    int descriptor() const { return fd_; }
    // Flush, Rename, FlushDir. After a failure before the rename the old
    // file is untouched and the temporary file is gone.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temp_; }

private:
    [[noreturn]] void fail(Step step, int error);
    void removeTemporary() noexcept;

    int injected(Step step) const;

    std::filesystem::path target_, temp_;
    Hook hook_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace pw

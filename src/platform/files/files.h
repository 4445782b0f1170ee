#pragma once
// Data files in the current directory or on the mapped drives A: and B:,
// written and read as comma-separated records (quoted text, plain numbers,
// lines ending in CR LF).
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class FileMode { Read, Write, Append };

// One field of a record as it goes into the line: text is quoted here;
// numbers arrive already in their plain form (common/records.h makes them).
class Field {
public:
    Field(std::string_view text);
    Field(const char* text) : Field(std::string_view(text)) {}
    Field(const std::string& text) : Field(std::string_view(text)) {}
    static Field raw(std::string text) {
        Field f;
        f.text_ = std::move(text);
        return f;
    }
    const std::string& text() const { return text_; }

private:
    Field() = default;
    std::string text_;  // as it goes into the line
};

namespace detail { struct OpenFile; }

// An open data file. Closing happens on destruction, on close(), or when
// FileSystem::closeAll() ends every open file; a file used after that
// fails with NotOpen.
class DataFile {
public:
    DataFile() = default;
    DataFile(DataFile&&) noexcept = default;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    bool isOpen() const;
    // The name as the user sees it, e.g. "A:BONDS1.MNY".
    const std::string& name() const;
    void close() noexcept;

    // One record as one line; numbers in the plain form, text quoted. A
    // double quote inside text would end the field early, so it is written
    // as an apostrophe.
    void writeRecord(std::initializer_list<Field> fields);
    void writeRecord(const std::vector<Field>& fields);

    // True when nothing but blanks and line ends is left, so the next
    // field read would run past the end.
    bool eof();
    // The next field: quoted text runs to its closing quote (commas
    // included), unquoted text to the comma or line end, trailing blanks
    // dropped. Past the end: PastEnd.
    std::string readText();
    // The next field as it stands, for the readers of number fields
    // (common/records.h): the text readText gives, and whether it was quoted.
    struct RawField {
        std::string text;
        bool quoted = false;
    };
    RawField readRaw();

private:
    friend class FileSystem;
    explicit DataFile(std::shared_ptr<detail::OpenFile> f) : f_(std::move(f)) {}
    detail::OpenFile& use(FileMode want);

    std::shared_ptr<detail::OpenFile> f_;
};

struct DirEntry {
    std::string name;      // as it is on disk
    std::uintmax_t size = 0;
    std::time_t modified = 0;
};

class FileSystem {
public:
    // Data files without a drive prefix live in currentDir.
    explicit FileSystem(std::filesystem::path currentDir = ".");
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Drive letter 'A' or 'B' (either case); an empty dir leaves it unmapped.
    void setDrive(char letter, std::filesystem::path dir);
    void setDriveA(std::filesystem::path dir) { setDrive('A', std::move(dir)); }
    void setDriveB(std::filesystem::path dir) { setDrive('B', std::move(dir)); }

    // `name` is a base name of at most 8 characters, optionally after "A:"
    // or "B:"; `ext` is "" or a dot and up to 3 characters (".MNY").
    // Faults: BadName (or a refused link; a directory, when reading),
    // NotReady (drive unmapped or its directory missing), NotFound (reading),
    // DiskFull, DeviceIO or Refused for any other failure. Writing and
    // appending act on the file in place: the data-file operations use
    // replaceFile and appendFile instead.
    DataFile open(std::string_view name, std::string_view ext, FileMode mode);
    DataFile openRead(std::string_view name, std::string_view ext) { return open(name, ext, FileMode::Read); }
    DataFile openWrite(std::string_view name, std::string_view ext) { return open(name, ext, FileMode::Write); }
    DataFile openAppend(std::string_view name, std::string_view ext) { return open(name, ext, FileMode::Append); }
    // A file the user names by its path (a command-line argument), for
    // reading only, by the same rules for links and plain files.
    DataFile openPath(const std::filesystem::path& path);

    // Data files are never rewritten in place. The routines below make the
    // new content in memory, then write it to a new file beside the old one
    // that replaces it in one step (FileReplacement: created exclusively,
    // flushed, renamed over, directory flushed). A failure anywhere (the
    // writer's own error, a full disk) leaves the old file exactly as it
    // was; a killed process leaves the old file or the new one, complete.
    //
    // A data file that is a symbolic link is used only where the kernel's
    // protected-symlinks rule would follow it (in a sticky, world-writable
    // directory only a link of the user's own or of the directory's owner);
    // the target is then read and replaced in its own directory and the link
    // stays. Any other link is a bad file name (64), and so is a directory
    // of that name, a file this user may not read or write, or, in a sticky
    // directory, a file of another user (the kernel's protected-regular
    // rule, whatever its setting).

    // `write` gives the whole new content.
    void replaceFile(std::string_view name, std::string_view ext, const std::function<void(DataFile&)>& write);
    // The records `write` gives are added at the end of the file (made if it
    // is missing); a last line without its line end is ended first.
    void appendFile(std::string_view name, std::string_view ext, const std::function<void(DataFile&)>& write);
    // The records `rewrite` reads from `in`, the file as it is now, make the
    // new content it writes to `out`. Missing file: NotFound.
    //
    // Appending and updating read the file under an exclusive lock (flock)
    // held until it is replaced, so an update of another session in the
    // meantime is read, never lost; nobody holds it while waiting for keys.
    void updateFile(std::string_view name, std::string_view ext,
                    const std::function<void(DataFile& in, DataFile& out)>& rewrite);
    // Error 64 when the file could not be replaced by this user: a
    // directory, a refused link, a file without read or write permission,
    // or a file of another user in a sticky directory.
    void checkWritable(std::string_view name, std::string_view ext);

    bool exists(std::string_view name, std::string_view ext);
    void remove(std::string_view name, std::string_view ext);
    // A target without a drive prefix stays on the drive of the source; an
    // existing target is replaced.
    void rename(std::string_view from, std::string_view fromExt,
                std::string_view to, std::string_view toExt);

    // Regular files whose names match a pattern of * and ? such as "*.MNY"
    // or "A:*.FND", compared without regard to case; sorted by name.
    std::vector<DirEntry> list(std::string_view pattern);

    // Ends every file still open; the error screens and services call this.
    void closeAll() noexcept;

    // The path a name stands for (checks as open does, 64 and 71). An
    // existing file whose name differs only in case is found as well.
    std::filesystem::path resolve(std::string_view name, std::string_view ext);

    // A base name with an optional drive prefix, as resolve() accepts it.
    static bool validName(std::string_view name);

private:
    std::filesystem::path directoryFor(char drive) const;

    std::filesystem::path current_;
    std::filesystem::path driveA_, driveB_;
    std::vector<std::weak_ptr<detail::OpenFile>> open_;

    DataFile openAt(const std::filesystem::path& named, const std::string& shown, FileMode mode);
    DataFile track(int fd, FileMode mode, std::string shown, std::filesystem::path path);
    // The file to replace for a name, once checkWritable's checks hold.
    std::filesystem::path writablePath(std::string_view name, std::string_view ext);
    void replaceWith(const std::filesystem::path& target, const std::string& shown, std::string start,
                     const std::function<void(DataFile&)>& write);
};

// The file a path stands for once the links a user file may follow are
// followed: the kernel's protected-symlinks rule, whatever its setting (in a
// sticky, world-writable directory only a link of the user's own or of the
// directory's owner). Any other link is BadName; `shown` names the file.
std::filesystem::path followPermittedLinks(std::filesystem::path path, const std::string& shown);

// A file of the user's opened to append to (the text printer's), by the
// data files' rules: links as followPermittedLinks allows, nothing but a
// plain file (no FIFO, device or directory), and in a sticky directory no
// file of another user. BadName for what the rules refuse; other failures
// as open's.
int openUserFileToAppend(const std::filesystem::path& path, const std::string& shown);

}  // namespace pw

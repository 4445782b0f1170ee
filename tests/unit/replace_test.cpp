// Replacing a data file as a whole: a failure or a kill at any step leaves
// the old file or the new one, complete, and no scratch file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include "common/records.h"
#include "platform/files/files.h"
#include "support/small_disk.h"
#include "support/expect.h"
#include "support/other_user.h"
#include "support/replace_hook.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

const std::string kOld = "\"OLD\",1,1,1990\r\n";
const std::string kNew = "\"NEW\",2,2,1991\r\n\"TWO\",3,3,1992\r\n";

void writeNew(DataFile& f) {
    writeRecord(f, {"NEW", 2.0, 2.0f, 1991.0f});
    writeRecord(f, {"TWO", 3.0, 3.0f, 1992.0f});
}

class ReplaceFile : public ScratchDirTest {
protected:
    // Every name in the directory.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ReplaceFile, NewContentReplacesTheOldAndKeepsItsPermissions) {
    spit(dir / "BONDS1.MNY", kOld);
    ::chmod((dir / "BONDS1.MNY").c_str(), 0640);
    FileSystem files(dir);
    std::vector<ReplaceStep> seen;
    {
        ReplaceHook hook([&](ReplaceStep s) {
            seen.push_back(s);
            return 0;
        });
        files.replaceFile("BONDS1", ".MNY", writeNew);
    }
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"), kNew);
    EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    EXPECT_EQ(seen, (std::vector<ReplaceStep>(std::begin(kReplaceSteps), std::end(kReplaceSteps))));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "BONDS1.MNY").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A name that differs only in case is the same file, and a file that was
    // not there appears complete.
    files.replaceFile("bonds1", ".MNY", [](DataFile& f) { writeRecord(f, {"LOW"}); });
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"), "\"LOW\"\r\n");
    files.replaceFile("FRESH", ".FND", writeNew);
    EXPECT_EQ(slurp(dir / "FRESH.FND"), kNew);
    EXPECT_EQ(names(), (std::vector<std::string>{"BONDS1.MNY", "FRESH.FND"}));
}

TEST_F(ReplaceFile, AFailureAtEachStepLeavesTheOldOrTheNewFileAndNoScratch) {
    const struct {
        ReplaceStep step;
        const std::string* left;
    } cases[] = {
        {ReplaceStep::Create, &kOld},
        {ReplaceStep::Write, &kOld},
        {ReplaceStep::Flush, &kOld},
        {ReplaceStep::Rename, &kOld},
        {ReplaceStep::FlushDir, &kNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        spit(dir / "BONDS1.MNY", kOld);
        FileSystem files(dir);
        ReplaceHook hook([&](ReplaceStep s) -> int {
            if (s == c.step) throw AppError(err::DiskFull, "injected");
            return 0;
        });
        EXPECT_APP_ERROR(err::DiskFull, files.replaceFile("BONDS1", ".MNY", writeNew));
        EXPECT_EQ(slurp(dir / "BONDS1.MNY"), *c.left);
        EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    }
    // The writer's own error, halfway through.
    FileSystem files(dir);
    spit(dir / "BONDS1.MNY", kOld);
    EXPECT_APP_ERROR(err::Overflow, files.replaceFile("BONDS1", ".MNY", [](DataFile& f) {
        writeRecord(f, {"HALF"});
        throw AppError(err::Overflow);
    }));
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"), kOld);
    EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    // Names are checked as for every open.
    EXPECT_APP_ERROR(err::BadFileName, files.replaceFile("../X", ".MNY", writeNew));
}

TEST_F(ReplaceFile, AProcessKilledAtEachStepLeavesTheOldOrTheNewFileComplete) {
    for (ReplaceStep step : kReplaceSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        spit(dir / "BONDS1.MNY", kOld);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSystem files(dir);
            FileReplacement::setHook([&](ReplaceStep s) {
                if (s == step) ::raise(SIGKILL);
                return 0;
            });
            files.replaceFile("BONDS1", ".MNY", writeNew);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string left = slurp(dir / "BONDS1.MNY");
        EXPECT_TRUE(left == kOld || left == kNew) << left;
        EXPECT_EQ(left, renamedBefore(step) ? kNew : kOld);
        // The next replacement takes over whatever scratch file was left.
        FileSystem files(dir);
        files.replaceFile("BONDS1", ".MNY", writeNew);
        EXPECT_EQ(slurp(dir / "BONDS1.MNY"), kNew);
        EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    }
}

// A real full disk: a file system of 64 KiB mounted for the test (root only).
TEST_F(ReplaceFile, AFullDiskIsErrorSixtyOneWithTheOldFileKept) {
    const auto mnt = dir / "small";
    SmallDisk disk(mnt, "size=64k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const std::string old(20000, 'x');
    spit(mnt / "BIG.MNY", old);
    {
        FileSystem files(mnt);
        EXPECT_APP_ERROR(err::DiskFull, files.replaceFile("BIG", ".MNY", [](DataFile& f) {
            for (int k = 0; k < 4000; ++k) writeRecord(f, {"SERIAL NUMBER OF A BOND", 1000.0, 12.0f, 1990.0f});
        }));
        EXPECT_EQ(slurp(mnt / "BIG.MNY"), old);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(mnt)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"BIG.MNY"});
    }
}

// Adding records is a replacement too: the old bytes and the new record, or
// the old bytes alone, whatever step fails.
TEST_F(ReplaceFile, AppendingAddsAtTheEndOrLeavesTheFileExactlyAsItWas) {
    const std::string unended = "\"OLD\",1,1,1990";
    spit(dir / "BONDS1.MNY", unended);
    FileSystem files(dir);
    auto addOne = [](DataFile& f) { writeRecord(f, {"ADD", 5.0, 6.0f, 1999.0f}); };
    files.appendFile("BONDS1", ".MNY", addOne);
    const std::string once = unended + "\r\n\"ADD\",5,6,1999\r\n";
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"), once);
    for (ReplaceStep step : kReplaceSteps) {
        SCOPED_TRACE(FileReplacement::stepName(step));
        spit(dir / "BONDS1.MNY", kOld);
        {
            ReplaceHook hook([&](ReplaceStep s) { return s == step ? ENOSPC : 0; });
            EXPECT_APP_ERROR(err::DiskFull, files.appendFile("BONDS1", ".MNY", addOne));
        }
        EXPECT_EQ(slurp(dir / "BONDS1.MNY"), renamedBefore(step) ? kOld + "\"ADD\",5,6,1999\r\n" : kOld);
        EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    }
    // A missing file is made.
    files.appendFile("NEW", ".FND", addOne);
    EXPECT_EQ(slurp(dir / "NEW.FND"), "\"ADD\",5,6,1999\r\n");
}

// Every operation on a data file, by what it does to the file.
struct Operation {
    const char* name;
    std::function<void(FileSystem&)> run;
    bool writes;
};
const Operation kOperations[] = {
    {"read", [](FileSystem& f) { f.openRead("BONDS1", ".MNY").readText(); }, false},
    {"replace", [](FileSystem& f) { f.replaceFile("BONDS1", ".MNY", writeNew); }, true},
    {"append", [](FileSystem& f) { f.appendFile("BONDS1", ".MNY", writeNew); }, true},
    {"check", [](FileSystem& f) { f.checkWritable("BONDS1", ".MNY"); }, true},
};

// A link is followed only as the kernel's protected-symlinks rule allows;
// then the target is read and replaced in its own place and the link stays.
// Any other link is a bad file name and its target is not touched.
TEST_F(ReplaceFile, ALinkIsFollowedOnlyWhereTheProtectedSymlinksRuleAllows) {
    if (!canActAsOthers()) GTEST_SKIP() << "needs root to act as another user";
    const auto shared = sharedDir(dir);
    const auto plain = dir / "plain";
    std::filesystem::create_directory(plain);
    std::filesystem::create_directory(dir / "elsewhere");
    const auto victim = dir / "elsewhere" / "victim";
    struct Case {
        const char* name;
        std::filesystem::path in;
        bool linkOfNobody, dirOfNobody, followed;
    };
    const Case cases[] = {
        {"own link in a sticky shared directory", shared, false, false, true},
        {"another user's link in a sticky shared directory", shared, true, false, false},
        {"the link of the shared directory's owner", shared, true, true, true},
        {"another user's link in a directory that is not shared", plain, true, false, true},
    };
    for (const Case& c : cases) {
        for (const Operation& op : kOperations) {
            SCOPED_TRACE(std::string(c.name) + ", " + op.name);
            spit(victim, kOld);
            const auto link = c.in / "BONDS1.MNY";
            std::filesystem::remove(link);
            std::filesystem::create_symlink(victim, link);
            if (c.linkOfNobody) handToNobody(link);
            if (c.dirOfNobody) {
                ASSERT_EQ(::chown(c.in.c_str(), kNobody, kNobody), 0);
            }
            FileSystem files(c.in);
            if (c.followed) {
                op.run(files);
                const std::string name = op.name;
                EXPECT_EQ(slurp(victim), name == "replace" ? kNew : name == "append" ? kOld + kNew : kOld);
                EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was replaced";
            } else {
                EXPECT_APP_ERROR(err::BadFileName, op.run(files));
                EXPECT_EQ(slurp(victim), kOld);
                EXPECT_TRUE(std::filesystem::is_symlink(link));
            }
            ASSERT_EQ(::chown(c.in.c_str(), 0, 0), 0);
        }
    }
    // A link to a file that is not there: followed, the target made.
    std::filesystem::remove(victim);
    std::filesystem::remove(shared / "BONDS1.MNY");
    std::filesystem::create_symlink(victim, shared / "BONDS1.MNY");
    FileSystem files(shared);
    files.replaceFile("BONDS1", ".MNY", writeNew);
    EXPECT_EQ(slurp(victim), kNew);
    EXPECT_TRUE(std::filesystem::is_symlink(shared / "BONDS1.MNY"));
}

// A file the user may not write and a directory of the file's name are
// refused by every operation that would write them, with the bad-file-name
// error and the file as it was. Run as nobody, so root's rights do not hide
// the permission.
TEST_F(ReplaceFile, AReadOnlyFileOrADirectoryIsABadFileNameAndUntouched) {
    std::filesystem::path in = dir;
    if (canActAsOthers()) in = sharedDir(dir);
    spit(in / "BONDS1.MNY", kOld);
    ::chmod((in / "BONDS1.MNY").c_str(), 0444);
    if (canActAsOthers()) handToNobody(in / "BONDS1.MNY");
    // Each operation's error number, or 0.
    const auto numbers = [&] {
        int failures = 0;
        for (const Operation& op : kOperations) {
            FileSystem files(in);
            int n = 0;
            try {
                op.run(files);
            } catch (const AppError& e) {
                n = e.number();
            } catch (const PlatformError& e) {
                n = AppError(e).number();
            }
            if (n != (op.writes ? err::BadFileName : 0)) failures |= 1 << (&op - kOperations);
        }
        return failures;
    };
    EXPECT_EQ(canActAsOthers() ? asNobody(numbers) : numbers(), 0) << "a bit per operation that did not refuse";
    EXPECT_EQ(slurp(in / "BONDS1.MNY"), kOld);

    std::filesystem::remove(in / "BONDS1.MNY");
    std::filesystem::create_directory(in / "BONDS1.MNY");
    FileSystem files(in);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        EXPECT_APP_ERROR(err::BadFileName, op.run(files));
    }
    EXPECT_TRUE(std::filesystem::is_empty(in / "BONDS1.MNY"));
}

// A FIFO under the data file's name (planted where the file did not exist
// yet) is refused at once by every operation, instead of holding the
// program until someone writes to it.
TEST_F(ReplaceFile, AFifoIsABadFileNameAndNothingWaitsForIt) {
    ASSERT_EQ(::mkfifo((dir / "BONDS1.MNY").c_str(), 0666), 0);
    FileSystem files(dir);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        EXPECT_APP_ERROR(err::BadFileName, op.run(files));
    }
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "BONDS1.MNY").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}


// Two sessions updating one file: each reads it under the file's lock, and
// one that waited for the lock while the other replaced the file reads the
// new file, so neither update is lost.
TEST_F(ReplaceFile, AnUpdateWaitsForTheLockAndReadsTheFileAnotherSessionReplaced) {
    spit(dir / "B.MNY", kOld);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other session: holds the lock, adds a bond by a replacement, lets go.
        const int fd = ::open((dir / "B.MNY").c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(2);
        if (::write(ready[1], "x", 1) != 1) _exit(3);
        ::usleep(200000);
        spit(dir / ".B.MNY.other", kOld + "\"THEIRS\",5,5,1995\r\n");
        ::rename((dir / ".B.MNY.other").c_str(), (dir / "B.MNY").c_str());
        _exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    FileSystem files(dir);
    files.appendFile("B", ".MNY", [](DataFile& f) { writeRecord(f, {"MINE", 6.0, 6.0f, 1996.0f}); });
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(dir / "B.MNY"), kOld + "\"THEIRS\",5,5,1995\r\n\"MINE\",6,6,1996\r\n");
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace pw::test

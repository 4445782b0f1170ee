// Replacing a data file as a whole: a failure or a kill at any step leaves
// the old file or the new one, complete, and no scratch file behind.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "common/records.h"
#include "platform/files/files.h"
#include "support/expect.h"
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
    files.onReplaceStep([&](ReplaceStep s) { seen.push_back(s); });
    files.replaceFile("BONDS1", ".MNY", writeNew);
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"), kNew);
    EXPECT_EQ(names(), std::vector<std::string>{"BONDS1.MNY"});
    EXPECT_EQ(seen, (std::vector{ReplaceStep::Written, ReplaceStep::Flushed, ReplaceStep::Renamed,
                                 ReplaceStep::DirectoryFlushed}));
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
        {ReplaceStep::Written, &kOld},
        {ReplaceStep::Flushed, &kOld},
        {ReplaceStep::Renamed, &kNew},
        {ReplaceStep::DirectoryFlushed, &kNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        spit(dir / "BONDS1.MNY", kOld);
        FileSystem files(dir);
        files.onReplaceStep([&](ReplaceStep s) {
            if (s == c.step) throw AppError(err::DiskFull, "injected");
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
    for (ReplaceStep step : {ReplaceStep::Written, ReplaceStep::Flushed, ReplaceStep::Renamed,
                             ReplaceStep::DirectoryFlushed}) {
        SCOPED_TRACE(static_cast<int>(step));
        spit(dir / "BONDS1.MNY", kOld);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSystem files(dir);
            files.onReplaceStep([&](ReplaceStep s) {
                if (s == step) ::raise(SIGKILL);
            });
            files.replaceFile("BONDS1", ".MNY", writeNew);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string left = slurp(dir / "BONDS1.MNY");
        EXPECT_TRUE(left == kOld || left == kNew) << left;
        EXPECT_EQ(left, step >= ReplaceStep::Renamed ? kNew : kOld);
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
    std::filesystem::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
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
    ::umount(mnt.c_str());
}

}  // namespace
}  // namespace pw::test

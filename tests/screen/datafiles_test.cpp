// Data files in a directory shared with other users, on a full disk, read
// only, or behind links: every bond and fund operation leaves the file as it
// was or complete, writes through nothing another user planted, and shows
// the bad-file-name screen for what it may not write.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/small_disk.h"
#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"
#include "support/other_user.h"
#include "support/replace_hook.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

const std::string kBonds = "\"M18005555EE\",100,3,1986\r\n\"C79995000EE\",50,1,1990\r\n";
const std::string kFund =
    "\"STEADY GROWTH FUND\"\r\n0\r\n19.56\r\n"
    "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n";

// A fund file of `years` year lines from 1950 on.
std::string fundOfYears(int years) {
    std::string s = "\"LONG FUND\"\r\n.045\r\n10.25\r\n";
    for (int k = 0; k < years; ++k) s += std::to_string(1950 + k) + ",1.25,.5,12.75\r\n";
    return s;
}

// One operation through the screens, from the main menu.
struct Operation {
    const char* name;
    char category;
    int selection;
    std::string file;   // the data file it works on
    std::string typed;  // the file name and what follows
};
// Each refuses at once, right after the file name.
const Operation kWriters[] = {
    {"create a portfolio", 'U', 1, "BONDS1.MNY", "BONDS1\r"},
    {"delete a bond", 'U', 2, "BONDS1.MNY", "BONDS1\r"},
    {"add a bond", 'U', 3, "BONDS1.MNY", "BONDS1\r"},
    {"create a fund", 'M', 1, "FUND1.FND", "FUND1\r"},
    {"update a fund (and so split it)", 'M', 2, "FUND1.FND", "FUND1\r"},
};

std::string contentFor(const Operation& op) { return op.category == 'U' ? kBonds : kFund; }

// True when the screen shows the bad-file-name screen.
bool badNameScreen(const Screen& s) {
    return s.row(12) == padded(std::string(16, ' ') + "      There is an error in your file name.", 80) &&
           s.row(14) == padded(std::string(16, ' ') + "    Do NOT exceed 8 characters in the name.", 80);
}

// Runs the operation; true when the bad-file-name screen came, the error
// was 64 and the program went on.
bool refusedAsBadName(App& app, const Operation& op) {
    bool seen = false;
    app.open(op.category, op.selection);
    app.type(op.typed);
    app.probe([&](const Screen& s) { seen = seen || badNameScreen(s); });
    app.run();
    return seen && app.shell.state().lastError == 64 && !app.ended;
}

// Issue: a full disk during a fund update left half a year line. The
// update adds its year by a replacement, so the file stays as it was.
TEST(DataFileFaults, AFullDiskDuringAFundUpdateLeavesTheFileAsItWas) {
    for (ReplaceStep step : kReplaceSteps) {
        SCOPED_TRACE(FileReplacement::stepName(step));
        App app;
        spit(app.dir / "FUND1.FND", kFund);
        ReplaceHook hook([&](ReplaceStep s) { return s == step ? ENOSPC : 0; });
        app.open('M', 2);
        app.type("FUND1\rCN\r1\r2\r3\rX ");
        app.run();
        EXPECT_TRUE(app.ended);
        EXPECT_EQ(app.shell.state().lastError, 61);
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), renamedBefore(step) ? kFund + "1989,1,2,3\r\n" : kFund);
    }
}

// The same on a real small file system (root only): a 40-year file, the
// disk filled, one more year.
TEST(DataFileFaults, AFundUpdateOnARealFullDiskKeepsEveryByte) {
    App app;
    const fs::path disk = app.dir / "floppy";
    SmallDisk small(disk, "size=64k");
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const std::string old = fundOfYears(40);
    spit(disk / "LONG.FND", old);
    small.fill();
    app.files.setDrive('A', disk);
    app.open('M', 2);
    app.type("A:LONG\rCN\r1.25\r.5\r12.75\rX ");
    app.run();
    EXPECT_TRUE(app.ended);
    EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 61 ");
    EXPECT_EQ(slurp(disk / "LONG.FND"), old);
}

// Issue: creating a fund through another user's link emptied its target;
// adding bonds appended through it; deleting replaced the link. In a sticky
// shared directory such a link is refused by every operation.
TEST(DataFileLinks, AnotherUsersLinkInASharedDirectoryIsABadFileName) {
    if (!canActAsOthers()) GTEST_SKIP() << "needs root to act as another user";
    for (const Operation& op : kWriters) {
        SCOPED_TRACE(op.name);
        App app;
        ASSERT_EQ(::chmod(app.dir.c_str(), 01777), 0);
        const fs::path victim = app.dir.parent_path() / (app.dir.filename().string() + "-victim");
        spit(victim, contentFor(op));
        fs::create_symlink(victim, app.dir / op.file);
        handToNobody(app.dir / op.file);
        EXPECT_TRUE(refusedAsBadName(app, op));
        EXPECT_EQ(slurp(victim), contentFor(op));
        EXPECT_TRUE(fs::is_symlink(app.dir / op.file));
        fs::remove(victim);
    }
}

// A link of the user's own is followed: the target changes, the link stays.
TEST(DataFileLinks, AnOwnLinkIsKeptAndItsTargetRewritten) {
    const struct {
        const char* name;
        int selection;
        std::string typed, after;
    } cases[] = {
        {"delete", 2, "BONDS1\rC79995000EE\rN\r", "\"M18005555EE\",100,3,1986\r\n"},
        {"add", 3, "BONDS1\rQ1\r200\r6\r1995\rSTOP\r", kBonds + "\"Q1\",200,6,1995\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        fs::create_directory(app.dir / "real");
        spit(app.dir / "real" / "B.MNY", kBonds);
        fs::create_symlink("real/B.MNY", app.dir / "BONDS1.MNY");
        app.open('U', c.selection).type(c.typed);
        app.run();
        EXPECT_EQ(app.shell.state().lastError, 0);
        EXPECT_EQ(slurp(app.dir / "real" / "B.MNY"), c.after);
        EXPECT_TRUE(fs::is_symlink(app.dir / "BONDS1.MNY"));
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(app.dir / "real")) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"B.MNY"});
    }
}

// Issue: deleting bonds and revising a fund for a split wrote to a fixed
// scratch name that another user could create first, and gave the result
// their ownership. Now the planted file is left alone, and the rewritten
// file keeps the owner, group and mode it had (root rewriting a user's file).
TEST(DataFileShared, ARewriteWritesNothingPlantedAndTakesNoOtherUsersFile) {
    if (!canActAsOthers()) GTEST_SKIP() << "needs root to act as another user";
    const struct {
        const char* name;
        char category;
        int selection;
        std::string file, before, typed, after;
    } cases[] = {
        {"delete a bond", 'U', 2, "BONDS1.MNY", kBonds, "BONDS1\rC79995000EE\rN\r",
         "\"M18005555EE\",100,3,1986\r\n"},
        {"create over it", 'U', 1, "BONDS1.MNY", kBonds, "BONDS1\rSTOP\r", ""},
        {"split a fund", 'M', 2, "FUND1.FND", kFund, "FUND1\rCY\r2\r1\r2\r3\rX ",
         "\"STEADY GROWTH FUND\"\r\n0\r\n9.78\r\n1986,.35,.52,10.805\r\n1987,.825,1.585,9.185\r\n"
         "1988,.98,.125,9.48\r\n1989,1,2,3\r\n"},
    };
    for (const auto& c : cases) {
        for (const bool usersFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (usersFile ? ", nobody's file" : ", root's file"));
            App app;
            ASSERT_EQ(::chmod(app.dir.c_str(), 01777), 0);
            const fs::path file = app.dir / c.file, planted = app.dir / ("." + c.file + ".new");
            spit(file, c.before);
            ASSERT_EQ(::chmod(file.c_str(), usersFile ? 0640 : 0600), 0);
            if (usersFile) handToNobody(file);
            spit(planted, "theirs");
            ::chmod(planted.c_str(), 0666);
            handToNobody(planted);
            app.open(c.category, c.selection).type(c.typed);
            app.run();
            // Another user's file in a sticky directory is refused, as the
            // kernel's protected-regular rule would refuse it.
            EXPECT_EQ(app.shell.state().lastError, usersFile ? 64 : 0);
            EXPECT_EQ(slurp(file), usersFile ? c.before : c.after);
            EXPECT_EQ(slurp(planted), "theirs");
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, usersFile ? kNobody : 0u);
            EXPECT_EQ(st.st_gid, usersFile ? kNobody : 0u);
            EXPECT_EQ(st.st_mode & 07777, usersFile ? 0640u : 0600u);
        }
    }
}

// Issue: a read-only file was rewritten by delete and split and stopped the
// program on add. Each operation that writes refuses it with the
// bad-file-name screen and leaves it unchanged. Run as nobody, so that
// root's rights do not hide the permission.
TEST(DataFilePermissions, AReadOnlyFileIsRefusedByEveryOperationThatWritesIt) {
    if (!canActAsOthers()) GTEST_SKIP() << "needs root to run as another user";
    for (const Operation& op : kWriters) {
        SCOPED_TRACE(op.name);
        const int failed = asNobody([&] {
            App app;
            spit(app.dir / op.file, contentFor(op));
            ::chmod((app.dir / op.file).c_str(), 0444);
            const bool refused = refusedAsBadName(app, op);
            const bool kept = slurp(app.dir / op.file) == contentFor(op);
            return (refused ? 0 : 1) | (kept ? 0 : 2);
        });
        EXPECT_EQ(failed, 0) << "1: not refused with the bad-file-name screen, 2: the file changed";
    }
}

// Issue: a directory named X.FND stopped the program with error 75 where
// X.MNY showed the bad-file-name screen.
TEST(DataFilePermissions, ADirectoryOfTheFundFileNameIsABadFileName) {
    const Operation readers[] = {
        {"review a fund", 'M', 3, "FUND1.FND", "FUND1\r"},
        {"analyse a fund", 'M', 4, "FUND1.FND", "FUND1\r"},
        {"evaluate a portfolio", 'U', 4, "BONDS1.MNY", "BONDS1\r"},
    };
    std::vector<Operation> all(std::begin(kWriters), std::end(kWriters));
    all.insert(all.end(), std::begin(readers), std::end(readers));
    for (const Operation& op : all) {
        SCOPED_TRACE(op.name);
        App app;
        fs::create_directory(app.dir / op.file);
        EXPECT_TRUE(refusedAsBadName(app, op));
        EXPECT_TRUE(fs::is_directory(app.dir / op.file));
        EXPECT_TRUE(fs::is_empty(app.dir / op.file));
    }
}


// Issue: a file the user may not read stopped every operation with error
// 75, and creating over it emptied it first. Each refuses it with the
// bad-file-name screen, before anything changes.
TEST(DataFilePermissions, AnUnreadableFileIsRefusedByEveryOperation) {
    if (!canActAsOthers()) GTEST_SKIP() << "needs root to run as another user";
    std::vector<Operation> all(std::begin(kWriters), std::end(kWriters));
    all.push_back({"review a fund", 'M', 3, "FUND1.FND", "FUND1\r"});
    all.push_back({"analyse a fund", 'M', 4, "FUND1.FND", "FUND1\r"});
    all.push_back({"evaluate a portfolio", 'U', 4, "BONDS1.MNY", "BONDS1\r"});
    for (const Operation& op : all) {
        SCOPED_TRACE(op.name);
        const int failed = asNobody([&] {
            App app;
            const fs::path file = app.dir / op.file;
            spit(file, contentFor(op));
            ::chmod(file.c_str(), 0200);
            const bool refused = refusedAsBadName(app, op);
            ::chmod(file.c_str(), 0600);
            const bool kept = slurp(file) == contentFor(op);
            return (refused ? 0 : 1) | (kept ? 0 : 2);
        });
        EXPECT_EQ(failed, 0) << "1: not refused with the bad-file-name screen, 2: the file changed";
    }
}

// Issue: a deletion copied the bonds from a descriptor opened before the
// serial number was asked, so a bond another session added meanwhile was
// lost. The bonds are read when the file is replaced, under its lock.
TEST(DataFileShared, ABondAddedByAnotherSessionDuringADeletionStays) {
    App app;
    spit(app.dir / "BONDS1.MNY", kBonds);
    app.open('U', 2).type("BONDS1\r");
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(7, 29, 31), "Serial Number of Bond to Delete");
        FileSystem other(app.dir);
        other.appendFile("BONDS1", ".MNY", [](DataFile& f) {
            f.writeRecord({"Q1", Field::raw("200"), Field::raw("6"), Field::raw("1995")});
        });
    });
    app.type("C79995000EE\rN\r");
    app.run();
    EXPECT_EQ(app.shell.state().lastError, 0);
    EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), "\"M18005555EE\",100,3,1986\r\n\"Q1\",200,6,1995\r\n");
}

}  // namespace
}  // namespace pw::test

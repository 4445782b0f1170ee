#include "platform/files/replace_file.h"

#include <gtest/gtest.h>

#include "support/other_user.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using pw::FileReplacement;
using ReplaceError = pw::FileReplacement::Error;
using ReplaceStep = pw::FileReplacement::Step;

namespace {

constexpr std::array kSteps{ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush, ReplaceStep::Rename,
                            ReplaceStep::FlushDir};

class FileReplacementTest : public pw::test::ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        target = dir / "REPORT.pdf";
    }
    void TearDown() override {
        FileReplacement::setHook({});
        ScratchDirTest::TearDown();
    }
    // Everything in the directory but the target: leftovers of a replacement.
    std::vector<std::string> others() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != target) names.push_back(e.path().filename().string());
        return names;
    }
    static void replace(const fs::path& p, const std::string& bytes) {
        FileReplacement f(p);
        f.write(bytes);
        f.commit();
    }

    fs::path target;
    const std::string oldBytes = "old document, complete\n";
    const std::string newBytes = std::string(200000, 'n') + "\nnew document, complete\n";
};

TEST_F(FileReplacementTest, TheNewContentReplacesTheOldWithItsPermissions) {
    spit(target, oldBytes);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    FileReplacement f(target);
    EXPECT_EQ(f.temporary().parent_path(), dir);
    // Without nameless files the scratch file has its hidden name from the start.
    if (std::getenv("PENNYWIT_TEST_NO_TMPFILE")) {
        EXPECT_TRUE(fs::exists(f.temporary()));
    }
    f.write(newBytes.substr(0, 10));
    f.write(newBytes.substr(10));
    // Nothing of the old file is touched before the commit.
    EXPECT_EQ(slurp(target), oldBytes);
    f.commit();
    EXPECT_EQ(slurp(target), newBytes);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(others().empty());

    // A file that did not exist is made.
    replace(dir / "NEW.pdf", "x");
    EXPECT_EQ(slurp(dir / "NEW.pdf"), "x");
}

TEST_F(FileReplacementTest, APathThatCannotBeWrittenFailsBeforeAnyContent) {
    struct Case {
        const char* name;
        fs::path path;
        int error;
    };
    fs::create_directory(dir / "sub");
    spit(dir / "file", "");
    const std::array cases{
        Case{"missing directory", dir / "nowhere" / "R.pdf", ENOENT},
        Case{"a directory of that name", dir / "sub", EISDIR},
        Case{"a file in the way of the directory", dir / "file" / "R.pdf", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FileReplacement f(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ReplaceError& e) {
            EXPECT_EQ(e.step(), ReplaceStep::Create);
            EXPECT_EQ(e.error(), c.error);
        }
    }
}

// Whatever step fails, the target holds the old document or the new one,
// complete; after a failure before the rename nothing is left beside it.
TEST_F(FileReplacementTest, AFailureAtAnyStepLeavesOldOrNewComplete) {
    for (ReplaceStep failing : kSteps) {
        SCOPED_TRACE(FileReplacement::stepName(failing));
        spit(target, oldBytes);
        FileReplacement::setHook([&](ReplaceStep s) { return s == failing ? ENOSPC : 0; });
        try {
            replace(target, newBytes);
            ADD_FAILURE() << "no error";
        } catch (const ReplaceError& e) {
            EXPECT_EQ(e.step(), failing);
            EXPECT_EQ(e.error(), ENOSPC);
        }
        FileReplacement::setHook({});
        const bool renamed = failing == ReplaceStep::FlushDir;
        EXPECT_EQ(slurp(target), renamed ? newBytes : oldBytes);
        EXPECT_TRUE(others().empty()) << others().front();
    }
}

// The process killed just before each step: the old or the new document is
// there, complete, under the target's name.
TEST_F(FileReplacementTest, AKillBeforeAnyStepLeavesOldOrNewComplete) {
    for (ReplaceStep killedAt : kSteps) {
        SCOPED_TRACE(FileReplacement::stepName(killedAt));
        spit(target, oldBytes);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileReplacement::setHook([&](ReplaceStep s) {
                if (s == killedAt) raise(SIGKILL);
                return 0;
            });
            try {
                replace(target, newBytes);
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        const bool renamed = killedAt == ReplaceStep::FlushDir;
        EXPECT_EQ(slurp(target), renamed ? newBytes : oldBytes);
        // A temporary file may be left by the kill; it is hidden and never
        // the target.
        for (const auto& name : others()) EXPECT_EQ(name.substr(0, 12), ".REPORT.pdf.");
        for (const auto& name : others()) fs::remove(dir / name);
    }
}

// Names another user may have made in a shared directory before a
// replacement: the fixed scratch name of earlier versions as a file of
// theirs, a FIFO, a link to a victim, and names in the pattern of a
// leftover. None is written through, followed or opened; the target ends
// up with the new content, still the owner's.
TEST_F(FileReplacementTest, NothingPlantedInASharedDirectoryIsWrittenThrough) {
    if (!pw::test::canActAsOthers()) GTEST_SKIP() << "needs root to act as another user";
    const fs::path shared = pw::test::sharedDir(dir);
    target = shared / "REPORT.pdf";
    spit(target, oldBytes);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const fs::path victim = dir / "victim";
    spit(victim, "victim's own\n");
    struct Planted {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::array planted{
        Planted{".REPORT.pdf.new", [&](const fs::path& p) { spit(p, "theirs"); chmod(p.c_str(), 0666); }},
        Planted{".REPORT.pdf.new-AAAAAAAAAAAAAAAA", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        Planted{".REPORT.pdf.new-BBBBBBBBBBBBBBBB", [&](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
        Planted{".REPORT.pdf.new-CCCCCCCCCCCCCCCC", [&](const fs::path& p) { spit(p, "theirs"); }},
    };
    for (const Planted& p : planted) {
        p.make(shared / p.name);
        pw::test::handToNobody(shared / p.name);
    }
    replace(target, newBytes);
    EXPECT_EQ(slurp(target), newBytes);
    struct stat st{};
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(slurp(victim), "victim's own\n");
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(lstat((shared / p.name).c_str(), &st), 0) << "a planted name was removed or renamed";
        EXPECT_EQ(st.st_uid, pw::test::kNobody);
    }
    EXPECT_EQ(slurp(shared / ".REPORT.pdf.new"), "theirs");
}

// Root rewriting a user's file makes it root's: the owner is never copied
// from a file of another user, the group and mode are. In a sticky
// directory another user's file or link is not taken over at all, and a
// link is replaced, never written through nor its target's owner copied.
TEST_F(FileReplacementTest, TheNewFileIsThisUsersAndNoOtherUsersFileIsTakenOver) {
    if (!pw::test::canActAsOthers()) GTEST_SKIP() << "needs root to give the file to another user";
    spit(target, oldBytes);
    ASSERT_EQ(chown(target.c_str(), pw::test::kNobody, pw::test::kNobody), 0);
    ASSERT_EQ(chmod(target.c_str(), 06640), 0);
    replace(target, newBytes);
    struct stat st{};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, pw::test::kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // set-id bits are the owner's to give

    const fs::path shared = pw::test::sharedDir(dir);
    const fs::path theirs = shared / "plan.pdf", link = shared / "LINK.pdf", mine = shared / "MINE.pdf";
    spit(theirs, oldBytes);
    ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
    pw::test::handToNobody(theirs);
    fs::create_symlink(theirs, link);
    pw::test::handToNobody(link);
    for (const fs::path& p : {theirs, link}) {
        SCOPED_TRACE(p.filename().string());
        try {
            replace(p, newBytes);
            ADD_FAILURE() << "replaced";
        } catch (const ReplaceError& e) {
            EXPECT_EQ(e.step(), ReplaceStep::Create);
            EXPECT_EQ(e.error(), EACCES);
        }
    }
    EXPECT_EQ(slurp(theirs), oldBytes);
    EXPECT_TRUE(fs::is_symlink(link));
    // This user's own link to their file: replaced by a file of this user's.
    fs::create_symlink(theirs, mine);
    replace(mine, newBytes);
    EXPECT_FALSE(fs::is_symlink(mine));
    EXPECT_EQ(slurp(theirs), oldBytes);
    ASSERT_EQ(stat(mine.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

// The user's own choices about who may read the file survive a rewrite:
// its ACL and extended attributes. A group the user may not give (he is not
// in it) is not kept, and then no group gets its rights.
TEST_F(FileReplacementTest, TheAclAndAttributesStayAndAGroupNotKeptGetsNothing) {
    spit(target, oldBytes);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string setAcl = "setfacl -m g::---,u:65534:r-- '" + target.string() + "' 2>/dev/null";
    if (std::system(setAcl.c_str()) != 0 || setxattr(target.c_str(), "user.note", "mine", 4, 0) != 0)
        GTEST_SKIP() << "no ACLs or user attributes on this file system";
    auto attribute = [](const fs::path& p, const char* name) {
        std::string value(256, '\0');
        const ssize_t n = getxattr(p.c_str(), name, value.data(), value.size());
        value.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return value;
    };
    const std::string acl = attribute(target, "system.posix_acl_access");
    ASSERT_FALSE(acl.empty());
    replace(target, newBytes);
    EXPECT_EQ(attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(target, "user.note"), "mine");
    struct stat st{};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the group bits show the ACL's mask

    if (!pw::test::canActAsOthers()) return;
    // Nobody's file in root's group, rewritten by nobody, who is not in it.
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const fs::path plain = dir / "PLAIN.pdf", listed = dir / "LISTED.pdf";
    for (const fs::path& p : {plain, listed}) {
        spit(p, oldBytes);
        ASSERT_EQ(chown(p.c_str(), pw::test::kNobody, 0), 0);
        ASSERT_EQ(chmod(p.c_str(), 0664), 0);
    }
    ASSERT_EQ(std::system(("setfacl -m g::rw-,u:0:r-- '" + listed.string() + "'").c_str()), 0);
    EXPECT_EQ(pw::test::asNobody([&] {
        try {
            replace(plain, newBytes);
            replace(listed, newBytes);
        } catch (...) {
            return 1;
        }
        return 0;
    }), 0);
    for (const fs::path& p : {plain, listed}) {
        SCOPED_TRACE(p.filename().string());
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, pw::test::kNobody);
        EXPECT_EQ(st.st_gid, pw::test::kNobody);
        EXPECT_EQ(slurp(p), newBytes);
    }
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // The owning group's entry of the ACL lost its rights; the named user kept his.
    const std::string listedAcl = attribute(listed, "system.posix_acl_access");
    ASSERT_EQ(listedAcl.size(), 4u + 5 * 8);  // owner, named user, group, mask, other
    for (size_t at = 4; at < listedAcl.size(); at += 8) {
        uint16_t tag = 0, perm = 0;
        std::memcpy(&tag, listedAcl.data() + at, 2);
        std::memcpy(&perm, listedAcl.data() + at + 2, 2);
        if (tag == 0x04) {
            EXPECT_EQ(perm, 0) << "owning group";
        }
        if (tag == 0x02) {
            EXPECT_EQ(perm, 4) << "named user";
        }
    }
}

// While the content is written the new file has no name where the file
// system allows; one left by a killed process (a plain file of this user's,
// with the hidden pattern) is removed by the next replacement of the same
// target, and nothing else is.
TEST_F(FileReplacementTest, AScratchFileIsHiddenAndALeftoverIsRemovedNextTime) {
    spit(target, oldBytes);
    spit(dir / ".REPORT.pdf.new-0123456789abcdef", "left by a kill");
    spit(dir / ".REPORT.pdf.new", "left by an earlier version");
    spit(dir / ".OTHER.pdf.new-0123456789abcdef", "another target's");
    spit(dir / ".REPORT.pdf.new-short", "not the pattern");
    {
        FileReplacement f(target);
        f.write(newBytes);
        std::vector<std::string> names = others();
        std::sort(names.begin(), names.end());
        const bool nameless = std::find(names.begin(), names.end(), f.temporary().filename()) == names.end();
        if (!nameless) std::erase(names, f.temporary().filename().string());
        EXPECT_EQ(names, (std::vector<std::string>{".OTHER.pdf.new-0123456789abcdef", ".REPORT.pdf.new-short"}));
        f.commit();
    }
    EXPECT_EQ(slurp(target), newBytes);
    EXPECT_EQ(others().size(), 2u);
    EXPECT_TRUE(FileReplacement::isLeftoverOf(".REPORT.pdf.new-0123456789abcdef", "REPORT.pdf"));
    EXPECT_FALSE(FileReplacement::isLeftoverOf(".REPORT.pdf.new-0123456789abcde/", "REPORT.pdf"));
    EXPECT_FALSE(FileReplacement::isLeftoverOf("REPORT.pdf.new", "REPORT.pdf"));
}

}  // namespace

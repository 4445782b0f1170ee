/*
 * Checks the data file layer against real files in a scratch directory. Tests write records with
 * writeRecord or plant raw bytes with spit, then read fields back through a DataFile or compare
 * the bytes with slurp, so the written form and the reader are each pinned on their own. Names are
 * resolved by a FileSystem built on that directory, and a drive letter has to be mapped before a
 * name using it can be opened. Failures are checked by number through errorNumber, or caught
 * directly where their text matters too.
 */
#include "common/records.h"
#include "support/expect.h"
#include "platform/files/files.h"

#include "common/error.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using pw::AppError;
using pw::PlatformError;
using pw::DataFile;
using pw::FileSystem;
using pw::test::errorNumber;

namespace {

// Adds nothing to its base but the suite name. The tests count on dir starting empty: the first
// one counts the entries in it.
class Files : public pw::test::ScratchDirTest {};


TEST_F(Files, NamesAreCheckedBeforeAnythingIsTouched) {
    struct Case { const char* name; bool good; };
    // A good name is one to eight characters after an optional A: or B:, in either case. ABCDEFGH
    // is at the limit and ABCDEFGHI one over. Extensions, path separators, blanks, wildcards and
    // bytes beyond ASCII are refused.
    const std::array cases{
        Case{"BONDS1", true},     Case{"A", true},          Case{"ABCDEFGH", true},
        Case{"my_fund", true},    Case{"A:BONDS1", true},   Case{"b:X", true},
        Case{"$%'-@~`!", true},   Case{"(){}^#&", true},
        Case{"ABCDEFGHI", false}, Case{"", false},          Case{"A:", false},
        Case{"BONDS.MNY", false}, Case{"..", false},        Case{".", false},
        Case{"../X", false},      Case{"DIR/X", false},     Case{"DIR\\X", false},
        Case{"/etc", false},      Case{"C:X", false},       Case{"A:B:X", false},
        Case{"MY BONDS", false},  Case{"A*", false},        Case{"A?", false},
        Case{"A\"", false},       Case{"A<", false},        Case{"A>", false},
        Case{"A|", false},        Case{"A+B", false},       Case{"A,B", false},
        Case{"A;B", false},       Case{"A=B", false},       Case{"A[B]", false},
        Case{"A\tB", false},      Case{"\xe9t\xe9", false},
    };
    FileSystem files(dir);
    // Both drives lead to the same directory, so no good name fails for a missing disk and each
    // file lands where the count below sees it.
    files.setDrive('A', dir);
    files.setDrive('B', dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The verdict is asked twice, from the check alone and from a real open, so an open that
        // skips the check fails here.
        EXPECT_EQ(FileSystem::validName(c.name), c.good);
        int n = errorNumber([&] { files.openWrite(c.name, ".MNY"); });
        EXPECT_EQ(n, c.good ? 0 : pw::err::BadFileName);
    }
    // Nothing was written outside the directory, and only the good names inside it.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "X.MNY"));
    int made = 0;
    for (auto& e : fs::directory_iterator(dir)) { (void)e; ++made; }
    // Eight names in the table are good, less one shared file makes seven. A refused name that
    // still left a file would raise the count.
    EXPECT_EQ(made, 7);  // A:BONDS1 and BONDS1 are the same file
    // The extension is checked as well: a second point or a missing first one is refused with the
    // same error as a bad name.
    EXPECT_EQ(errorNumber([&] { files.openWrite("X", ".MNY.BAK"); }), pw::err::BadFileName);
    EXPECT_EQ(errorNumber([&] { files.openWrite("X", "MNY"); }), pw::err::BadFileName);
}

TEST_F(Files, RecordsAreQuotedTextAndPlainNumbersEndingInCrLf) {
    FileSystem files(dir);
    {
        // The inner block destroys the writer before the bytes are compared, so the result does
        // not depend on when records are flushed.
        DataFile f = files.openWrite("BONDS1", ".MNY");
        writeRecord(f, {"M18005555EE", 100.0, 3.0f, 1986.0f});
        writeRecord(f, {"A, B", 1000.5, 3.5f, 1492.0f});
        writeRecord(f, {"FUND ONE"});
        writeRecord(f, {0.0f});
        // Digits must be chosen for the 32-bit type: 0.7f widened to a double is about
        // 0.699999988, yet the file has to show .7, without a leading zero.
        writeRecord(f, {1986.0f, 0.7f, 1.04f, 21.61f});
        // A double quote inside a text would end the field early when read, so it is written as an
        // apostrophe. Reading does not turn it back.
        writeRecord(f, {"SAY \"HI\""});
    }
    EXPECT_EQ(slurp(dir / "BONDS1.MNY"),
              "\"M18005555EE\",100,3,1986\r\n"
              "\"A, B\",1000.5,3.5,1492\r\n"
              "\"FUND ONE\"\r\n"
              "0\r\n"
              "1986,.7,1.04,21.61\r\n"
              "\"SAY 'HI'\"\r\n");

    // Fields come back one after another across line ends. The reader is not told where a record
    // starts, so the caller must ask for the types in the order they were written.
    DataFile f = files.openRead("BONDS1", ".MNY");
    EXPECT_EQ(f.readText(), "M18005555EE");
    EXPECT_EQ(readDouble(f), 100.0);
    EXPECT_EQ(readFloat(f), 3.0f);
    EXPECT_EQ(readFloat(f), 1986.0f);
    EXPECT_EQ(f.readText(), "A, B");
    EXPECT_EQ(readDouble(f), 1000.5);
    EXPECT_EQ(readFloat(f), 3.5f);
    EXPECT_EQ(readFloat(f), 1492.0f);
    EXPECT_EQ(f.readText(), "FUND ONE");
    EXPECT_EQ(readFloat(f), 0.0f);
    EXPECT_EQ(readFloat(f), 1986.0f);
    EXPECT_EQ(readFloat(f), 0.7f);
    EXPECT_EQ(readFloat(f), 1.04f);
    EXPECT_EQ(readFloat(f), 21.61f);
    EXPECT_FALSE(f.eof());
    EXPECT_EQ(f.readText(), "SAY 'HI'");
    // eof must turn true right after the last field, although its line end still follows; loops of
    // the form "while not eof" depend on it.
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(errorNumber([&] { f.readText(); }), pw::ioerr::InputPastEnd);
}

TEST_F(Files, NumbersKeepTheirDigitsThroughARoundTrip) {
    // The values strain the writer: 16 significant digits, large and small exponents, and 3.4e38f
    // close under the largest float.
    const std::array<double, 6> doubles{1234567.891234567, 0.1, 1e22, 123456789012345.6, 5e-10, -2.5};
    const std::array<float, 5> floats{19.56f, 0.045f, 1e20f, 3.4e38f, -0.001f};
    FileSystem files(dir);
    {
        DataFile f = files.openWrite("NUMS", ".FND");
        for (double d : doubles) writeRecord(f, {d});
        for (float v : floats) writeRecord(f, {v});
    }
    DataFile f = files.openRead("NUMS", ".FND");
    for (double d : doubles) {
        SCOPED_TRACE(d);
        // Equality is exact on purpose: a value saved and loaded again and again must not drift.
        EXPECT_EQ(readDouble(f), d);
    }
    for (float v : floats) {
        SCOPED_TRACE(v);
        EXPECT_EQ(readFloat(f), v);
    }
    EXPECT_TRUE(f.eof());
}

TEST_F(Files, ReaderToleratesWhatOtherEditorsLeave) {
    struct Case {
        const char* name;
        const char* bytes;
        std::vector<std::string> fields;  // every field, read as text
    };
    // A comma promises one more field, even an empty one: "empty fields" has three on its first
    // line and two on its second, five in all. A blank line holds none.
    const std::array cases{
        Case{"lf only", "\"X\",1,2,3\n\"Y\",4,5,6\n", {"X", "1", "2", "3", "Y", "4", "5", "6"}},
        Case{"no final line end", "\"X\",1,2,3", {"X", "1", "2", "3"}},
        Case{"cr only", "\"X\",1\r\"Y\",2\r", {"X", "1", "Y", "2"}},
        Case{"blanks before fields", "  \"X\", 1 ,  2\r\n", {"X", "1", "2"}},
        Case{"blank lines between", "\"X\",1\r\n\r\n\n\"Y\",2\r\n\r\n", {"X", "1", "Y", "2"}},
        Case{"empty fields", "\"\",,\r\n,\r\n", {"", "", "", "", ""}},
        Case{"text after closing quote", "\"AB\"CD,1\r\n", {"AB", "1"}},
        Case{"unquoted text", "FUND ONE  ,2\r\n", {"FUND ONE", "2"}},
        Case{"empty file", "", {}},
        Case{"only line ends", "\r\n\r\n", {}},
    };
    FileSystem files(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spit(dir / "T.MNY", c.bytes);
        DataFile f = files.openRead("T", ".MNY");
        // The loop also tests eof: it must look past trailing line ends, or the cases ending in
        // blank lines would ask for a field that is not there.
        std::vector<std::string> got;
        while (!f.eof()) got.push_back(f.readText());
        EXPECT_EQ(got, c.fields);
    }
}

// A number field reads as any plain decimal, the writer's form and what
// hand editing or other tools make; anything else refuses the file with its
// name and leaves it as it was.
TEST_F(Files, NumberFieldsReadAsPlainDecimalsOnly) {
    struct Case {
        const char* field;
        double asDouble;  // read as a 64-bit field; NAN: refused
        float asFloat;    // read as a 32-bit field; NAN: refused
    };
    // NAN equals nothing, so a field that should be refused but is read fails the EXPECT_EQ, and
    // one wrongly refused fails the isnan check.
    constexpr float kNo = NAN;
    // The range depends on the width asked for: 1E+39 fits a double but not a float, which ends
    // near 3.4028E+38. At 16 digits the largest double, 1.7976931348623157E+308, is rounded up to
    // a value beyond itself, so that text is refused for both widths.
    const std::vector<Case> cases = {
        {"0", 0, 0},
        {"1986", 1986, 1986},
        {".7", 0.7, 0.7f},
        {"-2.07", -2.07, -2.07f},
        {"1.5D+20", 1.5e20, 1.5e20f},
        {"1.234568E-02", 1.234568e-2, 1.234568e-2f},
        {"1.797693134862316D+308", kNo, kNo},  // the largest double as 16 digits show it
        {"3.402823E+38", 3.402823e38, 3.402823e38f},
        {"1E+39", 1e39, kNo},
        {"1.234567890123456D+100", 1.234567890123456e100, kNo},
        {"1.401298E-45", 1.401298e-45, 1.401298e-45f},
        {"nan", kNo, kNo},
        {"-nan", kNo, kNo},
        {"inf", kNo, kNo},
        {"-inf", kNo, kNo},
        {"0x1p4", kNo, kNo},
        {"1e999", kNo, kNo},
        {"1E999", kNo, kNo},
        {"1e5", 1e5, 1e5f},
        {"1E5", 1e5, 1e5f},
        {"1E+5", 1e5, 1e5f},
        {"1E+005", 1e5, 1e5f},
        {"1.E+05", 1e5, 1e5f},
        {"10E+05", 1e6, 1e6f},
        {"-3E2", -300, -300},
        {"+5", 5, 5},
        {"-0", 0, 0},
        {"05", 5, 5},
        {"0.5", 0.5, 0.5f},
        {"1.50", 1.5, 1.5f},
        {"5.", 5, 5},
        {"18.00", 18, 18},
        {".5", 0.5, 0.5f},
        {"1.5E2", 150, 150},
        {"-.25e+1", -2.5, -2.5f},
        {"2d3", 2000, 2000},
        {"1e-999", 0, 0},  // below the least value: 0
        {"1e", kNo, kNo},
        {"1e+", kNo, kNo},
        {"e5", kNo, kNo},
        {"1.2.3", kNo, kNo},
        {"--5", kNo, kNo},
        {"+-5", kNo, kNo},
        {"0x10", kNo, kNo},
        {"infinity", kNo, kNo},
        {".", kNo, kNo},
        {"-", kNo, kNo},
        {"1 2", kNo, kNo},
        {"12abc", kNo, kNo},
        {"abc", kNo, kNo},
        {"\"4.5\"", kNo, kNo},
        {"", kNo, kNo},
    };
    FileSystem files(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The second field keeps the first one in being: without the comma, the empty case would
        // be a file of line ends only, which has no field to refuse.
        const std::string bytes = std::string(c.field) + ",0\r\n";  // an empty field too
        spit(dir / "N.FND", bytes);
        for (bool wide : {true, false}) {
            // Each width opens the file anew, since a read moves on and the second one would meet
            // the 0 after the comma.
            DataFile f = files.openRead("N", ".FND");
            // The 32-bit expectation is widened from a float, just as the value read is, so 0.7f
            // is compared with 0.7f and not with 0.7.
            const double want = wide ? c.asDouble : c.asFloat;
            double got = 0;
            try {
                got = wide ? pw::readDouble(f) : pw::readFloat(f);
                EXPECT_EQ(got, want) << (wide ? "double" : "float");
            } catch (const AppError& e) {
                EXPECT_TRUE(std::isnan(want)) << (wide ? "double" : "float") << " refused";
                EXPECT_EQ(e.number(), pw::ioerr::BadNumber);
                // The message shows the field without its enclosing quotes, hence 4.5 for the
                // quoted case. For the empty field, c.field[0] is the terminating zero, so the
                // test of it is valid.
                EXPECT_EQ(e.detail(), "N.FND: not a number this program writes: \"" +
                                          std::string(c.field[0] == '"' ? "4.5" : c.field) +
                                          "\"; the file is left as it was");
            }
        }
        EXPECT_EQ(slurp(dir / "N.FND"), bytes);
    }
}

TEST_F(Files, AnIncompleteLastRecordRunsPastTheEnd) {
    spit(dir / "CUT.MNY", "\"X\",100,3,1986\r\n\"Y\",50\r\n");
    FileSystem files(dir);
    DataFile f = files.openRead("CUT", ".MNY");
    // The first record reads whole. The second gives Y and 50, then the first readFloat finds
    // nothing left. The eof test cannot prevent this, as it looks only between records.
    int n = errorNumber([&] {
        while (!f.eof()) {
            f.readText();
            readDouble(f);
            readFloat(f);
            readFloat(f);
        }
    });
    EXPECT_EQ(n, pw::ioerr::InputPastEnd);
}

TEST_F(Files, AppendingAddsToTheEndAndWritingEmpties) {
    FileSystem files(dir);
    // The temporary DataFile is destroyed at the end of the statement, so the first append is over
    // before the second one opens the file.
    writeRecord(files.openAppend("NEW", ".MNY"), {"A", 1.0, 1.0f, 2000.0f});  // created
    writeRecord(files.openAppend("NEW", ".MNY"), {"B", 2.0, 2.0f, 2001.0f});
    EXPECT_EQ(slurp(dir / "NEW.MNY"), "\"A\",1,1,2000\r\n\"B\",2,2,2001\r\n");
    // Opening for writing empties the file by itself, with no record written; an empty file is
    // then at its end at once.
    files.openWrite("NEW", ".MNY");
    EXPECT_EQ(slurp(dir / "NEW.MNY"), "");
    EXPECT_TRUE(files.openRead("NEW", ".MNY").eof());
}

TEST_F(Files, MissingFilesAndDrives) {
    fs::create_directory(dir / "floppy");
    spit(dir / "floppy" / "BONDS1.MNY", "\"F\",1,1,1999\r\n");
    FileSystem files(dir);

    // Reading, deleting and renaming need the file to be there; exists just answers false.
    EXPECT_EQ(errorNumber([&] { files.openRead("NOSUCH", ".MNY"); }), pw::err::FileNotFound);
    EXPECT_EQ(errorNumber([&] { files.remove("NOSUCH", ".MNY"); }), pw::err::FileNotFound);
    EXPECT_EQ(errorNumber([&] { files.rename("NOSUCH", ".TMP", "X", ".MNY"); }), pw::err::FileNotFound);
    EXPECT_FALSE(files.exists("NOSUCH", ".MNY"));

    // Unmapped drive, then a mapping to a directory that is not there.
    EXPECT_EQ(errorNumber([&] { files.openRead("A:BONDS1", ".MNY"); }), pw::err::DiskNotReady);
    EXPECT_EQ(errorNumber([&] { files.openWrite("B:BONDS1", ".MNY"); }), pw::err::DiskNotReady);
    files.setDriveA(dir / "nodisk");
    EXPECT_EQ(errorNumber([&] { files.openAppend("A:BONDS1", ".MNY"); }), pw::err::DiskNotReady);
    // Without its directory a drive is an error even for exists: "no disk" must not pass for "no
    // such file".
    EXPECT_EQ(errorNumber([&] { files.exists("A:BONDS1", ".MNY"); }), pw::err::DiskNotReady);
    EXPECT_EQ(errorNumber([&] { files.list("A:*.MNY"); }), pw::err::DiskNotReady);
    // The failed append must not create the drive's directory on its way.
    EXPECT_FALSE(fs::exists(dir / "nodisk"));

    // The letter can be mapped again at any time; the same FileSystem uses the new directory from
    // the next call on.
    files.setDriveA(dir / "floppy");
    DataFile f = files.openRead("A:BONDS1", ".MNY");
    // The name reported is the one with the drive letter, not the path of the directory behind it.
    EXPECT_EQ(f.name(), "A:BONDS1.MNY");
    EXPECT_EQ(f.readText(), "F");
    EXPECT_FALSE(files.exists("BONDS1", ".MNY"));  // not in the current directory
    // Drive, name and extension are all matched without regard to case.
    EXPECT_TRUE(files.exists("a:bonds1", ".mny"));
}

TEST_F(Files, DeletionByScratchFileAndRename) {
    fs::create_directory(dir / "floppy");
    FileSystem files(dir);
    // The letter is mapped in lower case and used in upper case below; both mean the same drive.
    files.setDrive('a', dir / "floppy");
    // These steps are how a record gets deleted: the records to keep go to a scratch file, the old
    // file is removed, and the scratch file takes over its name.
    writeRecord(files.openWrite("A:BONDS1", ".MNY"), {"OLD", 1.0, 1.0f, 1990.0f});
    writeRecord(files.openWrite("A:XBNDX", ".TMP"), {"KEPT", 2.0, 2.0f, 1991.0f});
    files.remove("A:BONDS1", ".MNY");
    EXPECT_FALSE(files.exists("A:BONDS1", ".MNY"));
    files.rename("A:XBNDX", ".TMP", "BONDS1", ".MNY");  // stays on drive A:
    EXPECT_FALSE(fs::exists(dir / "floppy" / "XBNDX.TMP"));
    EXPECT_EQ(slurp(dir / "floppy" / "BONDS1.MNY"), "\"KEPT\",2,2,1991\r\n");

    // An existing target is replaced, so nothing is lost if the delete was skipped.
    writeRecord(files.openWrite("XBNDX", ".TMP"), {"NEW"});
    writeRecord(files.openWrite("FUND1", ".MNY"), {"OLD"});
    files.rename("XBNDX", ".TMP", "FUND1", ".MNY");
    EXPECT_EQ(slurp(dir / "FUND1.MNY"), "\"NEW\"\r\n");
}

TEST_F(Files, NamesIgnoreCaseAsOnTheOldDisks) {
    spit(dir / "bonds1.mny", "\"LOW\",1,1,1999\r\n");
    FileSystem files(dir);
    EXPECT_TRUE(files.exists("BONDS1", ".MNY"));
    EXPECT_EQ(files.openRead("BONDS1", ".MNY").readText(), "LOW");
    // The append must find the file under its existing spelling. Where the disk tells cases apart,
    // a new BONDS1.MNY would split the records over two files.
    writeRecord(files.openAppend("BONDS1", ".MNY"), {"UP", 2.0, 2.0f, 2000.0f});
    EXPECT_FALSE(fs::exists(dir / "BONDS1.MNY"));
    EXPECT_EQ(slurp(dir / "bonds1.mny"), "\"LOW\",1,1,1999\r\n\"UP\",2,2,2000\r\n");
}

TEST_F(Files, ListingMatchesThePatternWithoutRegardToCase) {
    // "MNY" and "X.MNYX" are near misses: the pattern needs the point and must match up to the end
    // of the name.
    for (const char* n : {"ZED.MNY", "alpha.mny", "Beta.Mny", "FUND1.FND", "MNY", "X.MNYX"}) spit(dir / n, "12345");
    // A directory is left out of the listing even when its name fits the pattern.
    fs::create_directory(dir / "DIRSTUFF.MNY");
    FileSystem files(dir);
    std::vector<std::string> names;
    for (const pw::DirEntry& e : files.list("*.MNY")) names.push_back(e.name);
    // The order ignores case too: sorted by bytes, capitals would come first and give Beta.Mny,
    // ZED.MNY, alpha.mny.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.mny", "Beta.Mny", "ZED.MNY"}));
    auto fnd = files.list("*.fnd");
    ASSERT_EQ(fnd.size(), 1u);
    EXPECT_EQ(fnd[0].name, "FUND1.FND");
    EXPECT_EQ(fnd[0].size, 5u);
    EXPECT_GT(fnd[0].modified, 0);
    EXPECT_TRUE(files.list("*.TMP").empty());
    // A pattern obeys the rules for names, so it cannot list a directory outside the mapped one.
    EXPECT_EQ(errorNumber([&] { files.list("../*.MNY"); }), pw::err::BadFileName);
}

TEST_F(Files, CloseAllEndsEveryOpenFile) {
    FileSystem files(dir);
    DataFile w = files.openWrite("ONE", ".MNY");
    DataFile r;
    {
        writeRecord(files.openWrite("TWO", ".MNY"), {"X"});
        // r starts without a file and gets one by assignment, so closeAll below must also reach a
        // file whose handle has changed hands.
        r = files.openRead("TWO", ".MNY");
    }
    EXPECT_TRUE(w.isOpen());
    EXPECT_TRUE(r.isOpen());
    files.closeAll();
    EXPECT_FALSE(w.isOpen());
    EXPECT_FALSE(r.isOpen());
    // The handles outlive their files; using one afterwards is an error with its own number, for
    // writing as for reading.
    EXPECT_EQ(errorNumber([&] { writeRecord(w, {"X"}); }), pw::ioerr::FileNotOpen);
    EXPECT_EQ(errorNumber([&] { r.readText(); }), pw::ioerr::FileNotOpen);
    // The wrong direction is refused rather than ignored.
    DataFile again = files.openRead("TWO", ".MNY");
    EXPECT_EQ(errorNumber([&] { writeRecord(again, {"X"}); }), pw::ioerr::BadFileMode);
}

TEST_F(Files, FullDiskIsErrorSixtyOne) {
    std::error_code ec;
    // On Linux, /dev/full can be opened but refuses each write for lack of space, so through the
    // link the open succeeds and the write fails.
    fs::create_symlink("/dev/full", dir / "FULL.MNY", ec);
    if (ec || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    FileSystem files(dir);
    DataFile f = files.openWrite("FULL", ".MNY");
    try {
        // The error has to come out of this very call. If the record waited in a buffer until the
        // file was closed, the caller would take it for saved.
        writeRecord(f, {"M18005555EE", 100.0, 3.0f, 1986.0f});
        FAIL() << "no error";
    } catch (const PlatformError& fault) {
        // The file layer throws a PlatformError here; the number and the text for the user come
        // from building an AppError out of it.
        const AppError e(fault);
        EXPECT_EQ(e.number(), pw::err::DiskFull);
        EXPECT_NE(e.detail().find("FULL.MNY"), std::string::npos) << e.detail();
    }
}

TEST_F(Files, OtherFailuresAreFatalWithTheirReason) {
    // A directory in the file's place stops any user from opening it for writing, while permission
    // bits would not stop root.
    fs::create_directory(dir / "IN.MNY");  // a directory where a file is wanted
    FileSystem files(dir);
    try {
        files.openWrite("IN", ".MNY");
        FAIL() << "no error";
    } catch (const PlatformError& fault) {
        const AppError e(fault);
        // The name itself is good, so this must not be reported as BadFileName; the text has to
        // say which file was meant.
        EXPECT_EQ(e.number(), pw::ioerr::PathAccess);
        EXPECT_NE(e.detail().find("IN.MNY"), std::string::npos) << e.detail();
    }
}

}  // namespace

/*
 * Holds a table of named report runs, which tests look up by name or walk from end to end. A run
 * has two steps in a fixed order: first its data files, if it reads any, are written to the app's
 * folder, then its keys are queued, with the destination letter passed in. The caller runs the app
 * afterwards. The table keeps no app and no state between runs, so one entry can be started on
 * several apps, to compare destinations for example.
 */
#pragma once
// Every report of every category, each with the data files it reads and
// the keys from the main menu to its first line, to the screen or the
// printer.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/app.h"
#include "support/files.h"
#include "support/keys.h"

namespace pw::test {

namespace fs = std::filesystem;

struct Report {
    const char* name;
    // Writes the data files the report reads.
    std::function<void(const fs::path&)> files;
    // From the main menu to the report; `to` is 'S' or 'P'.
    std::function<void(App&, char to)> start;
};

// One line of a bond file, ended by CR LF: bond("B", 100, 5, 2003) gives "B",100,5,2003 with the
// quotes around the serial.
inline std::string bond(std::string_view serial, int face, int month, int year) {
    return "\"" + std::string(serial) + "\"," + std::to_string(face) + "," + std::to_string(month) + "," +
           std::to_string(year) + "\r\n";
}

inline std::string manyBonds() {
    std::string s;
    // Seventy bonds with different serials, Q1000EE to Q1069EE. The shift cycles the face through
    // 50, 100, 200 and 400; months run 1 to 12 and years 1985 to 2003, all before the 6/2006 its
    // report asks for.
    for (int k = 0; k < 70; ++k) s += bond("Q" + std::to_string(1000 + k) + "EE", 50 << (k % 4), 1 + k % 12, 1985 + k % 19);
    return s;
}

// Three lines of fund data, then one line a year. The remainders vary the figures but keep them
// repeatable: 1950 gives 1950,.3,0,14. The first figure stays between .3 and .7, so it needs one
// digit after the point.
inline std::string fundYears(const char* name, int first, int count) {
    std::string s = "\"" + std::string(name) + "\"\r\n.045\r\n10\r\n";
    for (int y = first; y < first + count; ++y)
        s += std::to_string(y) + ",." + std::to_string(3 + y % 5) + "," + std::to_string(y % 3) + "," +
             std::to_string(10 + y % 7) + "\r\n";
    return s;
}

// kind is the key after the destination: '1' for the annual schedule, '2' for the monthly one.
inline void loans(App& app, char to, char kind, const std::string& typed) {
    app.open('L', 8);
    app.key(keys::chr(to)).key(keys::chr(kind));
    app.type(typed);
}

// Takes one code for each frequency menu, in the order the menus appear. Each menu opens on its
// first choice, so {1, 4} is Enter, then three Downs and Enter.
inline void menu(App& app, char letter, int selection, std::initializer_list<int> frequencies) {
    app.open(letter, selection);
    for (int code : frequencies) {
        for (int k = 1; k < code; ++k) app.key(keys::Down);
        app.key(keys::Enter);
    }
}

inline const std::vector<Report>& reports() {
    // Built on the first call and kept to the end of the program, so references to its entries
    // stay valid.
    static const std::vector<Report> all = {
        {"loan-annual", {}, [](App& a, char to) { loans(a, to, '1', "10.5\r50000\r30\r7\r1992\r\r\r"); }},
        {"loan-annual-range-title", {},
         [](App& a, char to) { loans(a, to, '1', "9\r120000\r15\r3\r2001\rN\r2004\r2009\rY\rOUR HOUSE\r"); }},
        {"loan-monthly", {}, [](App& a, char to) { loans(a, to, '2', "10.5\r50000\r30\r1\r1992\r\r\r"); }},
        {"loan-monthly-range", {},
         [](App& a, char to) { loans(a, to, '2', "10.5\r50000\r30\r1\r1992\rn\r1995\r1997\r\r"); }},
        {"loan-never-paid-off", {}, [](App& a, char to) { loans(a, to, '1', "10.5\r.01\r30\r1\r1992\r\r\r"); }},
        {"loan-monthly-never-paid-off", {},
         [](App& a, char to) { loans(a, to, '2', "10.5\r.01\r3\r5\r1992\r\r\r"); }},
        {"annuity", {},
         [](App& a, char to) {
             a.open('A', 5);
             a.key(keys::chr(to));
             a.type("30000\r10\r8.25\r\r\r");
         }},
        {"annuity-range-title", {},
         [](App& a, char to) {
             a.open('A', 5);
             a.key(keys::chr(to));
             a.type("250000\r40\r6.5\rn\r3\r33\rY\rMY ANNUITY\r");
         }},
        {"fixed", {},
         [](App& a, char to) {
             menu(a, 'F', 5, {1});
             a.key(keys::chr(to));
             a.type("25000\r6\r12.25\r\r\r");
         }},
        {"fixed-monthly-long", {},
         [](App& a, char to) {
             menu(a, 'F', 5, {4});
             a.key(keys::chr(to));
             a.type("1000\r45\r7.5\rn\r2\r44\rY\rGROWTH\r");
         }},
        {"periodic", {},
         [](App& a, char to) {
             menu(a, 'P', 5, {1, 4});
             a.key(keys::chr(to));
             a.type("2000\r20\r7.81\r\r\r");
         }},
        {"periodic-weekly-long", {},
         [](App& a, char to) {
             menu(a, 'P', 5, {6, 5});
             a.key(keys::chr(to));
             a.type("25\r35\r5.5\rN\r4\r35\rY\rSAVINGS\r");
         }},
        {"retirement", {},
         [](App& a, char to) {
             a.open('R', 4);
             a.key(keys::chr(to));
             a.type("400000\r6\r5\r22\r\r\r");
         }},
        {"retirement-lack-of-funds", {},
         [](App& a, char to) {
             a.open('R', 4);
             a.key(keys::chr(to));
             a.type("10000\r10\r3\r22\r\r\r");
         }},
        {"retirement-range-title", {},
         [](App& a, char to) {
             a.open('R', 4);
             a.key(keys::chr(to));
             // The range is typed twice: 5 to 23 runs past the 22 entered above, and 5 to 16
             // answers the question when it is asked again.
             a.type("400000\r6\r5\r22\rno\r5\r23\r5\r16\rY\rMY RETIREMENT PLAN\r");
         }},
        {"bonds",
         [](const fs::path& d) {
             // D is dated 4/2004, one month after the 3/2004 the report is asked for, so the file
             // holds bonds on both sides of that date.
             spit(d / "BONDS1.MNY", bond("M18005555EE", 100, 3, 1999) + bond("B", 100, 5, 2003) +
                                        bond("C", 1000, 1, 2004) + bond("D", 75, 4, 2004));
         },
         [](App& a, char to) {
             a.open('U', 4);
             a.type("BONDS1\r");
             a.key(keys::chr(to));
             a.type("3\r2004\rN\r");
         }},
        {"bonds-many-title", [](const fs::path& d) { spit(d / "MANY.MNY", manyBonds()); },
         [](App& a, char to) {
             a.open('U', 4);
             a.type("MANY\r");
             a.key(keys::chr(to));
             a.type("6\r2006\rY\rOUR BONDS\r");
         }},
        {"funds",
         [](const fs::path& d) {
             spit(d / "FUND1.FND", "\"STEADY GROWTH FUND\"\r\n0\r\n19.56\r\n"
                                   "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n");
         },
         [](App& a, char to) {
             a.open('M', 4);
             a.entry("FUND1");
             a.key(keys::chr(to));
             a.type("1986\r1988\rN\r");
         }},
        {"funds-long-title", [](const fs::path& d) { spit(d / "LONG.FND", fundYears("LONG ONE", 1950, 45)); },
         [](App& a, char to) {
             // The file covers 1950 to 1994; the report leaves out the first year and runs to the
             // last.
             a.open('M', 4);
             a.entry("LONG");
             a.key(keys::chr(to));
             a.type("1951\r1994\rY\rMY FUND\r");
         }},
    };
    return all;
}


// The case of that name.
inline const Report& report(std::string_view name) {
    for (const Report& r : reports())
        if (r.name == name) return r;
    // A misspelt name stops the test here with the name in the message, so callers need no check
    // of the result.
    throw std::invalid_argument("no report case " + std::string(name));
}

}  // namespace pw::test

/*
 * Holds two tables of worked examples for the calculators, as plain data that runs nothing itself.
 * An entry gives the same calculation twice, as keystrokes for a dialog and as words for the
 * command line, with one set of expected text, so both ways in are held to the same answer. The
 * first table lists answers with their screen positions; the second lists printed reports with the
 * data files they read. Small formatting helpers build both the file records and the expected
 * report lines, so a column width is written in one place. Both tables are reached through
 * functions that return a reference to a vector filled on the first call.
 */
#pragma once
// Worked examples typed on the screens and given to `pennywit calc`: the
// keys of the dialog, the words of the command, and the lines both show.
#include <string>
#include <utility>
#include <vector>

namespace pw::test {

// Filled by position, so the order of the fields is part of the table's format: a field added in
// the middle shifts the values of the entries. Fields with defaults may be left off at the end,
// but one in between must be written out to reach a later one. A daily case ends with 0, {}, {5}
// to get past status and rows, and the tax cases end with 0, {14, 16, 18}, {}, 3 to set the
// column.
struct CalcCase {
    const char* name;
    // R, the retirement category, is used in the table as well. The interval has the number zero
    // here, not the character '0'.
    char letter;    // the category (L, A, F, P), or 0 for the date interval (F2)
    // Counts from 1 in the menu of the letter, so the same number means different calculations
    // under different letters: 3 is the loan rate under L and the annuity life under A. The
    // interval has no category menu and holds 0.
    int selection;  // of its menu
    // \r is the Enter that ends a field, while single-letter or digit choices in the accelerated
    // loan take none: 1U10.5\r is choice 1 (life), choice U (until the end), then the rate 10.5.
    // An empty field stands for zero, as in 50000\r\r30\r, which pairs with --payment 0. The
    // fields follow the dialog's order, which can differ from that of the options: the retirement
    // lump sum types the withdrawal before the inflation.
    std::string typed;
    // One element per argument, so no quoting or splitting is involved. These must carry
    // everything the dialog gets by other routes too: the compounding and deposit frequencies,
    // which the fixed and periodic dialogs take from menus, appear here as --compounding and
    // --deposits with a word.
    std::vector<std::string> words;  // after "calc"
    // The answer lines from their first row (18, or where the dialog
    // writes them), one per row, or the message that stands instead.
    int firstRow;
    // The spaces count: most numbers are followed by one, and a minus sign takes the place of the
    // space before a number, as in =-2.07. Zeros at the end of the decimals are dropped, so a
    // payment of 457.00 reads 457 and a value of 16105.10 reads 16105.1. With rows left empty the
    // lines run downwards from firstRow: the five of the loan points case start at 15 and end at
    // 19.
    std::vector<std::string> lines;
    // An unusual number is still an answer and keeps 0: the loan rate of -2.07, the -7.28 years to
    // a goal below the investment and the rate of -100 all do.
    int status = 0;  // of calc: 1 when a message stands for the answer
    // When given, it needs one row for each entry of lines, in the same order. The interval has
    // five lines on rows 14, 15, 17, 19 and 21, and its firstRow repeats the first of them.
    std::vector<int> rows = {};  // the rows of the lines where they are not one after another
    // The positions chosen in the frequency menus before the dialog (the
    // deposits', then the compounding's), each by Down and Enter.
    std::vector<int> frequencies = {};
    // Zero means that the usual column applies, so column 0 itself cannot be asked for. The tax
    // cases set 3, as their three alternatives side by side need more width.
    int col = 0;  // the lines' column where it is not the box's (29) or the interval's (10)
};

// The vector is a static inside an inline function, so the program has a single copy, built on the
// first call and kept until exit; references to its entries stay valid. In the frequency lists, 1
// to 4 are annually, semiannually, quarterly and monthly in both menus, but 5 is daily for the
// compounding and biweekly for the deposits, whose 6 is weekly. Fixed cases give the compounding
// alone; periodic cases give the deposits first, so {6, 3} is weekly deposits compounded
// quarterly.
inline const std::vector<CalcCase>& calcCases() {
    static const std::vector<CalcCase> cases = {
        {"loan payment", 'L', 1, "10.5\r50000\r30\r",
         {"loan", "payment", "--rate", "10.5", "--amount", "50000", "--years", "30"},
         18,
         {"Monthly Payment for P & I  = $ 457.37 ", "Total Interest Paid ~ $ 114653 "}},
        {"loan payment, whole", 'L', 1, "12\r5143.54\r1\r",
         {"loan", "payment", "--rate", "12", "--amount", "5143.54", "--years", "1"},
         18,
         {"Monthly Payment for P & I  = $ 457 ", "Total Interest Paid ~ $ 340 "}},
        {"loan principal", 'L', 2, "500\r10.5\r30\r",
         {"loan", "principal", "--payment", "500", "--rate", "10.5", "--years", "30"},
         18,
         {"Largest Affordable Loan = $ 54660.38 "}},
        {"loan rate", 'L', 3, "50000\r600\r30\r",
         {"loan", "rate", "--amount", "50000", "--payment", "600", "--years", "30"},
         18,
         {"Highest Affordable Interest Rate (%) = 14.19 "}},
        {"loan rate below zero", 'L', 3, "50000\r100\r30\r",
         {"loan", "rate", "--amount", "50000", "--payment", "100", "--years", "30"},
         18,
         {"Highest Affordable Interest Rate (%) =-2.07 "}},
        {"loan points", 'L', 4, "9.95\r120000\r30\r2.5\r",
         {"loan", "points", "--rate", "9.95", "--amount", "120000", "--years", "30", "--points", "2.5"},
         15,
         {"Your TRUE Interest Rate = 10.25 %", "TRUE Total Interest Paid          = $ 260514 ",
          "Interest Lost by Prepaying Points = $ 13403 ", std::string(47, '-'),
          "TOTAL TRUE COST OF THIS LOAN      = $ 273917 "}},
        {"loan term", 'L', 5, "50000\r600\r10.5\r",
         {"loan", "term", "--amount", "50000", "--payment", "600", "--rate", "10.5"},
         18,
         {" Years Required to Repay Loan = 12.49 "}},
        {"loan term, never paid off", 'L', 5, "50000\r437.50\r10.5\r",
         {"loan", "term", "--amount", "50000", "--payment", "437.50", "--rate", "10.5"},
         18,
         {"*** THIS LOAN WILL NEVER BE PAID OFF ***"},
         1},
        {"loan balloon", 'L', 7, "11.2\r90000\r20\r10\r",
         {"loan", "balloon", "--rate", "11.2", "--amount", "90000", "--years", "20", "--balloon-years", "10"},
         17,
         {"Remaining Loan Balance = $ 67771.39 ", "Required Balloon Payment = $ 68712.64 ",
          "(Includes last monthly payment)"}},
        {"loan accelerated, new life until the end", 'L', 6, "1U10.5\r31500\r500\r40\r",
         {"loan", "accelerated", "--find", "life", "--increase", "until-end", "--rate", "10.5", "--balance", "31500",
          "--payment", "500", "--added", "40"},
         18,
         {" Loan will be Repaid in 82 Months", " ( 6.83  Years )"}},
        {"loan accelerated, new payment until the end", 'L', 6, "2U10.5\r31500\r5\r",
         {"loan", "accelerated", "--find", "payment", "--increase", "until-end", "--rate", "10.5", "--balance",
          "31500", "--new-years", "5"},
         18,
         {" Your New Monthly Payment is $ 677.06 "}},
        {"loan accelerated, too low", 'L', 6, "1U10.5\r50000\r400\r30\r",
         {"loan", "accelerated", "--find", "life", "--increase", "until-end", "--rate", "10.5", "--balance", "50000",
          "--payment", "400", "--added", "30"},
         16,
         {"*** YOUR PAYMENTS ARE TOO LOW ***"},
         1},
        {"loan accelerated, a balance that cannot move", 'L', 6, "1u12\r10000\r100\r0\r",
         {"loan", "accelerated", "--find", "life", "--increase", "until-end", "--rate", "12", "--balance", "10000",
          "--payment", "100", "--added", "0"},
         16,
         {"*** THIS LOAN WILL NEVER BE PAID OFF ***"},
         1},
        {"loan accelerated, short term, new life", 'L', 6, "1S10.5\r75000\r30\r120\r24\r200\r",
         {"loan", "accelerated", "--find", "life", "--increase", "short-term", "--rate", "10.5", "--amount", "75000",
          "--years", "30", "--regular-months", "120", "--increased-months", "24", "--added", "200"},
         19,
         {"Loan is Repaid in 26.48 Years from its beginning"}},
        {"loan accelerated, short term, new payment", 'L', 6, "2S10.5\r75000\r30\r120\r24\r20\r",
         {"loan", "accelerated", "--find", "payment", "--increase", "short-term", "--rate", "10.5", "--amount",
          "75000", "--years", "30", "--regular-months", "120", "--increased-months", "24", "--new-years", "20"},
         19,
         {"Your Temporary Monthly Payment = $ 1514.96 "}},
        {"loan accelerated, desired life too short", 'L', 6, "2S10.5\r75000\r30\r120\r120\r20\r",
         {"loan", "accelerated", "--find", "payment", "--increase", "short-term", "--rate", "10.5", "--amount",
          "75000", "--years", "30", "--regular-months", "120", "--increased-months", "120", "--new-years", "20"},
         19,
         {"*** DESIRED LIFE OF LOAN IS TOO SHORT ***"},
         1},
        {"loan accelerated, no temporary payment", 'L', 6, "2S10.5\r75000\r30\r120\r0\r20\r",
         {"loan", "accelerated", "--find", "payment", "--increase", "short-term", "--rate", "10.5", "--amount",
          "75000", "--years", "30", "--regular-months", "120", "--increased-months", "0", "--new-years", "20"},
         19,
         {"*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***"},
         1},
        {"loan rate, no payment", 'L', 3, "50000\r\r30\r",
         {"loan", "rate", "--amount", "50000", "--payment", "0", "--years", "30"},
         18,
         {"*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"},
         1},
        {"annuity amount", 'A', 1, "2000\r10\r8.5\r",
         {"annuity", "amount", "--income", "2000", "--years", "10", "--rate", "8.5"},
         18,
         {"Amount to place in the Annuity  = $ 161308.9 "}},
        {"annuity income", 'A', 2, "30000\r10\r8.25\r",
         {"annuity", "income", "--amount", "30000", "--years", "10", "--rate", "8.25"},
         18,
         {"Income from the Annuity (Monthly)  = $ 367.96 "}},
        {"annuity life", 'A', 3, "25000\r200\r8\r",
         {"annuity", "life", "--amount", "25000", "--income", "200", "--rate", "8"},
         18,
         {"Life of the Annuity (years)  =  22.47 "}},
        {"annuity never exhausted", 'A', 3, "25000\r150\r8\r",
         {"annuity", "life", "--amount", "25000", "--income", "150", "--rate", "8"},
         18,
         {"YOU WILL NEVER EXHAUST THIS ANNUITY."},
         1},
        {"annuity rate", 'A', 4, "42000\r500\r10\r",
         {"annuity", "rate", "--amount", "42000", "--income", "500", "--years", "10"},
         18,
         {"Rate of Interest Earned (%)  =  7.57 "}},
        {"annuity rate, no income", 'A', 4, "42000\r0\r10\r",
         {"annuity", "rate", "--amount", "42000", "--income", "0", "--years", "10"},
         18,
         {"*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"},
         1},
        {"retirement lump sum", 'R', 1, "7\r20000\r5\r20\r",
         {"retirement", "lump-sum", "--rate", "7", "--inflation", "5", "--withdrawal", "20000", "--years", "20"},
         18,
         {" Required Lump Sum Investment = $ 330000 "}},
        {"retirement lump sum, no withdrawal", 'R', 1, "7\r\r5\r20\r",
         {"retirement", "lump-sum", "--rate", "7", "--inflation", "5", "--withdrawal", "0", "--years", "20"},
         18,
         {" Required Lump Sum Investment = $ 0 "}},
        {"retirement lump sum, a part year", 'R', 1, "7\r20000\r5\r20.5\r",
         {"retirement", "lump-sum", "--rate", "7", "--inflation", "5", "--withdrawal", "20000", "--years", "20.5"},
         18,
         {" Required Lump Sum Investment = $ 330000 "}},
        {"retirement lump sum, 0 years", 'R', 1, "7\r20000\r5\r0\r",
         {"retirement", "lump-sum", "--rate", "7", "--inflation", "5", "--withdrawal", "20000", "--years", "0"},
         18,
         {"*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***"},
         1},
        {"retirement lump sum, no answer", 'R', 1, "7\r1000000000\r5\r20\r",
         {"retirement", "lump-sum", "--rate", "7", "--inflation", "5", "--withdrawal", "1000000000", "--years", "20"},
         18,
         {"*** NO ANSWER CAN BE FOUND FOR THESE INPUTS ***"},
         1},
        {"retirement withdrawal", 'R', 2, "300000\r8.5\r6\r20\r",
         {"retirement", "withdrawal", "--lump-sum", "300000", "--rate", "8.5", "--inflation", "6", "--years", "20"},
         18,
         {" Allowable Base Year Withdrawal = $ 18900 "}},
        {"retirement withdrawal, 100 years", 'R', 2, "300000\r8.5\r6\r100\r",
         {"retirement", "withdrawal", "--lump-sum", "300000", "--rate", "8.5", "--inflation", "6", "--years", "100"},
         18,
         {" Allowable Base Year Withdrawal = $ 8000 "}},
        {"retirement withdrawal, 101 years", 'R', 2, "300000\r8.5\r6\r101\r",
         {"retirement", "withdrawal", "--lump-sum", "300000", "--rate", "8.5", "--inflation", "6", "--years", "101"},
         18,
         {"*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***"},
         1},
        {"retirement life", 'R', 3, "420000\r7.5\r35000\r4\r",
         {"retirement", "life", "--lump-sum", "420000", "--rate", "7.5", "--withdrawal", "35000", "--inflation", "4"},
         18,
         {"Years until your Investments are Depleted = 16 "}},
        {"retirement life, never depleted", 'R', 3, "1000000\r10\r10000\r0\r",
         {"retirement", "life", "--lump-sum", "1000000", "--rate", "10", "--withdrawal", "10000", "--inflation", "0"},
         18,
         {"*** INVESTMENTS LAST MORE THAN 100 YEARS ***"},
         1},
        {"retirement schedule, 0 years", 'R', 4, "s400000\r6\r5\r\r",
         {"retirement", "schedule", "--lump-sum", "400000", "--rate", "6", "--inflation", "5", "--years", "0"},
         18,
         {"*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***"},
         1},
        {"retirement schedule, no answer", 'R', 4, "S3000000\r12\r0\r40\r",
         {"retirement", "schedule", "--lump-sum", "3000000", "--rate", "12", "--inflation", "0", "--years", "40"},
         18,
         {"*** NO ANSWER CAN BE FOUND FOR THESE INPUTS ***"},
         1},
        {"fixed value, daily", 'F', 1, "10000\r5\r7.35\r",
         {"fixed", "value", "--compounding", "daily", "--amount", "10000", "--years", "5", "--rate", "7.35"},
         18,
         {"Value of Investment at Maturity  = $ 14440.65 "},
         0, {}, {5}},
        {"fixed investment, semiannually", 'F', 2, "20000\r12\r8.75\r",
         {"fixed", "investment", "--compounding", "semiannually", "--goal", "20000", "--years", "12", "--rate", "8.75"},
         18,
         {"Required Initial Investment  = $ 7156.72 "},
         0, {}, {2}},
        {"fixed years, monthly", 'F', 3, "30000\r15000\r9.85\r",
         {"fixed", "years", "--compounding", "monthly", "--goal", "30000", "--amount", "15000", "--rate", "9.85"},
         18,
         {"Years Required to Reach Goal  = 7.07 "},
         0, {}, {4}},
        {"fixed years, a goal below the investment", 'F', 3, "10000\r20000\r10\r",
         {"fixed", "years", "--compounding", "annually", "--goal", "10000", "--amount", "20000", "--rate", "10"},
         18,
         {"Years Required to Reach Goal  =-7.28 "},
         0, {}, {1}},
        {"fixed rate, quarterly", 'F', 4, "60000\r24000\r12\r",
         {"fixed", "rate", "--compounding", "quarterly", "--goal", "60000", "--amount", "24000", "--years", "12"},
         18,
         {"Interest Required to Reach Goal(%) = 7.71 "},
         0, {}, {3}},
        {"fixed rate, a goal of the investment itself", 'F', 4, "500\r500\r3\r",
         {"fixed", "rate", "--compounding", "annually", "--goal", "500", "--amount", "500", "--years", "3"},
         18,
         {"Interest Required to Reach Goal(%) = 0 "},
         0, {}, {1}},
        {"tax, three alternatives", 'F', 6, "tdf\rd9\rq8.25\rs6.5\r10000\r5\r28\r",
         {"tax", "--amount", "10000", "--years", "5", "--bracket", "28", "--taxed-rate", "9", "--taxed-compounding",
          "daily", "--deferred-rate", "8.25", "--deferred-compounding", "quarterly", "--free-rate", "6.5",
          "--free-compounding", "semiannually"},
         14,
         {std::string(28, ' ') + " VALUE AT MATURITY: ",
          "$ 13881.7                 $ 13630.7                 $ 13768.94 ",
          "Fully Taxed               Tax Deferred              Tax Free"},
         0, {14, 16, 18}, {}, 3},
        {"tax, no bracket: taxed and deferred alike, none tax free", 'F', 6, "dt\ra10\ra10\r10000\r5\r0\r",
         {"tax", "--amount", "10000", "--years", "5", "--bracket", "0", "--deferred-rate", "10",
          "--deferred-compounding", "annually", "--taxed-rate", "10", "--taxed-compounding", "annually"},
         14,
         {std::string(28, ' ') + " VALUE AT MATURITY: ", "$ 16105.1                 $ 16105.1 ",
          "Fully Taxed               Tax Deferred              Tax Free"},
         0, {14, 16, 18}, {}, 3},
        {"periodic value, monthly deposits, daily", 'P', 1, "200\r7\r9.5\r",
         {"periodic", "value", "--deposits", "monthly", "--compounding", "daily", "--deposit", "200", "--years", "7",
          "--rate", "9.5"},
         18,
         {"Value of Plan at Maturity  = $ 23954.2 "},
         0, {}, {4, 5}},
        {"periodic value, deposits as often as the compounding", 'P', 1, "100\r1\r12\r",
         {"periodic", "value", "--deposits", "monthly", "--compounding", "monthly", "--deposit", "100", "--years", "1",
          "--rate", "12"},
         18,
         {"Value of Plan at Maturity  = $ 1280.93 "},
         0, {}, {4, 4}},
        {"periodic deposit, weekly, quarterly", 'P', 2, "20000\r8\r7.75\r",
         {"periodic", "deposit", "--deposits", "weekly", "--compounding", "quarterly", "--goal", "20000", "--years",
          "8", "--rate", "7.75"},
         18,
         {"Required Periodic Investment = $ 34.79 "},
         0, {}, {6, 3}},
        {"periodic deposit, a goal of 0", 'P', 2, "0\r8\r7.75\r",
         {"periodic", "deposit", "--deposits", "biweekly", "--compounding", "annually", "--goal", "0", "--years", "8",
          "--rate", "7.75"},
         18,
         {"Required Periodic Investment = $ 0 "},
         0, {}, {5, 1}},
        {"periodic years, semiannually, monthly", 'P', 3, "35000\r1000\r8.5\r",
         {"periodic", "years", "--deposits", "semiannually", "--compounding", "monthly", "--goal", "35000",
          "--deposit", "1000", "--rate", "8.5"},
         18,
         {"Years Required to Reach Goal =  10.59 "},
         0, {}, {2, 4}},
        {"periodic rate, quarterly, semiannually", 'P', 4, "75000\r1000\r12\r",
         {"periodic", "rate", "--deposits", "quarterly", "--compounding", "semiannually", "--goal", "75000",
          "--deposit", "1000", "--years", "12"},
         18,
         {"Interest Required to Reach Goal(%) =  6.95 "},
         0, {}, {3, 2}},
        {"periodic rate past -100 %", 'P', 4, "10\r1000000\r1\r",
         {"periodic", "rate", "--deposits", "annually", "--compounding", "annually", "--goal", "10", "--deposit",
          "1000000", "--years", "1"},
         18,
         {"Interest Required to Reach Goal(%) = -100 "},
         0, {}, {1, 1}},
        {"periodic rate, no deposit", 'P', 4, "75000\r0\r12\r",
         {"periodic", "rate", "--deposits", "quarterly", "--compounding", "semiannually", "--goal", "75000",
          "--deposit", "0", "--years", "12"},
         18,
         {"*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"},
         1, {}, {3, 2}},
        {"interval", 0, 0, "1-1-1990\r11-1-1993\r",
         {"interval", "--from", "1-1-1990", "--to", "11-1-1993"},
         14,
         {"THE TOTAL NUMBER OF DAYS FROM", " 1 / 1 / 1990 THROUGH 11 / 1 / 1993 IS 1400 ", "THE TOTAL NUMBER OF WEEKS IS 200 + 0 DAYS",
          "THE TOTAL NUMBER OF MONTHS IS 45.9 ", "THE TOTAL NUMBER OF YEARS IS 3.8 "},
         0,
         {14, 15, 17, 19, 21}},
    };
    // Several inputs sit exactly on a limit, so changing a digit can change what they cover. A
    // loan of 50000 at 10.5 % earns 437.50 of interest a month, just the payment given, so it is
    // not paid off; 400 plus 30 added falls below that and is too low. Retirement plans of 100
    // years are answered and of 101 refused, and 20.5 years give the same sum as 20. In the tax
    // case the taxed alternative loses 28 % of each year's gain, the deferred one 28 % of the
    // whole gain at the end.
    return cases;
}


// A report printed from the screens and run through `pennywit calc`: the
// keys typed (the printer chosen), the words of the command, the data files
// both find in their directory, and lines of the worked example among the
// report's.
struct CalcReportCase {
    const char* name;
    char letter;
    int selection;
    // The p that picks the printer stands directly before the next field, with no Enter. In the
    // schedule, two empty answers after the years take the whole range and no title of one's own,
    // matching a command without --from, --to and --title; n followed by 20 and 22 gives a range,
    // and y followed by a text gives the title.
    std::string typed;
    std::vector<std::string> words;
    // Pairs of file name and content. The name carries the extension, .MNY for bonds or .FND for
    // funds, which neither the keys nor the command give, and the command may write it in lower
    // case: bonds1 stands for BONDS1.MNY. An empty content is a file that exists and holds no
    // records, which differs from an empty list.
    std::vector<std::pair<std::string, std::string>> files = {};
    // A selection, not the whole report; an empty list names no line to look for, as in the fund
    // analysis that starts from the second year.
    std::vector<std::string> shows = {};
    // The report can still have printed lines before the message: the schedule that lacks funds
    // expects its line for year 18 as well as the message.
    int status = 0;  // 1 when the report ends with a message
};

// Pads on the left up to the width. A text already as wide or wider comes back whole, so an
// oversized value pushes the rest of its line to the right instead of losing digits.
inline std::string rightAligned(const std::string& s, size_t width) {
    // The comparison must come before the subtraction: both sizes are unsigned, so a text longer
    // than the width would otherwise wrap round to a huge count of spaces.
    return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// A portfolio record and a bond's line of the evaluation.
inline std::string bondRecord(const std::string& serial, const std::string& face, const std::string& month,
                              const std::string& year) {
    // The serial number is quoted and the numbers are bare: S, 100, 3 and 1999 give "S",100,3,1999
    // and a carriage return with line feed. The month and year are those of the purchase. Nothing
    // is escaped, so a serial must not contain a quote.
    return "\"" + serial + "\"," + face + "," + month + "," + year + "\r\n";
}
// The serial is taken by value because it is changed to its column width here. Face and value come
// in as already formatted text, with the dollar sign and, for the face, the closing point.
inline std::string bondLine(std::string serial, const std::string& face, const std::string& month,
                            const std::string& year, const std::string& value) {
    // Sets the length to exactly 12: M18005555EE, with 11 characters, gains one space, and a
    // longer serial would be cut.
    serial.resize(12, ' ');
    return "        " + serial + "  " + rightAligned(face, 9) + "       " + rightAligned(month, 2) + "  " +
           rightAligned(year, 4) + "      " + rightAligned(value, 13);
}
// A year's line of the fund analysis.
inline std::string fundLine(const std::string& year, const std::string& invested, const std::string& total,
                            const std::string& value, const std::string& rate) {
    // The year is the one column without padding, so it must have four digits for the others to
    // line up. The percent sign is added here, so the rate is passed without it.
    return "  " + year + rightAligned(invested, 14) + rightAligned(total, 20) + rightAligned(value, 18) +
           rightAligned(rate, 15) + "%";
}

// The name, the sales charge as a fraction, and the starting price per share, then one record a
// year: the year, two amounts paid out per share, and the closing price. The expected figures of
// several cases are worked out from these numbers, so a change here means working them out again.
inline const std::string kFund1File =
    "\"STEADY GROWTH FUND\"\r\n0\r\n19.56\r\n"
    "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n";

// The two local functions turn a few values into a whole case, putting the same strings into the
// keys, the command and the expected line, so the three cannot drift apart.
inline const std::vector<CalcReportCase>& calcReportCases() {
    // One bond valued on a date: typed on the screen and as options.
    auto bond = [](const char* name, const std::string& face, const std::string& pm, const std::string& py,
                   const std::string& m, const std::string& y, const std::string& value) {
        // pm and py are the purchase, m and y the date of valuation. For a face of 100 bought in
        // 3/1999 and valued in 3/2004, the keys become BONDS1\rp3\r2004\rN\r, the N declining an
        // own title, and the line shows $100. and $67.20. That value is half the face, 50, grown
        // by 3 % for ten half-years.
        return CalcReportCase{name,
                              'U',
                              4,
                              "BONDS1\rp" + m + "\r" + y + "\rN\r",
                              {"bonds", "value", "--file", "BONDS1", "--month", m, "--year", y},
                              {{"BONDS1.MNY", bondRecord("S", face, pm, py)}},
                              {bondLine("S", "$" + face + ".", pm, py, value)}};
    };
    // The file's text is a parameter, so the same years can be run with and without a sales
    // charge.
    auto fund = [](const char* name, const std::string& file, const std::string& from, const std::string& to,
                   std::vector<std::string> shows) {
        // The expected lines arrive as this function's own copy and are moved into the case;
        // callers can go on using the list they passed, as happens with fund1.
        return CalcReportCase{name,
                              'M',
                              4,
                              "FUND1\rp" + from + "\r" + to + "\rN\r",
                              {"funds", "analysis", "--file", "FUND1", "--from", from, "--to", to},
                              {{"FUND1.FND", file}},
                              std::move(shows)};
    };
    // The same fund as kFund1File but for the second line, .045 in place of 0. Of each 1000 paid
    // in, 955 is invested: 955 times the first year's growth of 1.19376 gives the 1140 expected
    // below.
    const std::string charged = "\"STEADY GROWTH FUND\"\r\n.045\r\n19.56\r\n"
                                "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n";
    // The first year grows by (21.61 + .7 + 1.04) / 19.56 = 1.19376, which turns 1000 into 1194
    // and a single 10000 into 11938. In the second year another 1000 is added before the growth of
    // 23.19 / 21.61, giving 2354. The last column is the yearly compound rate since the start, not
    // that year's own: the square root of 1.2810 gives 13.183 % for 1987.
    const std::vector<std::string> fund1 = {
        fundLine("1986", "$1000.", "$1194.", "$11938.", "19.376"),
        fundLine("1987", "$2000.", "$2354.", "$12810.", "13.183"),
        fundLine("1988", "$3000.", "$3865.", "$14763.", "13.865"),
    };
    // The bond cases walk through the rules by date: bought in 10/1986 the price grows by 3 % a
    // half-year, a month earlier by 3.75 %; two months after purchase it is still the price paid,
    // and before the purchase it is 0. The portfolio total of 118.92 is 67.20 plus the 51.72 of
    // the second bond. An analysis asked to run to 1995 expects the same three lines as one to
    // 1988, where the file ends.
    static const std::vector<CalcReportCase> cases = {
        {"retirement schedule", 'R', 4, "p400000\r6\r5\r22\r\r\r",
         {"retirement", "schedule", "--lump-sum", "400000", "--rate", "6", "--inflation", "5", "--years", "22"},
         {},
         {"       Amount to Withdraw in Base Year = $ 20385.74 ",
          "          1      20386.       8645.10        403095.56       23481.29",
          "         22      56794.      55193.05          -915.56           0.00"}},
        {"retirement schedule, a range with a title", 'R', 4, "p400000\r6\r5\r22\rn\r20\r22\ry\rMY PLAN\r",
         {"retirement", "schedule", "--lump-sum", "400000", "--rate", "6", "--inflation", "5", "--years", "22",
          "--from", "20", "--to", "22", "--title", "MY PLAN"},
         {},
         {std::string(36, ' ') + "MY PLAN", "         20      51514.      43976.68        106738.62        6217.78"}},
        {"retirement schedule, lack of funds", 'R', 4, "p10000\r10\r3\r22\r\r\r",
         {"retirement", "schedule", "--lump-sum", "10000", "--rate", "10", "--inflation", "3", "--years", "22"},
         {},
         {"       Amount to Withdraw in Base Year = $ 937.5 ",
          "         18       1550.       1420.25           612.01          58.29",
          "       You lack sufficient funds for the next year's requirement."},
         1},
        bond("bond of 6% after five years", "100", "3", "1999", "3", "2004", "$67.20"),
        bond("bond bought in October 1986", "200", "10", "1986", "10", "1996", "$180.61"),
        bond("bond bought before October 1986", "200", "9", "1986", "9", "1996", "$208.82"),
        bond("bond worth more than its face", "1000", "6", "1985", "6", "1995", "$1044.08"),
        bond("bond held 16 months", "50", "11", "1990", "3", "1992", "$26.45"),
        bond("bond held 10 months", "100", "5", "2003", "3", "2004", "$51.72"),
        bond("bond held under 6 months", "100", "1", "2004", "3", "2004", "$50.00"),
        bond("bond bought after the date", "100", "4", "2004", "3", "2004", "$0.00"),
        bond("bond of 10000 and more, truncated", "10000", "1", "1980", "1", "2000", "$21801.89"),
        {"bonds, a portfolio with an own title", 'U', 4, "BONDS1\rp3\r2004\rY\rOUR BONDS\r",
         {"bonds", "value", "--file", "BONDS1", "--month", "3", "--year", "2004", "--title", "OUR BONDS"},
         {{"BONDS1.MNY", bondRecord("M18005555EE", "100", "3", "1999") + bondRecord("B", "100", "5", "2003")}},
         {std::string(36, ' ') + "OUR BONDS", "        File Name: BONDS1        Value Projected to: 3 / 2004 ",
          bondLine("M18005555EE", "$100.", "3", "1999", "$67.20"),
          "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 118.92 "}},
        {"bonds, an empty portfolio", 'U', 4, "BONDS1\rp12\r1999\rN\r",
         {"bonds", "value", "--file", "bonds1", "--month", "12", "--year", "1999"},
         {{"BONDS1.MNY", ""}},
         {"        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 0 "}},
        fund("fund analysis", kFund1File, "1986", "1988", fund1),
        fund("fund analysis with a sales charge", charged, "1986", "1988",
             {fundLine("1986", "$1000.", "$1140.", "$11400.", "14.004"),
              fundLine("1987", "$2000.", "$2248.", "$12234.", "10.607"),
              fundLine("1988", "$3000.", "$3691.", "$14099.", "12.131")}),
        fund("fund analysis from the second year", kFund1File, "1987", "1988", {}),
        fund("fund analysis past the file's end", kFund1File, "1986", "1995", fund1),
        fund("fund analysis of one year", kFund1File, "1986", "1986", {fund1[0]}),
    };
    // The texts and lists above the table are locals made anew on each call, while the table is
    // filled only once. The cases hold their own copies of those strings, so the returned
    // reference does not depend on the locals.
    return cases;
}

}  // namespace pw::test

#pragma once
// Worked examples typed on the screens and given to `pennywit calc`: the
// keys of the dialog, the words of the command, and the lines both show.
#include <string>
#include <vector>

namespace pw::test {

struct CalcCase {
    const char* name;
    char letter;    // the category (L, A), or 0 for the date interval (F2)
    int selection;  // of its menu
    std::string typed;
    std::vector<std::string> words;  // after "calc"
    // The answer lines from their first row (18, or where the dialog
    // writes them), one per row, or the message that stands instead.
    int firstRow;
    std::vector<std::string> lines;
    int status = 0;  // of calc: 1 when a message stands for the answer
    std::vector<int> rows = {};  // the rows of the lines where they are not one after another
};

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
        {"interval", 0, 0, "1-1-1990\r11-1-1993\r",
         {"interval", "--from", "1-1-1990", "--to", "11-1-1993"},
         14,
         {"THE TOTAL NUMBER OF DAYS FROM", " 1 / 1 / 1990 THROUGH 11 / 1 / 1993 IS 1400 ", "THE TOTAL NUMBER OF WEEKS IS 200 + 0 DAYS",
          "THE TOTAL NUMBER OF MONTHS IS 45.9 ", "THE TOTAL NUMBER OF YEARS IS 3.8 "},
         0,
         {14, 15, 17, 19, 21}},
    };
    return cases;
}

}  // namespace pw::test

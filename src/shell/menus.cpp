#include "shell/menus.h"

namespace pw {

namespace {

constexpr std::string_view kLItems[] = {
    " MONTHLY PAYMENT      ",
    " AMOUNT BORROWED      ",
    " INTEREST RATE        ",
    " POINTS               ",
    " YEARS TO REPAY       ",
    " ACCELERATED PAYMENTS ",
    " BALLOON PAYMENT      ",
    " LOAN SCHEDULE        ",
};

constexpr std::string_view kLCalcs[] = {
    " Required Monthly Loan Payment.                 ",
    " Largest Loan Affordable.                       ",
    " Highest Interest Rate Affordable.              ",
    " True Interest when Points are Charged.         ",
    " Years Required to Repay Loan.                  ",
    " Accelerated Payments for Early Payoff.         ",
    " Balloon Payment Amount.                        ",
    " Schedule for Loan Payoff.                      ",
};

constexpr std::string_view kAItems[] = {
    " AMOUNT TO INVEST     ",
    " MONTHLY INCOME       ",
    " LIFE OF THE ANNUITY  ",
    " REQUIRED INTEREST    ",
    " ANNUITY SCHEDULE     ",
};

constexpr std::string_view kACalcs[] = {
    " Amount to place in the Annuity.                ",
    " Income from the Annuity (Monthly).             ",
    " Life of the Annuity (years).                   ",
    " Rate of Interest Earned (%).                   ",
    " Schedule of Annuity Payout.                    ",
};

constexpr std::string_view kFItems[] = {
    " VALUE AT MATURITY    ",
    " INITIAL INVESTMENT   ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
    " TAX ALTERNATIVES     ",
};

constexpr std::string_view kFCalcs[] = {
    " Value of Investment at Maturity.               ",
    " Required Initial Investment.                   ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Investment Growth.                 ",
    " Comparison of Tax Alternatives.                ",
};

constexpr std::string_view kPItems[] = {
    " VALUE AT MATURITY    ",
    " REQUIRED INVESTMENTS ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
};

constexpr std::string_view kPCalcs[] = {
    " Value of Plan at Maturity.                     ",
    " Required Periodic Investment.                  ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Plan Growth.                       ",
};

constexpr std::string_view kUItems[] = {
    " CREATE A NEW FILE    ",
    " DELETE OLD BONDS     ",
    " ADD NEW BONDS        ",
    " EVALUATE PORTFOLIO   ",
};

constexpr std::string_view kUCalcs[] = {
    " Create File of Currently Owned EE Bonds.       ",
    " Delete Bonds from a Current File.              ",
    " Add Bonds to a Current File.                   ",
    " Evaluate & Print Current EE Bond Portfolio.    ",
};

constexpr std::string_view kMItems[] = {
    " CREATE A NEW FILE    ",
    " UPDATE A FILE        ",
    " REVIEW DATA          ",
    " ANALYZE PERFORMANCE  ",
};

constexpr std::string_view kMCalcs[] = {
    " Create Performance File for a Mutual Fund.     ",
    " Update a Current Fund's File.                  ",
    " Review Data in a Current File.                 ",
    " Analyze a Mutual Fund's Performance.           ",
};

constexpr std::string_view kRItems[] = {
    " REQUIRED INVESTMENT  ",
    " BASE YEAR WITHDRAWAL ",
    " LIFE OF THE PLAN     ",
    " WITHDRAWAL SCHEDULE  ",
};

constexpr std::string_view kRCalcs[] = {
    " Required Lump Sum Investment to be Depleted.   ",
    " Allowable Base Year Withdrawal with Inflation. ",
    " Years until Lump Sum Investment is Depleted.   ",
    " Schedule of Withdrawals & Remaining Balance.   ",
};

constexpr std::string_view kFixedCompounding[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "  QUARTERLY   ", "   MONTHLY    ", "    DAILY     ",
};
constexpr std::string_view kDeposit[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "    BIWEEKLY  ", "    WEEKLY    ",
};
constexpr std::string_view kPeriodicCompounding[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "     DAILY    ",
};
constexpr std::string_view kDepositNames[] = {
    "ANNUALLY", "SEMIANNUALLY", "QUARTERLY", "MONTHLY", "BIWEEKLY", "WEEKLY",
};

constexpr std::string_view kCompoundingHeading = " How is the Interest Compounded? ";

const FrequencyMenu kFixedMenu{6, 37, kCompoundingHeading, 7, 4, kFixedCompounding};
const FrequencyMenu kDepositMenu{6, 30, " How Frequently are New Investments to be made? ", 7, 6, kDeposit};
const FrequencyMenu kPeriodicMenu{9, 37, kCompoundingHeading, 10, 7, kPeriodicCompounding};

const CategoryInfo kCategories[] = {
    {Category::Loans, 'L', " LOAN AMORTIZATION    ", "LOANS", 1, kLItems, kLCalcs,
     "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             "},
    {Category::Annuities, 'A', " ANNUITIES            ", "ANNUITIES", 2, kAItems, kACalcs,
     "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            "},
    {Category::Fixed, 'F', " FIXED INVESTMENTS    ", "FIXED INVESTMENTS", 3, kFItems, kFCalcs,
     "              [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu           "},
    {Category::Periodic, 'P', " PERIODIC INVESTMENTS ", "PERIODIC INVESTMENTS", 5, kPItems, kPCalcs,
     "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            "},
    {Category::Bonds, 'U', " U.S. SAVINGS BONDS   ", "EE SAVINGS BONDS", 8, kUItems, kUCalcs,
     "         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu       "},
    {Category::Funds, 'M', " MUTUAL FUNDS         ", "MUTUAL FUNDS", 9, kMItems, kMCalcs,
     "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         "},
    {Category::Retirement, 'R', " RETIREMENT           ", "RETIREMENT", 10, kRItems, kRCalcs,
     "            [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu             "},
};

}  // namespace

std::span<const CategoryInfo> categories() { return kCategories; }

const CategoryInfo& categoryByLetter(char letter) {
    for (const auto& c : kCategories)
        if (c.letter == letter) return c;
    return kCategories[0];
}

const FrequencyMenu& fixedCompoundingMenu() { return kFixedMenu; }
const FrequencyMenu& depositMenu() { return kDepositMenu; }
const FrequencyMenu& periodicCompoundingMenu() { return kPeriodicMenu; }

std::string_view depositName(int code) {
    return code >= 1 && code <= 6 ? kDepositNames[code - 1] : std::string_view{};
}

int listLength(int menuNumber) {
    switch (menuNumber) {
        case 0: return 7;
        case 4: return static_cast<int>(kFixedMenu.lines.size());
        case 6: return static_cast<int>(kDepositMenu.lines.size());
        case 7: return static_cast<int>(kPeriodicMenu.lines.size());
    }
    for (const auto& c : kCategories)
        if (c.menuNumber == menuNumber) return static_cast<int>(c.items.size());
    return 1;
}

}  // namespace pw

// The topic table, the command-tail rules and the shape of every help page.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "topics.h"
#include "topic_rows.h"

namespace topicvue_test {

namespace {
// The static local is built on the first call, so a TopicRows object at namespace scope in another
// test file can add rows before main, whatever order the globals of the test files are built in.
std::vector<TopicRow>& broughtRows() {
    static std::vector<TopicRow> rows;
    return rows;
}
}  // namespace

// The object keeps nothing itself; building it appends to the shared list. It must be built before
// the first topicRows() call, which copies the list once and would miss later rows. The codes,
// titles and headings are views, so their text must outlive the tests, as string literals do.
TopicRows::TopicRows(std::vector<TopicRow> rows) {
    broughtRows().insert(broughtRows().end(), rows.begin(), rows.end());
}

}  // namespace topicvue_test

namespace {

using topicvue::Ending;
using topicvue::Item;
using topicvue::Kind;
using topicvue::Page;
using topicvue::Topic;
using topicvue_test::TopicRow;

// The expected rows, put together once on the first call: the built-in ones, then those in
// broughtRows(). Tests run after the globals are built, so rows brought by objects at namespace
// scope are in by then.
const std::vector<TopicRow>& topicRows() {
    // The ending in a row also decides which line limit the topic's last page gets in
    // NoPageIsLongerThanItsEndAllows.
    constexpr Ending P = Ending::PageEnd;
    constexpr Ending T = Ending::TopicEnd;
    static const std::vector<TopicRow> rows = [&] {
        std::vector<TopicRow> all = {
            {"L1", "    LOAN AMORTIZATION - Required Monthly Loan Payment", 1, T, {}, {61}},
            {"L2", "    LOAN AMORTIZATION - Largest Loan Affordable", 1, T, {}, {61}},
            {"L3", "    LOAN AMORTIZATION - Highest Interest Rate Affordable", 1, T, {}, {61}},
            {"L4", "    LOAN AMORTIZATION - True Interest when Points are Charged", 2, P,
             {"    LOAN AMORTIZATION - True Interest (continued)"}, {61}},
            {"L5", "    LOAN AMORTIZATION - Years Required to Repay Loan", 1, T, {}, {61}},
            {"L6", "    LOAN AMORTIZATION - Accelerated Payments for Early Payoff", 3, P,
             {"              Example 1 - Accelerated Payments", "    Example 2 - Accelerated Payments"},
             {62, 61}},
            {"L7", "    LOAN AMORTIZATION - Balloon Payment Amount", 1, P, {}, {61}},
            {"L8", "    LOAN AMORTIZATION - Schedule for Loan Payoff", 1, T, {}, {61}},
            {"A1", "    ANNUITY - Amount to Place in the Annuity", 1, T, {}, {61}},
            {"A2", "    ANNUITY - Income from the Annuity", 1, T, {}, {61}},
            {"A3", "    ANNUITY - Life of the Annuity", 1, T, {}, {61}},
            {"A4", "    ANNUITY - Rate of Interest Earned", 1, T, {}, {61}},
            {"A5", "    ANNUITY - Schedule of Annuity Payout", 1, T, {}, {61}},
            {"F1", "    FIXED INVESTMENT GROWTH - Value at Maturity", 1, T, {}, {61}},
            {"F2", "    FIXED INVESTMENT GROWTH - Required Initial Investment", 1, T, {}, {61}},
            {"F3", "    FIXED INVESTMENT GROWTH - Years Required to Reach Goal", 1, T, {}, {61}},
            {"F4", "    FIXED INVESTMENT GROWTH - Interest Required to Reach Goal", 1, T, {}, {61}},
            {"F5", "    FIXED INVESTMENT GROWTH - Schedule of Investment Growth", 1, T, {}, {61}},
            {"F6", "    FIXED INVESTMENT GROWTH - Comparison of Tax Alternatives", 2, T,
             {"    FIXED INVESTMENT GROWTH - Comparison of Tax Alternatives"}, {61}},
            {"P1", "    PERIODIC INVESTMENT PLAN - Value of Plan at Maturity", 1, T, {}, {61}},
            {"P2", "    PERIODIC INVESTMENT PLAN - Required Periodic Payment", 1, T, {}, {61}},
            {"P3", "    PERIODIC INVESTMENT PLAN - Years Required to Reach Goal", 1, T, {}, {61}},
            {"P4", "    PERIODIC INVESTMENT PLAN - Interest Required to Reach Goal", 1, T, {}, {61}},
            {"P5", "    PERIODIC INVESTMENT PLAN - Schedule of Plan Growth", 1, T, {}, {61}},
            {"U1", "    U.S. SAVINGS BONDS - Create File of Currently Owned EE Bonds", 1, P, {}, {61}},
            {"U2", "    U.S. SAVINGS BONDS - Delete or Add Bonds to a Current File", 1, P, {}, {61}},
            {"U3", "    U.S. SAVINGS BONDS - Delete or Add Bonds to a Current File", 1, P, {}, {61}},
            {"U4", "    U.S. SAVINGS BONDS - Evaluate & Print Current Bond Portfolio", 1, P, {}, {62}},
            {"M1", "    MUTUAL FUNDS - Create Performance File", 2, P,
             {"    Create Performance File (continued)"}, {62, 62}},
            {"M2", "    MUTUAL FUNDS - Update a Current Funds's File", 1, P, {}, {61}},
            {"M3", "    MUTUAL FUNDS - Review Data in a Current file", 1, T, {}, {61}},
            {"M4", "    MUTUAL FUNDS - Analyze a Mutual Fund's Performance", 2, T,
             {"    Analyze a Mutual Fund's Performance (continued)"}, {61}},
            {"R1", "    RETIREMENT PLANNING - Required Lump Sum Investment", 1, T, {}, {61}},
            {"R2", "    RETIREMENT PLANNING - Allowable Base Year Withdrawal", 1, T, {}, {61}},
            {"R3", "    RETIREMENT PLANNING - Years until Lump Sum is Depleted", 1, T, {}, {62}},
            {"R4", "    RETIREMENT PLANNING - Schedule of Withdrawals & Balance", 1, P, {}, {61}},
        };
        // And those a category's own test file brings.
        all.insert(all.end(), topicvue_test::broughtRows().begin(), topicvue_test::broughtRows().end());
        return all;
    }();
    return rows;
}

// Throws on an unknown code, which fails the calling test instead of letting it go on with a null
// pointer. It hands back the table's own topic, not a copy, so tests can compare addresses to tell
// whether two codes open the same one.
const Topic& topic(std::string_view code) {
    const Topic* t = topicvue::findTopic(code);
    if (t == nullptr) throw std::runtime_error("no topic " + std::string(code));
    return *t;
}

TEST(TopicTable, EveryCodeOpensItsTopic) {
    for (const TopicRow& row : topicRows()) {
        SCOPED_TRACE(std::string(row.code));
        const Topic* t = topicvue::findTopic(row.code);
        // Fatal, because the checks below go through the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->title(), row.title);
        EXPECT_EQ(topicvue::renderPages(*t).size(), row.pages);
        EXPECT_EQ(t->ending, row.ending);
    }
    // U2 and U3 are one topic; every other code has its own.
    EXPECT_EQ(&topic("U2"), &topic("U3"));
    // One less than the rows, because U2 and U3 share a topic: the 36 built-in rows alone call for
    // 35 topics. A topic added without a row fails here, while a row without a topic fails in the
    // loop above.
    EXPECT_EQ(topicvue::allTopics().size(), topicRows().size() - 1);
}

// Takes each tail through both steps, codeFromTail and then findTopic. U5 and X1 stand for codes
// that no topic has, so a new category that takes one of them has to change that case.
TEST(CommandTail, NamesACodeOrNothing) {
    struct Case {
        std::string_view tail;
        std::string_view code;  // empty: no topic, the notice is shown
    };
    // The count must match the list. One too small does not compile, but one too large pads the
    // array with empty cases, which expect no topic and pass unnoticed.
    const std::array<Case, 18> cases{{
        {"L1", "L1"},
        {"l1", "L1"},
        {"u2", "U2"},
        {" U2", "U2"},
        {"    m4", "M4"},
        {"U3", "U2"},  // same pages as U2
        {"f6", "F6"},
        {"r4", "R4"},
        {"U2 ", ""},  // a trailing blank matches nothing
        {" U2 ", ""},
        {"U5", ""},
        {"X1", ""},
        {"", ""},
        {"   ", ""},
        {"L", ""},
        {"L10", ""},
        {"L 1", ""},
        {"\tL1", ""},  // only blanks are skipped
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE("tail \"" + std::string(c.tail) + "\"");
        // For " U2 " the first step drops the leading blank only, and the "U2 " left over must
        // then find nothing.
        const Topic* t = topicvue::findTopic(topicvue::codeFromTail(c.tail));
        if (c.code.empty()) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            // Compares addresses, not codes, so the tail "U3" passes by reaching the very topic
            // that "U2" opens.
            EXPECT_EQ(t, &topic(c.code));
        }
    }
}

// Looks at the first step alone: blanks inside and at the end are kept, and the byte E9, outside
// ASCII, must come through unchanged whatever the locale would make of it.
TEST(CommandTail, SkipsLeadingBlanksAndCapitalisesOnlyLetters) {
    EXPECT_EQ(topicvue::codeFromTail("  ab c "), "AB C ");
    EXPECT_EQ(topicvue::codeFromTail("z9-\xe9"), "Z9-\xe9");
    EXPECT_EQ(topicvue::codeFromTail(""), "");
}

// ------------------------------------------------------------ page pattern

char letter(Kind kind) {
    // There is no default, so a compiler that warns about unhandled enum values can point out a
    // new kind that has no letter yet. Letters must stay distinct, except where the grammar in
    // checkPattern means to treat two kinds alike.
    switch (kind) {
        case Kind::Title:
        // The first page's title and a later page's heading share a letter; checkPattern tells
        // them apart by the page they stand on.
        case Kind::Heading: return 'T';
        case Kind::Blank: return 'B';
        case Kind::Output: return 'O';
        case Kind::Options: return 'Q';
        case Kind::Example: return 'X';
        case Kind::Text: return 'P';
        case Kind::Table: return 'H';
        case Kind::Rule: return 'D';
        case Kind::Row: return 'R';
        case Kind::Respond: return 'C';
        case Kind::More: return 'M';
        case Kind::Page: return '|';
    }
    // Reached only by a value outside the cases above. The grammar has no such letter, so the
    // topic then fails the match.
    return '?';
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal and
// nothing is read past its end.
bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Text after `prefix` is there and does not start with a blank.
bool hasTextAfter(std::string_view line, std::string_view prefix) {
    // The size test has to come before the index: a line that is just the prefix has no character
    // there.
    return starts_with(line, prefix) && line.size() > prefix.size() && line[prefix.size()] != ' ';
}

// Checks one topic against the page pattern: title, OUTPUT, EXAMPLE, the
// prompt table and the computer's response, in that order, with later
// pages opened by their heading line; and every line in its columns.
void checkPattern(const Topic& t, const TopicRow& row) {
    // Works in two passes: first the order of the item kinds, written as one letter each, then
    // every item against its rendered line. A one-page topic with a two-row table and a one-line
    // answer reads TBOBXBHDRRBC, that is TB, O, B, X, then B with HDRR and B with C.
    std::string letters;
    for (const Item& item : t.items) letters += letter(item.kind);
    // Blocks are parted by an empty line or by a page break, which brings
    // the next page's heading and an empty line.
    static const std::regex grammar(
        "TB[OQ]P*BXP*"
        "(?:(?:B|\\|TB)(?:P+|HDR+|CM*))*");
    // A fatal failure leaves checkPattern but not the calling test, so the other topics are still
    // checked. The second pass relies on this match: it puts a table head before any rule or row.
    ASSERT_TRUE(std::regex_match(letters, grammar)) << letters;

    // Every table is answered by a response, unless it runs on over the
    // page break into the table of the next page.
    bool tableOpen = false;
    int tables = 0;
    int responses = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == 'H') {
            // A table carries on only when the page break, heading and blank line stand right
            // before it, as in "R|TBH"; text in between makes it a new table. Without the test on
            // i the subtraction would wrap and compare would throw.
            const bool continues = tableOpen && i >= 3 && letters.compare(i - 3, 3, "|TB") == 0;
            EXPECT_TRUE(!tableOpen || continues) << "table " << tables << " has no response";
            tableOpen = true;
            ++tables;
        } else if (letters[i] == 'C') {
            tableOpen = false;
            ++responses;
        }
    }
    // The loop notices an unanswered table only when another one starts, so the last one is
    // checked here.
    EXPECT_FALSE(tableOpen) << "the last table has no response";
    EXPECT_GE(responses, 1);
    // Two tables need two columns in the row, as L6 has with 62 and 61. With too few, the at()
    // call in the second pass throws.
    EXPECT_EQ(static_cast<std::size_t>(tables), row.headingColumns.size());

    // From here the items and the rendered lines are walked side by side: each item except a page
    // break stands for exactly one line, and page and lineNo say which.
    const std::vector<Page> pages = topicvue::renderPages(t);
    std::size_t page = 0;
    std::size_t lineNo = 0;
    // Starts at -1 because each table head counts up before it looks up its column, so the first
    // uses index 0. The two columns below keep their values until the next head, since the rule
    // and the rows under it are measured by them.
    int table = -1;
    int headingColumn = 0;
    int valueColumn = 0;
    // The code must not be empty. A new category with any other first letter is held to the fixed
    // value column 61.
    const bool fileTopic = row.code[0] == 'U' || row.code[0] == 'M';
    for (const Item& item : t.items) {
        // A page break has no line of its own; it only moves the walk to the top of the next page.
        if (item.kind == Kind::Page) {
            ++page;
            lineNo = 0;
            continue;
        }
        // Both checks are fatal because the line is taken by plain index just below.
        ASSERT_LT(page, pages.size());
        ASSERT_LT(lineNo, pages[page].size());
        const std::string& line = pages[page][lineNo];
        SCOPED_TRACE("page " + std::to_string(page + 1) + " line " + std::to_string(lineNo + 1) +
                     ": \"" + line + "\"");
        EXPECT_LE(line.size(), 80u);
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank";
        switch (item.kind) {
            case Kind::Title:
            case Kind::Heading:
                EXPECT_EQ(lineNo, 0u);
                // The headings list leaves out the first page, so the second page, index 1, takes
                // entry 0. If the row lists too few, at() throws.
                EXPECT_EQ(line, page == 0 ? row.title : row.headings.at(page - 1));
                break;
            case Kind::Blank: EXPECT_EQ(line, ""); break;
            case Kind::Output: EXPECT_TRUE(hasTextAfter(line, "    OUTPUT: ")); break;
            case Kind::Options: EXPECT_EQ(line, "    OUTPUT OPTIONS:"); break;
            case Kind::Example: EXPECT_TRUE(hasTextAfter(line, "    EXAMPLE: ")); break;
            case Kind::Text:
                EXPECT_TRUE(starts_with(line, "    "));
                EXPECT_NE(line.find_first_not_of(' '), std::string::npos);
                break;
            case Kind::Table: {
                ++table;
                headingColumn = row.headingColumns.at(static_cast<std::size_t>(table));
                valueColumn = item.valueColumn;
                // "    Computer Prompt" is 19 characters long. To start "Type and Enter" at column
                // 61, 60 characters must come before it, so 41 blanks are added, which is 61 - 20.
                // A heading column below 20 would wrap the unsigned subtraction.
                const std::string expected = "    Computer Prompt" +
                                             std::string(static_cast<std::size_t>(headingColumn) - 20, ' ') +
                                             "Type and Enter";
                EXPECT_EQ(line, expected);
                // Typed values from column 61; the file topics further left.
                if (fileTopic) {
                    EXPECT_GE(valueColumn, 48);
                    EXPECT_LE(valueColumn, 57);
                } else {
                    // The values stay at 61 even where the heading stands at 62, as it does for R3
                    // and the first table of L6.
                    EXPECT_EQ(valueColumn, 61);
                }
                break;
            }
            // With the heading at column 61, its 14 letters and blanks end at column 74. Columns 5
            // to 74 make 70 dashes, which is 61 + 9.
            case Kind::Rule:
                // The dashes run from column 5 to the end of "Type and Enter".
                EXPECT_EQ(line, "    " + std::string(static_cast<std::size_t>(headingColumn) + 9, '-'));
                break;
            case Kind::Row: {
                // A prompt may begin with blanks, as the indented ones in F6 do, but must not be
                // blank throughout.
                EXPECT_NE(item.text.find_first_not_of(' '), std::string_view::npos);
                if (item.value.empty()) {
                    EXPECT_EQ(line, "    " + std::string(item.text));
                    // With values at column 61 the line may have at most 59 characters, so column
                    // 60 stays free.
                    EXPECT_LT(line.size(), static_cast<std::size_t>(valueColumn) - 1)
                        << "a prompt without a value runs into the value column";
                } else {
                    // Columns count from 1 and string positions from 0, so column 61 is position
                    // 60.
                    const auto at = static_cast<std::size_t>(valueColumn) - 1;
                    // Fatal, so that the index and the substr below stay inside the line.
                    ASSERT_GT(line.size(), at);
                    // Compares up to the end of the line, so anything printed after the value
                    // fails too.
                    EXPECT_EQ(line.substr(at), item.value);
                    EXPECT_EQ(line[at - 1], ' ') << "prompt runs into its value";
                    EXPECT_EQ(line.substr(0, 4 + item.text.size()), "    " + std::string(item.text));
                }
                break;
            }
            case Kind::Respond: EXPECT_TRUE(hasTextAfter(line, "    <Computer responds> ")); break;
            // The 24 blanks are the width of "    <Computer responds> ", which lines a
            // continuation up under the first line of the response.
            case Kind::More: EXPECT_TRUE(hasTextAfter(line, std::string(24, ' '))); break;
            // Not reached, since page breaks are dealt with at the top of the loop; it keeps every
            // kind named in the switch.
            case Kind::Page: break;
        }
        ++lineNo;
    }
}

// Goes by rows, not topics, so the shared topic of U2 and U3 is checked twice and both rows must
// describe it alike.
TEST(HelpPages, EveryTopicFollowsThePagePattern) {
    for (const TopicRow& row : topicRows()) {
        SCOPED_TRACE(std::string(row.code));
        checkPattern(topic(row.code), row);
    }
}

// Goes through the topic table itself, so a topic without a row is measured as well.
TEST(HelpPages, NoPageIsLongerThanItsEndAllows) {
    for (const Topic& t : topicvue::allTopics()) {
        const std::vector<Page> pages = topicvue::renderPages(t);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(std::string(t.code) + " page " + std::to_string(i + 1));
            // Only the last page can get the topic-end limit. F6 has two pages and ends with
            // TopicEnd, so its first page is held to the page-end limit and its second to the
            // other; L4 ends with PageEnd, so both its pages get the page-end limit.
            const bool closedByTopicEnd = i + 1 == pages.size() && t.ending == Ending::TopicEnd;
            const int limit = closedByTopicEnd ? topicvue::kTopicEndLines : topicvue::kPageEndLines;
            EXPECT_LE(static_cast<int>(pages[i].size()), limit);
            EXPECT_FALSE(pages[i].empty());
        }
    }
}

// --------------------------------------------------------- worked examples

// Texts the page gives after "<Computer responds> ", line by line.
std::vector<std::string> responses(const Page& page) {
    // Any line indented by exactly 24 blanks is taken as a continuation, whether or not a response
    // stands above it. Each line becomes an entry of its own, so a response of two lines gives two
    // texts.
    std::vector<std::string> texts;
    const std::string first = "    <Computer responds> ";
    const std::string more(24, ' ');
    for (const std::string& line : page)
        if (starts_with(line, first) || (starts_with(line, more) && line.size() > 24 && line[24] != ' '))
            texts.push_back(line.substr(24));
    return texts;
}

// Values typed at each table row whose prompt is exactly `prompt`.
std::vector<std::string> typed(const Topic& t, std::string_view prompt) {
    // Reads the rendered lines page by page, so a prompt that comes twice gives its values in
    // reading order.
    std::vector<std::string> values;
    for (const Page& page : topicvue::renderPages(t))
        for (const std::string& line : page) {
            // The blank after the prompt stops a match in the middle of a word, but not after a
            // whole one: "Loan Interest Rate" would also match "Loan Interest Rate (%)" and bring
            // "(%)" into the value. Tests must give the prompt in full, with its own leading
            // blanks.
            if (!starts_with(line, "    " + std::string(prompt) + " ")) continue;
            const std::string rest = line.substr(4 + prompt.size());
            // checkPattern lets no line end in a blank, so something follows the prompt here. On a
            // line of blanks only the search would give npos and substr would throw.
            values.push_back(rest.substr(rest.find_first_not_of(' ')));
        }
    return values;
}

// The values hold one entry for each time the prompt is answered, in page order.
struct Typed {
    std::string_view prompt;
    std::vector<std::string> values;
};

// Compares whole lists, so a prompt answered once too often fails just as a missing one does.
void expectTyped(std::string_view code, const std::vector<Typed>& rows) {
    for (const Typed& row : rows) {
        SCOPED_TRACE(std::string(code) + ": " + std::string(row.prompt));
        EXPECT_EQ(typed(topic(code), row.prompt), row.values);
    }
}

// Needs an entry equal to the whole text; lines laid out in columns are checked with hasInOrder,
// which ignores the spacing.
bool contains(const std::vector<std::string>& texts, std::string_view text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

// The words of `line`, in order, include `tokens` in that order.
bool hasInOrder(std::string_view line, const std::vector<std::string_view>& tokens) {
    // The search goes on behind each token found, so a token listed twice must be there twice.
    // Tokens are plain substrings: "$3000" would also be found in "$30000". Taking the earliest
    // match is enough, as it leaves the most text for the rest.
    std::size_t at = 0;
    for (std::string_view token : tokens) {
        at = line.find(token, at);
        if (at == std::string_view::npos) return false;
        at += token.size();
    }
    return true;
}

TEST(WorkedExamples, TrueInterestWithPoints) {
    expectTyped("L4", {{"Loan Interest Rate (%)", {"9.95"}},
                        {"Amount Borrowed", {"120000"}},
                        {"Life of Loan (years)", {"30"}},
                        {"Finance Charge (% = No. of Points)", {"2.5"}}});
    const std::vector<Page> pages = topicvue::renderPages(topic("L4"));
    EXPECT_TRUE(contains(responses(pages[0]), "Your TRUE Interest Rate = 10.25%"));
    const std::vector<std::string> second = responses(pages[1]);
    // Fatal, because the entries are indexed below.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_TRUE(hasInOrder(second[0], {"TRUE Total Interest Paid", "= $260514"}));
    EXPECT_TRUE(hasInOrder(second[1], {"Interest Lost by Prepaying Points", "= $13403"}));
    // The total is the sum of the two amounts above it: 260514 + 13403 = 273917.
    EXPECT_TRUE(hasInOrder(second[3], {"TOTAL TRUE COST OF THIS LOAN", "= $273917"}));
}

TEST(WorkedExamples, AcceleratedPaymentsBothExamples) {
    const Topic& l6 = topic("L6");
    // The page works two examples, so the interest rate prompt is answered twice. The leading
    // blank in " Regular Payments made" belongs to the prompt and is needed for the match.
    expectTyped("L6", {{"Find Life of Loan with Payments Increased", {"1"}},
                        {"Until End of Loan", {"U"}},
                        {"Loan Interest Rate (%)", {"10.5", "10.5"}},
                        {"Current Loan Balance", {"31500"}},
                        {"Current Monthly Payment", {"500"}},
                        {"Amount Added to Current Payment", {"40"}},
                        {"Find Monthly Payment when Loan is Shortened", {"2"}},
                        {"Short Term only, then Normal Payments", {"S"}},
                        {"Original Amount Borrowed", {"75000"}},
                        {"Original Life of Loan (years)", {"30"}},
                        {" Regular Payments made", {"120"}},
                        {"Duration of Increased Payments (months)", {"24"}},
                        {"Desired Life of Loan (years)", {"20"}}});
    const std::vector<Page> pages = topicvue::renderPages(l6);
    ASSERT_EQ(pages.size(), 3u);
    // The second entry is the continuation line, and its figure follows from the first: 82 / 12 =
    // 6.83.
    EXPECT_EQ(responses(pages[1]),
              (std::vector<std::string>{"Loan will be Repaid in 82 months", "(6.83 years)"}));
    EXPECT_EQ(responses(pages[2]), (std::vector<std::string>{"Your Temporary Monthly Payment = $1514.96"}));
}

TEST(WorkedExamples, TaxAlternatives) {
    // The three investment prompts keep their two leading blanks, and the rate is typed once for
    // each of them, in the order taxed, deferred, free.
    expectTyped("F6", {{"Make from 1 to 3 selections by pressing T,D,F", {"T, D, F, ENTER"}},
                        {"  Fully Taxed Investment", {"D (Daily)"}},
                        {"  Tax Deferred Investment", {"Q (Quarterly)"}},
                        {"  Tax Free Investment", {"S (Semiannually)"}},
                        {"Rate of Interest Earned (%)", {"9", "8.25", "6.5"}},
                        {"Amount of Initial Investment", {"10000"}},
                        {"Years to Maturity", {"5"}},
                        {"Your Income Tax Bracket (%)", {"28"}}});
    const std::vector<Page> pages = topicvue::renderPages(topic("F6"));
    const std::vector<std::string> said = responses(pages.at(1));
    ASSERT_EQ(said.size(), 4u);
    EXPECT_TRUE(hasInOrder(said[1], {"$13881.70", "$13630.70", "$13769.94"}));
    EXPECT_TRUE(hasInOrder(said[2], {"Fully Taxed", "Tax Deferred", "Tax Free"}));
    // The note has to agree with the amounts above: $13881.70, the first of the three, is the
    // largest.
    EXPECT_EQ(said[3], "(Note: The Fully Taxed C.D. is your best choice.)");
}

TEST(WorkedExamples, CreatePerformanceFile) {
    // typed() returns everything up to the end of the line, so the remark behind FUND1 is part of
    // the expected value. Amounts are compared as text: ".70" would not match "0.7".
    expectTyped("M1", {{"File Name (8 characters, NO extension)?", {"FUND1  (leave off .FND)"}},
                        {"% Initial Sales Charge", {"0"}},
                        {"BEGINNING with which year (e.g. 1981)?", {"1986"}},
                        {"ENDING with which year (e.g. 1989)?", {"1988"}},
                        {"Net Asset Value ($) at Beginning of 1986", {"19.56"}},
                        {"Dividends ($) from Net Investment Income in 1986", {".70"}},
                        {"Dividends ($) from Net Investment Income in 1987", {"1.65"}},
                        {"Dividends ($) from Net Investment Income in 1988", {"1.96"}},
                        {"Distributions ($) from Net Realized Gains in 1986", {"1.04"}},
                        {"Distributions ($) from Net Realized Gains in 1987", {"3.17"}},
                        {"Distributions ($) from Net Realized Gains in 1988", {".25"}},
                        {"Net Asset Value ($) at End of 1986", {"21.61"}},
                        {"Net Asset Value ($) at End of 1987", {"18.37"}},
                        {"Net Asset Value ($) at End of 1988", {"18.96"}}});
    const std::vector<Page> pages = topicvue::renderPages(topic("M1"));
    EXPECT_EQ(responses(pages.at(1)),
              (std::vector<std::string>{"FUND1.FND now resides in your current drive and", "directory."}));
}

TEST(WorkedExamples, FundAnalysis) {
    expectTyped("M4", {{"File Name (8 characters, NO extension)?", {"FUND1  (leave off .FND)"}},
                        {"BEGINNING with which year (e.g. 1981)?", {"1986"}},
                        {"ENDING with which year (e.g. 1989)?", {"1988"}}});
    // responses() copies its texts out, so the temporary pages may go at the end of this
    // statement.
    const std::vector<std::string> said = responses(topicvue::renderPages(topic("M4")).at(1));
    const std::array<std::vector<std::string_view>, 3> years{{
        {"1986", "$1000", "$1194.", "$11938.", "19.376%"},
        {"1987", "$2000", "$2354.", "$12810.", "13.183%"},
        {"1988", "$3000", "$3865.", "$14763.", "13.865%"},
    }};
    for (const auto& year : years) {
        SCOPED_TRACE(std::string(year[0]));
        int lines = 0;
        for (const std::string& text : said)
            if (hasInOrder(text, year)) ++lines;
        // Exactly one line must fit, so a year's line printed twice fails like a missing one.
        EXPECT_EQ(lines, 1);
    }
}

// The one-answer topics state the answer the calculation gives.
TEST(WorkedExamples, StatedResults) {
    struct Case {
        std::string_view code;
        std::vector<std::string_view> said;
    };
    // Nothing is calculated in this test: the figures are compared with the page text alone, so a
    // changed calculation does not show up here. Each text must be a whole response line.
    const std::vector<Case> cases = {
        {"L1", {"Current Monthly Payment towards P&I = $457.37", "Total Interest Paid ~ $114653"}},
        {"L2", {"Largest Affordable Loan = $54660.38"}},
        {"L3", {"Highest Affordable Interest Rate (%) = 14.19"}},
        {"L5", {"Years Required to Repay Loan = 12.49"}},
        {"L7", {"Remaining Loan Balance = $67771.57", "Required Balloon Payment = $68712.82"}},
        {"A1", {"Amount to Place in the Annuity = $161308.90"}},
        {"A2", {"Income from the Annuity (monthly) = $367.96"}},
        {"A3", {"Life of the Annuity (years) = 22.47"}},
        {"A4", {"Rate of Interest Earned (%) = 7.57"}},
        {"F1", {"Value of Investment at Maturity = $14440.65"}},
        {"F2", {"Required Initial Investment = $7156.72"}},
        {"F3", {"Years Required to Reach Goal = 7.07"}},
        {"F4", {"Interest Required to Reach Goal (%) = 7.71"}},
        {"P1", {"Value of Plan at Maturity = $23954.20"}},
        {"P2", {"Required Periodic Payment = $34.79"}},
        {"P3", {"Years Required to Reach Goal = 10.59"}},
        {"P4", {"Interest Required to Reach Goal (%) = 6.95"}},
        {"R1", {"Required Lump Sum Investment = $330000."}},
        {"R2", {"Allowable Base Year Withdrawal = $18900."}},
        {"R3", {"Years until your Investments are Depleted = 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        // The responses of all pages are gathered first, so it does not matter on which page the
        // answer stands.
        std::vector<std::string> said;
        for (const Page& page : topicvue::renderPages(topic(c.code)))
            for (std::string& text : responses(page)) said.push_back(std::move(text));
        for (std::string_view text : c.said) EXPECT_TRUE(contains(said, text)) << text;
    }
}

}  // namespace

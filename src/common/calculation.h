#pragma once
// A calculation as `pennywit calc` offers it: its name, its inputs as long
// options, and a run over the same computation the category's dialog
// calls. Each category lists its own; the front end shows whatever the
// categories offer.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/report.h"
#include "platform/files/files.h"

namespace pw::calc {

// One input: a decimal number, one of a few words, free text, or a flag.
struct Input {
    enum class Kind { Number, Word, Text, Flag };
    std::string_view option;  // the long option, without "--"
    std::string_view unit;    // PERCENT, DOLLARS, YEARS ... (the value's name in usage)
    std::string_view help;
    Kind kind = Kind::Number;
    bool required = true;
    std::span<const std::string_view> words = {};  // the values of a Word input
};

// Inputs that reports share: the year numbers printed, and an own title.
inline constexpr Input kFromYear{"from", "YEAR", "the first year number printed (with --to)", Input::Kind::Number,
                                 false};
inline constexpr Input kToYear{"to", "YEAR", "the last year number printed (with --from)", Input::Kind::Number,
                               false};
inline constexpr Input kOwnTitle{"title", "TEXT", "an own title instead of the heading line", Input::Kind::Text, false};

// The values given, read strictly by the front end.
class Values {
public:
    void set(std::string_view option, std::string text) { given_[std::string(option)] = std::move(text); }
    bool has(std::string_view option) const { return given_.contains(std::string(option)); }
    // A number as the screen's entry reads it, stored in 32 bits.
    float number(std::string_view option) const;
    // The same in 64 bits, where the screen keeps the entry so.
    double wide(std::string_view option) const;
    // A Word input, a Text input or a flag.
    const std::string& text(std::string_view option) const;
    bool flag(std::string_view option) const { return has(option); }
    // An own title of a report, from a Text input; none when not given.
    OwnTitle title(std::string_view option) const;
    // The years a report prints from the options `from` and `to`, given
    // together and checked as the year-range dialog checks them against the
    // report's `years` (the years of `what`, "the annuity"); all years when
    // neither is given.
    YearRange yearRange(std::string_view from, std::string_view to, float years, std::string_view what) const;
    // An input refused by the calculation (a month outside 1-12): exit 2.
    [[noreturn]] void refuse(std::string_view option, std::string_view why) const;

private:
    std::map<std::string, std::string, std::less<>> given_;
};

// What a bad input throws: the option, the value and why.
struct InputError {
    std::string option, value, why;
};

// A figure of the result: its name and the decimal the screen shows.
struct Figure {
    std::string name;
    std::string decimal;
};

// What a run returns.
struct Result {
    std::vector<std::string> lines;     // the answer lines as the screen writes them
    std::vector<Figure> figures;        // for a report: its totals
    std::vector<std::string> messages;  // what the screen shows instead of (or with) an answer
    bool failed = false;                // no answer: a message took its place
    bool report = false;                // the lines are a report's, with a table
    ReportCapture capture;

    // An answer line and its figure, as answerLine writes it.
    void answer(std::string_view name, std::string_view label, std::string_view literal, float value,
                std::string_view trailing = {});
    void answer(std::string_view name, std::string_view label, std::string_view literal, double value,
                std::string_view trailing = {});
    // A message shown instead of the answer: to standard error and
    // `messages`, exit status 1.
    void fail(std::string_view message);
};

// A report's result: `capture` runs the schedule into it.
Result reportOf(const std::function<void(ReportCapture&)>& capture);

struct Calculation {
    std::string_view name;  // empty: the category is the calculation (interval)
    std::string_view summary;
    std::span<const Input> inputs;
    // The computation from the inputs; reports run their schedule into
    // the result's capture. Context: no terminal, no keys.
    Result (*run)(Context& ctx, const Values& in);
};

// A category's calculations under its word (loan, annuity ...).
struct CalcCategory {
    std::string_view word;
    std::span<const Calculation> calculations;
    bool empty() const { return calculations.empty(); }
};

// The drives of a data file's name, as the calculator's own options map
// them.
inline constexpr Input kDriveA{"drive-a", "DIR", "the directory that stands for drive A: in --file names",
                               Input::Kind::Text, false};
inline constexpr Input kDriveB{"drive-b", "DIR", "the directory that stands for drive B:", Input::Kind::Text, false};

// The data file an input names, opened for reading only: a name as the
// screen takes it (BONDS1, or A:BONDS1 with --drive-a), or a path to a file
// with the extension `ext` (".MNY"). `name` is the name the reports show:
// in capitals, or the path without its extension.
DataFile openDataFile(Context& ctx, const Values& in, std::string_view option, std::string_view ext,
                      std::string& name);

// A number as the answer lines and the documents show it ("457.37").
std::string decimal(float v);
std::string decimal(double v);

}  // namespace pw::calc

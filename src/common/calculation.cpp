/*
 * Turns the option texts of a command line calculation into numbers, titles, year ranges and open
 * data files, and gathers what a run produces in a Result. Input that fails a check leaves through
 * Values::refuse, which throws, so the code after a check can rely on the value. A calculation
 * that reaches no answer returns normally instead, with its Result marked as failed.
 */
#include "common/calculation.h"

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/parse.h"
#include "common/text.h"

namespace pw::calc {

namespace {
// Returns a reference in both cases, so the empty text for an option not given must be static.
// Callers that need to tell "not given" from "given empty" ask has().
const std::string& given(const std::map<std::string, std::string, std::less<>>& values, std::string_view option) {
    static const std::string none;
    const auto it = values.find(option);
    return it == values.end() ? none : it->second;
}
}  // namespace

// The front end let only plain decimals through; the screen's own reading
// makes the same number of them as of the same typed text.
double Values::wide(std::string_view option) const { return storeD(typedNumber(given(given_, option))); }
float Values::number(std::string_view option) const { return storeF(typedNumber(given(given_, option))); }
const std::string& Values::text(std::string_view option) const { return given(given_, option); }

OwnTitle Values::title(std::string_view option) const {
    if (!has(option)) return {};
    if (text(option).size() > kTitleChars) refuse(option, "is longer than a heading row (80 characters)");
    return ownTitle(text(option));
}

// With years = 10, from 3 and to 7 give the range 3 to 7; from 7 and to 3 pass the first check,
// then refuse `to` because e < s.
YearRange Values::yearRange(std::string_view from, std::string_view to, float years, std::string_view what) const {
    YearRange range;
    if (!has(from) && !has(to)) return range;
    if (!has(from)) refuse(from, "is needed with --" + std::string(to));
    if (!has(to)) refuse(to, "is needed with --" + std::string(from));
    range.answer = 'N';
    range.start = number(from);
    range.end = number(to);
    const float s = range.start, e = range.end;
    // The dialog's own check, which asks again.
    const std::string of = "is not a year number of " + std::string(what);
    if (s < 1 || s > years) refuse(from, of);
    if (e > years || e < 1 || e < s) refuse(to, of + " from --" + std::string(from) + " on");
    return range;
}

// Looks the value up itself, so an option that was not given, such as the missing half of a year
// range, is reported with an empty value.
void Values::refuse(std::string_view option, std::string_view why) const {
    throw InputError{std::string(option), text(option), std::string(why)};
}

// Runs `capture` before returning, so whatever it refers to need only outlive this call. It fills
// the capture alone; lines and figures stay empty here.
Result reportOf(const std::function<void(ReportCapture&)>& capture) {
    Result r;
    r.report = true;
    capture(r.capture);
    return r;
}

void Result::answer(std::string_view name, std::string_view label, std::string_view literal, float value,
                    std::string_view trailing) {
    // One line and one figure are added together, which keeps both lists in the same order.
    lines.push_back(answerText(label, literal, value, trailing));
    figures.push_back({std::string(name), decimal(value)});
}

void Result::answer(std::string_view name, std::string_view label, std::string_view literal, double value,
                    std::string_view trailing) {
    lines.push_back(answerText(label, literal, value, trailing));
    figures.push_back({std::string(name), decimal(value)});
}

// Neither throws nor clears: answers added earlier stay, and the caller still has to return.
void Result::fail(std::string_view message) {
    messages.emplace_back(message);
    failed = true;
}

DataFile openDataFile(Context& ctx, const Values& in, std::string_view option, std::string_view ext,
                      std::string& name) {
    // The drives must be mapped before openRead below, since the name may begin with one of them.
    if (in.has(kDriveA.option)) ctx.files.setDriveA(in.text(kDriveA.option));
    if (in.has(kDriveB.option)) ctx.files.setDriveB(in.text(kDriveB.option));
    const std::string& typed = in.text(option);
    const bool extended =
        typed.size() > ext.size() && capitals(typed.substr(typed.size() - ext.size())) == capitals(std::string(ext));
    if (extended || typed.find('/') != std::string::npos) {
        // A path the user names: opening it is what was asked.
        if (!extended) in.refuse(option, std::string("is not a ") += std::string(ext) + " file");
        // For ext ".MNY", "my/bonds.mny" matches in either case and gives the name "my/bonds", its
        // own case kept; the file is opened by the full text.
        name = typed.substr(0, typed.size() - ext.size());
        return ctx.files.openPath(typed);
    }
    // As the dialog asks again.
    if (typed.size() > 8) in.refuse(option, "is longer than 8 characters (and no path to a file)");
    // The limit of 8 counts a drive prefix too: "a:bonds1" just fits and becomes "A:BONDS1".
    name = capitals(typed);
    return ctx.files.openRead(name, ext);
}

std::string decimal(float v) { return plainNumber(v); }
std::string decimal(double v) { return plainNumber(v); }

}  // namespace pw::calc

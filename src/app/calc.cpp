// `pennywit calc CATEGORY CALCULATION --INPUT VALUE ...`: the options are
// the inputs each category's calculations declare; the figures come from
// the computations the screens call. Nothing here knows a category.
#include "app/calc.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "console/console.h"
#include "platform/files/files.h"
#include "platform/printing/document.h"
#include "platform/printing/printer.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"

namespace pw {

namespace {

using calc::CalcCategory, calc::Calculation, calc::Input;

// The console's back end where there is no terminal: nothing is shown and
// no key ever comes. A wait for one would be a fault of the calculation.
class NoTerminal : public Backend {
public:
    void present(const Screen&) override {}
    std::optional<KeyEvent> nextKey(int timeout_ms) override {
        if (timeout_ms == 0) return std::nullopt;
        throw AppError(err::Internal, "a calculation asked for a key");
    }
};

std::string commandOf(const CalcCategory& c, const Calculation& k) {
    return k.name.empty() ? std::string(c.word) : std::string(c.word) + " " + std::string(k.name);
}

// "--rate PERCENT", "[--monthly]": one input as usage shows it.
std::string usageWord(const Input& in) {
    std::string o = "--" + std::string(in.option);
    if (in.kind != Input::Kind::Flag) o += " " + std::string(in.unit);
    return in.required ? o : "[" + o + "]";
}

// The calculation's words and inputs, as `pennywit calc` lists them (the
// bash completion reads this list).
std::string inputsOf(const CalcCategory& c, const Calculation& k) {
    std::string u = commandOf(c, k);
    for (const Input& in : k.inputs) u += " " + usageWord(in);
    return u;
}

constexpr std::string_view kTopUsage = "pennywit calc [CATEGORY CALCULATION --INPUT VALUE ...]";
constexpr size_t kWidth = 79;

// Words joined by blanks into lines of at most kWidth, each line after the
// first indented by `indent` blanks; a word is never split.
std::string wrapped(const std::vector<std::string>& words, size_t indent) {
    std::string out, line;
    for (const std::string& w : words) {
        if (!line.empty() && line.size() + 1 + w.size() > kWidth) {
            out += line + "\n";
            line = std::string(indent, ' ');
        } else if (!line.empty() && line.find_first_not_of(' ') != std::string::npos) {
            line += " ";
        }
        line += w;
    }
    return out + line + "\n";
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The usage of one calculation after `lead` ("usage: ", "   or: "), wrapped
// between its inputs.
std::string usageLines(std::string_view lead, const CalcCategory& c, const Calculation& k) {
    std::vector<std::string> words{std::string(lead) + "pennywit calc " + commandOf(c, k)};
    for (const Input& in : k.inputs) words.push_back(usageWord(in));
    words.emplace_back("[--format text|csv|json]");
    words.emplace_back("[--json]");
    return wrapped(words, lead.size());
}

// A name and its explanation, the explanation from column 28 on (below
// the name where the name is longer), wrapped.
std::string row(std::string_view name, std::string_view text) {
    constexpr size_t column = 28;
    std::string head = "  " + std::string(name), out;
    if (head.size() + 1 > column) {
        out = head + "\n";
        head.clear();
    }
    head.resize(column, ' ');
    std::vector<std::string> words = wordsOf(text);
    if (words.empty()) return out + "  " + std::string(name) + "\n";
    words.front() = head + words.front();
    return out + wrapped(words, column);
}

// "a, b or c"
std::string eitherOf(std::span<const std::string> words, std::string_view last = " or ") {
    std::string out;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0) out += k + 1 == words.size() ? last : ", ";
        out += words[k];
    }
    return out;
}

// A number of the output as JSON: the decimal the screen shows, read back.
nlohmann::json jsonNumber(const std::string& decimal) {
    std::string text = decimal;
    for (char& c : text)
        if (c == 'D') c = 'E';  // a 64-bit exponent
    // A whole number stays one: 50000, not 50000.0.
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        long long whole = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (ec == std::errc() && end == text.data() + text.size()) return whole;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return decimal;
    return v;
}

nlohmann::json jsonCell(const doc::Cell& c) { return c.number ? jsonNumber(c.text) : nlohmann::json(c.text); }

const char* errorName(int number) {
    switch (number) {
        case err::Overflow: return "overflow";
        case err::DivisionByZero: return "division by zero";
        case ioerr::BadNumber: return "a number field of a data file is not a number";
        case err::FileNotFound: return "file not found";
        case err::DiskFull: return "disk full";
        case err::BadFileName: return "bad file name";
        case err::DiskNotReady: return "disk not ready";
        case ioerr::InputPastEnd: return "a record of a data file ends early";
        default: return "error";
    }
}

// A word as typed, in quotes, its control characters written out: what a
// refusal shows stays one line and sends the terminal nothing to obey.
std::string asTyped(std::string_view word) {
    std::string out = "'";
    for (const char c : word) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else out += c;
    }
    return out + "'";
}

// Digits with at most one point, nothing else: what the screen's entry
// keeps of a typed number, and no more. At most the 20 characters it reads.
bool plainDecimal(std::string_view v) {
    if (v.empty() || v.size() > 20 || v == ".") return false;
    bool point = false;
    for (char c : v) {
        if (c == '.' && !point) point = true;
        else if (c < '0' || c > '9') return false;
    }
    return true;
}

// The checks of a value, run by CLI11; it writes "--OPTION: " before what
// they return.
CLI::Validator plainDecimalCheck() {
    return CLI::Validator(
        [](std::string& v) { return plainDecimal(v) ? std::string() : asTyped(v) + " is not a plain decimal number"; },
        "");
}

CLI::Validator oneOfCheck(std::vector<std::string> words) {
    return CLI::Validator(
        [words = std::move(words)](std::string& v) {
            if (std::find(words.begin(), words.end(), v) != words.end()) return std::string();
            return asTyped(v) + " is not " + eitherOf(words);
        },
        "");
}

// What the front end knows of a command CLI11 parses: the top (neither), a
// category of several calculations, or a calculation.
struct Node {
    const CalcCategory* category = nullptr;
    const Calculation* calculation = nullptr;
};
using Nodes = std::map<const CLI::App*, Node>;

struct Chosen {
    const CalcCategory* category = nullptr;
    const Calculation* calculation = nullptr;
    CLI::App* command = nullptr;
};

std::string usageOf(const Node& n) {
    if (n.calculation) return usageLines("usage: ", *n.category, *n.calculation);
    if (!n.category) return "usage: " + std::string(kTopUsage) + "\n";
    std::string out;
    for (const Calculation& k : n.category->calculations)
        out += usageLines(out.empty() ? "usage: " : "   or: ", *n.category, k);
    return out;
}

std::string topHelp(std::span<const CalcCategory> categories) {
    std::string out = "usage: " + std::string(kTopUsage) + "\n\n";
    out += wrapped(wordsOf("Every calculation of the calculator without the screens, from the same code and with "
                           "the same digits. With no words: every calculation, one line each, with its inputs."),
                   0);
    out += "\nCategories:\n";
    for (const CalcCategory& c : categories) {
        if (c.empty()) continue;
        if (c.calculations.size() == 1 && c.calculations.front().name.empty()) {
            out += row(c.word, c.calculations.front().summary);
            continue;
        }
        std::string names;
        for (const Calculation& k : c.calculations) names += (names.empty() ? "" : ", ") + std::string(k.name);
        out += row(c.word, names);
    }
    out += "\nOutput:\n";
    out += row("--format text", "the answer lines as the screen writes them, or a report's lines as the printer "
                                "gets them, without page ejects (the default)");
    out += row("--format csv", "a report's table as the CSV printer writes it");
    out += row("--format json, --json", "one object: calculation, inputs, results, table, messages");
    out += "\n";
    out += wrapped(wordsOf("Exit status: 0 with an answer; 1 when a message or an error stands in its place; 2 "
                           "for a word, an option or a value refused."),
                   0);
    out += wrapped(wordsOf("pennywit calc CATEGORY --help lists a category's calculations; pennywit calc "
                           "CATEGORY CALCULATION --help tells one's inputs. Examples: man pennywit."),
                   0);
    return out;
}

std::string categoryHelp(const CalcCategory& c) {
    std::string out = wrapped({"usage: pennywit calc " + std::string(c.word) + " CALCULATION", "--INPUT VALUE ...",
                               "[--format text|csv|json]", "[--json]"},
                              7) +
                      "\nCalculations:\n";
    for (const Calculation& k : c.calculations) out += row(k.name, k.summary);
    out += "\nTheir inputs:\n";
    for (const Calculation& k : c.calculations) {
        std::vector<std::string> words{"  " + commandOf(c, k)};
        for (const Input& in : k.inputs) words.push_back(usageWord(in));
        out += wrapped(words, 4);
    }
    out += "\n" + wrapped(wordsOf("pennywit calc " + std::string(c.word) +
                                  " CALCULATION --help tells one's inputs, their units and what the answer is."),
                          0);
    return out;
}

std::string calculationHelp(const CalcCategory& c, const Calculation& k) {
    std::string out = usageLines("usage: ", c, k) + "\n";
    std::string what(k.summary);
    if (!what.empty()) what.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(what.front())));
    out += wrapped(wordsOf(what + "."), 0);
    if (!k.inputs.empty()) out += "\nInputs:\n";
    for (const Input& in : k.inputs) out += row(usageWord(in), in.help);
    if (std::any_of(k.inputs.begin(), k.inputs.end(), [](const Input& in) { return in.kind == Input::Kind::Number; }))
        out += "  Each number is a plain decimal: digits and at most one point.\n";
    out += "\nOutput:\n";
    out += row("[--format text|csv|json]", "text: the answer lines as the screen writes them (the default); "
                                           "csv: a report's table; json: one object");
    out += row("[--json]", "the same as --format json");
    out += row("-h, --help", "show this help and exit");
    return out;
}

// Every help CLI11 is asked for is ours: the usage of the whole command,
// the category's calculations, or the calculation's inputs.
class Help : public CLI::FormatterBase {
public:
    Help(const Nodes& nodes, std::span<const CalcCategory> categories) : nodes_(nodes), categories_(categories) {}
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        const auto it = nodes_.find(app);
        if (it == nodes_.end() || !it->second.category) return topHelp(categories_);
        if (!it->second.calculation) return categoryHelp(*it->second.category);
        return calculationHelp(*it->second.category, *it->second.calculation);
    }

private:
    const Nodes& nodes_;
    std::span<const CalcCategory> categories_;
};

void listAll(std::span<const CalcCategory> categories) {
    for (const CalcCategory& c : categories)
        for (const Calculation& k : c.calculations) std::cout << inputsOf(c, k) << "\n";
}

// Runs the chosen calculation and writes its output; the exit status.
int run(const Chosen& chosen, const std::string& format) {
    const Calculation& k = *chosen.calculation;
    calc::Values values;
    // CLI11 has checked every value already.
    for (const Input& in : k.inputs) {
        const CLI::Option* o = chosen.command->get_option("--" + std::string(in.option));
        if (o->count() == 0) continue;
        values.set(in.option, in.kind == Input::Kind::Flag ? "" : o->results().front());
    }

    FileSystem files;
    Printer printer;  // never opened: reports go to a capture
    NoTerminal none;
    Console con(none);
    Clock clock;
    Launcher launcher;
    Context ctx{con, files, printer, clock, launcher};
    calc::Result r;
    try {
        // A data file's fault (missing, refused, cut short) numbered as the
        // error trap numbers it.
        try {
            r = k.run(ctx, values);
        } catch (const PlatformError& e) {
            throw AppError(e);
        }
    } catch (const calc::InputError& e) {
        // An optional input the others make needed has no value to show.
        std::cerr << "pennywit calc: --" << e.option;
        if (values.has(e.option)) std::cerr << ": " << asTyped(e.value);
        std::cerr << " " << e.why << "\n" << usageOf(Node{chosen.category, &k});
        return 2;
    } catch (const AppError& e) {
        std::cerr << "pennywit: " << errorName(e.number()) << " (error " << e.number() << ")";
        if (!e.detail().empty()) std::cerr << ": " << e.detail();
        std::cerr << "\n";
        return 1;
    }
    files.closeAll();

    std::optional<doc::Document> document;
    if (r.report) document = doc::decode(r.capture.values.bytes());
    // A report's messages are the labels of its closing lines without a value.
    if (document)
        for (const doc::Report& rep : document->reports)
            for (const doc::Labelled& l : rep.after)
                if (!l.value.number && l.value.text.empty()) r.messages.push_back(l.label);
    if (document)
        for (const doc::Report& rep : document->reports)
            for (const doc::Labelled& l : rep.after)
                if (l.value.number) r.figures.push_back({l.label, l.value.text});

    if (format == "json") {
        nlohmann::json j;
        j["calculation"] = commandOf(*chosen.category, k);
        j["inputs"] = nlohmann::json::object();
        for (const Input& in : k.inputs) {
            if (!values.has(in.option)) continue;
            if (in.kind == Input::Kind::Number) j["inputs"][std::string(in.option)] = jsonNumber(values.text(in.option));
            else if (in.kind == Input::Kind::Flag) j["inputs"][std::string(in.option)] = true;
            else j["inputs"][std::string(in.option)] = values.text(in.option);
        }
        j["results"] = nlohmann::json::object();
        for (const calc::Figure& f : r.figures) j["results"][f.name] = jsonNumber(f.decimal);
        if (document) {
            nlohmann::json columns = nlohmann::json::array(), rows = nlohmann::json::array();
            for (const doc::Report& rep : document->reports) {
                for (const std::string& h : rep.heads) columns.push_back(h);
                for (const auto& cells : rep.rows) {
                    nlohmann::json row = nlohmann::json::array();
                    for (const doc::Cell& c : cells) row.push_back(jsonCell(c));
                    rows.push_back(std::move(row));
                }
            }
            j["table"] = {{"columns", columns}, {"rows", rows}};
        }
        j["messages"] = r.messages;
        std::cout << j.dump(2) << "\n";
    } else if (format == "csv") {
        if (!document) {
            std::cerr << "pennywit calc: --format csv: " << commandOf(*chosen.category, k) << " makes no table\n";
            return 2;
        }
        std::cout << csvTable(*document);
    } else {
        for (const std::string& line : r.report ? r.capture.lines : r.lines) std::cout << line << "\n";
    }
    // A message that stands in place of the answer goes to standard error
    // alone; a report's stays among its lines too.
    for (const std::string& m : r.messages) std::cerr << m << "\n";
    std::cout.flush();
    if (!std::cout) return 1;
    return r.failed || !r.messages.empty() ? 1 : 0;
}

// The deepest command named: the top, a category or a calculation.
const CLI::App* deepest(const CLI::App& app) {
    const CLI::App* at = &app;
    for (;;) {
        const auto subs = at->get_subcommands([](const CLI::App* sub) { return sub->parsed() > 0; });
        if (subs.empty()) return at;
        at = subs.front();
    }
}

std::string optionName(std::string_view word) { return std::string(word.substr(0, word.find('='))); }

bool optionLike(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

bool takesValue(const CLI::Option& o) { return o.get_expected_max() != 0; }

// The one line that says what CLI11 refused, in the order a user mends it:
// a value that is the next option, a word nothing takes, a missing option,
// then the rest. Empty where the error is none of these.
std::string whyRefused(const CLI::ParseError& e, const CLI::App& app, const CLI::App& at, const Node& node,
                       std::span<const char* const> args) {
    const auto options = at.get_options();
    for (const CLI::Option* o : options)
        for (const std::string& v : o->results())
            if (optionLike(v) && at.get_option_no_throw(optionName(v))) return o->get_name() + " needs a value";

    const std::vector<std::string> left = app.remaining(true);
    // CLI11 keeps the words, not where they stood: of a word typed n times
    // and left k times, the last k are taken for the ones left. After "--"
    // every word is an argument, whatever it looks like.
    const auto from = args.begin() + 1;
    const auto mark = std::find_if(from, args.end(), [](const char* w) { return w == std::string_view("--"); });
    auto isLeft = [&](auto w) {
        const auto typedAfter = std::count_if(w, args.end(), [&](const char* x) { return x == std::string_view(*w); });
        return typedAfter <= std::count(left.begin(), left.end(), *w);
    };
    auto firstLeft = [&](bool option) -> std::optional<std::string> {
        for (auto w = from; w != args.end(); ++w)
            if (w != mark && (optionLike(*w) && w < mark) == option && isLeft(w)) return std::string(*w);
        return std::nullopt;
    };
    if (const auto o = firstLeft(true)) {
        // Known to the calculation, but typed before its name.
        const std::vector<std::string> own = at.remaining(false);
        if (node.calculation && at.get_option_no_throw(optionName(*o)) &&
            std::find(own.begin(), own.end(), *o) == own.end())
            return optionName(*o) + " goes after " + commandOf(*node.category, *node.calculation);
        return "unknown option " + asTyped(optionName(*o));
    }
    if (const auto w = firstLeft(false)) {
        if (!node.category) return "unknown category " + asTyped(*w);
        if (!node.calculation) return "unknown " + std::string(node.category->word) + " calculation " + asTyped(*w);
        return "unexpected argument " + asTyped(*w);
    }

    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (node.category && !node.calculation) return std::string(node.category->word) + " needs a calculation";
        std::vector<std::string> missing;
        for (const CLI::Option* o : options)
            if (o->get_required() && o->count() == 0) missing.push_back(o->get_name());
        if (!missing.empty())
            return (missing.size() == 1 ? "missing option " : "missing options ") + eitherOf(missing, " and ");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // An option at the very end with nothing after it.
        if (const std::string_view last = args.size() > 1 ? args.back() : ""; optionLike(last))
            if (const CLI::Option* o = at.get_option_no_throw(optionName(last));
                o && takesValue(*o) && last.find('=') >= last.size() - 1)
                return o->get_name() + " needs a value";
        for (size_t k = 1; k < args.size(); ++k) {
            const std::string_view w = args[k];
            if (!optionLike(w) || w.find('=') == std::string_view::npos) continue;
            if (const CLI::Option* o = at.get_option_no_throw(optionName(w)); o && !takesValue(*o))
                return o->get_name() + " takes no value";
        }
        for (const CLI::Option* o : options)
            if (o->count() > 1) return o->get_name() + " is given more than once";
    }
    // The checks of the values say it themselves: "--rate: 'abc' is not ...".
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return e.what();
    return {};
}

}  // namespace

int runCalc(std::span<const char* const> args) {
    const std::vector<CalcCategory> categories = standardCalculations();
    return runCalc(args, categories);
}

int runCalc(std::span<const char* const> args, std::span<const CalcCategory> categories) {
    Nodes nodes;
    CLI::App app{"", "pennywit calc"};
    app.formatter(std::make_shared<Help>(nodes, categories));
    app.set_help_flag("-h,--help", "show this help and exit");
    app.require_subcommand(0, 1);
    std::string format = "text";
    bool json = false;
    std::vector<Chosen> commands;
    // Every option's value lives here until the run.
    std::deque<std::string> store;
    std::deque<bool> flags;
    auto addInputs = [&](CLI::App* cmd, const CalcCategory& c, const Calculation& k) {
        for (const Input& in : k.inputs) {
            const std::string name = "--" + std::string(in.option);
            CLI::Option* o = nullptr;
            if (in.kind == Input::Kind::Flag) {
                o = cmd->add_flag(name, flags.emplace_back(), std::string(in.help))->disable_flag_override();
            } else {
                o = cmd->add_option(name, store.emplace_back(), std::string(in.help));
                o->type_name(std::string(in.unit));
                if (in.kind == Input::Kind::Number) o->check(plainDecimalCheck());
                if (in.kind == Input::Kind::Word) o->check(oneOfCheck({in.words.begin(), in.words.end()}));
            }
            if (in.required) o->required();
        }
        cmd->add_option("--format", format, "text (the default), csv (a report's table) or json")
            ->check(oneOfCheck({"text", "csv", "json"}));
        cmd->add_flag("--json", json, "the same as --format json")->disable_flag_override();
        commands.push_back({&c, &k, cmd});
        nodes[cmd] = {&c, &k};
    };
    for (const CalcCategory& c : categories) {
        if (c.empty()) continue;
        if (c.calculations.size() == 1 && c.calculations.front().name.empty()) {
            const Calculation& k = c.calculations.front();
            addInputs(app.add_subcommand(std::string(c.word), std::string(k.summary)), c, k);
            continue;
        }
        CLI::App* cat = app.add_subcommand(std::string(c.word), std::string(c.word));
        cat->require_subcommand(1);
        nodes[cat] = {&c, nullptr};
        for (const Calculation& k : c.calculations)
            addInputs(cat->add_subcommand(std::string(k.name), std::string(k.summary)), c, k);
    }

    try {
        // The first word stands where a program's name would.
        app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        std::cout << deepest(app)->help();
        return 0;
    } catch (const CLI::ParseError& e) {
        const CLI::App& at = *deepest(app);
        // CLI11 checks the values before it looks for --help; asked for, it wins.
        if (const CLI::Option* help = at.get_help_ptr(); help && help->count() > 0) {
            std::cout << at.help();
            return 0;
        }
        const Node node = nodes.contains(&at) ? nodes.at(&at) : Node{};
        std::string why = whyRefused(e, app, at, node, args);
        if (why.empty()) why = e.what();
        std::cerr << "pennywit calc: " << why << "\n" << usageOf(node);
        return 2;
    }
    for (const Chosen& c : commands)
        if (c.command->parsed()) return run(c, json ? "json" : format);
    listAll(categories);
    return 0;
}

}  // namespace pw

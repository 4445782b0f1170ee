// `pennywit calc CATEGORY CALCULATION --INPUT VALUE ...`: the options are
// the inputs each category's calculations declare; the figures come from
// the computations the screens call. Nothing here knows a category.
#include "app/calc.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <iostream>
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

// The calculation's words and inputs, as `pennywit calc` lists them.
std::string inputsOf(const CalcCategory& c, const Calculation& k) {
    std::string u = commandOf(c, k);
    for (const Input& in : k.inputs) {
        std::string o = "--" + std::string(in.option);
        if (in.kind != Input::Kind::Flag) o += " " + std::string(in.unit);
        u += in.required ? " " + o : " [" + o + "]";
    }
    return u;
}

std::string usageOf(const CalcCategory& c, const Calculation& k) {
    return "pennywit calc " + inputsOf(c, k) + " [--format text|csv|json] [--json]";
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

struct Chosen {
    const CalcCategory* category = nullptr;
    const Calculation* calculation = nullptr;
    CLI::App* command = nullptr;
};

void listAll(std::span<const CalcCategory> categories) {
    for (const CalcCategory& c : categories)
        for (const Calculation& k : c.calculations) std::cout << inputsOf(c, k) << "\n";
}

// Runs the chosen calculation and writes its output; the exit status.
int run(const Chosen& chosen, const std::string& format) {
    const Calculation& k = *chosen.calculation;
    calc::Values values;
    for (const Input& in : k.inputs) {
        const CLI::Option* o = chosen.command->get_option("--" + std::string(in.option));
        if (o->count() == 0) continue;
        const std::string v = in.kind == Input::Kind::Flag ? "" : o->results().front();
        if (in.kind == Input::Kind::Number && !plainDecimal(v)) {
            std::cerr << "pennywit calc: --" << in.option << ": '" << v << "' is not a plain decimal number\n"
                      << "usage: " << usageOf(*chosen.category, k) << "\n";
            return 2;
        }
        values.set(in.option, v);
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
        std::cerr << "pennywit calc: --" << e.option << ": '" << e.value << "' " << e.why << "\n"
                  << "usage: " << usageOf(*chosen.category, k) << "\n";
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

}  // namespace

int runCalc(std::span<const char* const> args) {
    const std::vector<CalcCategory> categories = standardCalculations();
    return runCalc(args, categories);
}

int runCalc(std::span<const char* const> args, std::span<const CalcCategory> categories) {
    CLI::App app{"Every calculation of the calculator, from the command line.", "pennywit calc"};
    app.footer("With no words: every calculation, one line each, with its inputs.");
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
                o = cmd->add_flag(name, flags.emplace_back(), std::string(in.help));
            } else {
                o = cmd->add_option(name, store.emplace_back(), std::string(in.help));
                o->type_name(std::string(in.unit));
                if (in.kind == Input::Kind::Word) o->check(CLI::IsMember(std::vector<std::string>(in.words.begin(), in.words.end())));
            }
            if (in.required) o->required();
        }
        cmd->add_option("--format", format, "text (the default), csv (a report's table) or json")
            ->check(CLI::IsMember({"text", "csv", "json"}));
        cmd->add_flag("--json", json, "the same as --format json");
        commands.push_back({&c, &k, cmd});
    };
    for (const CalcCategory& c : categories) {
        if (c.empty()) continue;
        if (c.calculations.size() == 1 && c.calculations.front().name.empty()) {
            const Calculation& k = c.calculations.front();
            addInputs(app.add_subcommand(std::string(c.word), std::string(k.summary)), c, k);
            continue;
        }
        CLI::App* cat = app.add_subcommand(std::string(c.word), "the " + std::string(c.word) + " calculations");
        cat->require_subcommand(1);
        for (const Calculation& k : c.calculations)
            addInputs(cat->add_subcommand(std::string(k.name), std::string(k.summary)), c, k);
    }

    try {
        // The first word stands where a program's name would.
        app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        // The help of the deepest command named.
        const CLI::App* shown = &app;
        for (const Chosen& c : commands)
            if (c.command->parsed()) shown = c.command;
        if (shown == &app)
            for (const CLI::App* sub : app.get_subcommands())
                if (sub->parsed()) shown = sub;
        std::cout << shown->help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "pennywit calc: " << e.what() << "\n";
        bool named = false;
        for (const Chosen& c : commands)
            if (c.command->parsed()) {
                std::cerr << "usage: " << usageOf(*c.category, *c.calculation) << "\n";
                named = true;
            }
        // A category without its calculation: what it offers.
        for (const Chosen& c : commands)
            if (!named && c.command->get_parent()->parsed() && c.command->get_parent() != &app)
                std::cerr << "usage: " << usageOf(*c.category, *c.calculation) << "\n";
        if (!named && !app.get_subcommands().size()) std::cerr << "usage: pennywit calc [CATEGORY CALCULATION --INPUT VALUE ...]\n";
        return 2;
    }
    for (const Chosen& c : commands)
        if (c.command->parsed()) return run(c, json ? "json" : format);
    listAll(categories);
    return 0;
}

}  // namespace pw

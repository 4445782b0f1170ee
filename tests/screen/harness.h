#pragma once
// Drives the real shell on the headless back end with a key script and
// reads the grid afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "console/console.h"
#include "shell/shell.h"

namespace pw::test {

// A fresh directory per app, so data files and printer output never mix.
inline std::filesystem::path freshDir() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("pennywit-test-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct App {
    std::filesystem::path dir = freshDir();
    HeadlessBackend keys;
    Console con{keys};
    FileSystem files{dir};
    Printer printer{(dir / "PRINTER.TXT").string()};
    Context ctx{con, files, printer};
    Shell shell{ctx};
    bool ended = false;  // the program ended by itself
    int status = -1;

    ~App() { std::filesystem::remove_all(dir); }

    // Runs until the program ends or waits for a key the script lacks.
    App& run() {
        try {
            status = shell.run();
            ended = true;
        } catch (const ScriptEnded&) {
        }
        return *this;
    }

    const Screen& scr() const { return con.screen(); }
    std::string row(int r) const { return scr().row(r); }
    std::string text(int r, int c, int len) const { return scr().row(r, c, len); }
    std::pair<int, int> colour(int r, int c) const { return {scr().at(r, c).fg, scr().at(r, c).bg}; }

    App& type(std::string_view s) { keys.type(s); return *this; }
    App& key(KeyEvent k) { keys.push(k); return *this; }
    App& keys_(std::initializer_list<KeyEvent> ks) { for (auto k : ks) keys.push(k); return *this; }
    App& probe(HeadlessBackend::Probe p) { keys.push(std::move(p)); return *this; }
    std::string printed() const;
};

inline std::string App::printed() const {
    std::string out;
    if (FILE* f = std::fopen((dir / "PRINTER.TXT").c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

}  // namespace pw::test

// The least output a highlight move needs: runs the real shell on the
// headless back end, takes the grid before and after each Down key, and
// prices rewriting only the cells that changed.
//
// Model (a 16-colour xterm-like terminal): the first changed cell of a row
// costs an absolute move "\e[R;CH"; a gap of unchanged cells inside a row
// costs the cheaper of a relative move "\e[NC" and rewriting the gap; each
// cell costs its UTF-8 length (1 for ASCII, 3 for a box or arrow glyph);
// each change of colour costs one SGR sequence holding only what changed:
// "\e[3Xm"/"\e[9Xm" or "\e[4Xm" (5 bytes), "\e[3X;4Xm" (8) for both. On an
// 8-colour terminal (argument 8) bright foregrounds are bold, so a change of
// brightness adds "1" or "22" to that sequence. The colour state carries on
// from one run to the next, as it does in a terminal.
//
// Output, one line per step: name, changed cells, runs, least bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/modules.h"
#include "common/context.h"
#include "platform/children.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "console/console.h"
#include "shell/shell.h"

namespace {

using pw::Cell;
using pw::Screen;

int glyphBytes(std::uint8_t ch) {
    // Code page 437 above 127 and the control-range glyphs are 2-3 bytes in
    // UTF-8; every one the program uses (arrows, boxes, blocks) is 3.
    return (ch >= 32 && ch < 127) ? 1 : 3;
}

int digits(int n) { return n >= 10 ? 2 : 1; }

bool g_eightColours = false;

struct Pen {
    int fg = -1, bg = -1;
    // Bytes of the one SGR sequence that moves the terminal to `c`'s colours.
    int set(const Cell& c) {
        const int fg2 = c.fg & 15, bg2 = c.bg & 7;
        int params = 0, chars = 0;
        if (g_eightColours) {
            if ((fg2 & 7) != (fg & 7) || fg < 0) ++params, chars += 2;
            if ((fg2 >= 8) != (fg >= 8) || fg < 0) ++params, chars += fg2 >= 8 ? 1 : 2;
        } else if (fg2 != fg) {
            ++params, chars += 2;
        }
        if (bg2 != bg) ++params, chars += 2;
        fg = fg2;
        bg = bg2;
        return params ? 3 + chars + params - 1 : 0;
    }
};

struct Cost {
    int cells = 0, runs = 0, bytes = 0;
};

Cost leastBytes(const Screen& before, const Screen& after) {
    Cost cost;
    Pen pen;
    for (int r = 1; r <= pw::kRows; ++r) {
        int lastChanged = 0;  // column of the last changed cell written in this row
        for (int c = 1; c <= pw::kCols; ++c) {
            const Cell& now = after.at(r, c);
            if (before.at(r, c) == now) continue;
            ++cost.cells;
            if (lastChanged == 0) {
                cost.bytes += 4 + digits(r) + digits(c);  // \e[R;CH
                ++cost.runs;
            } else if (c > lastChanged + 1) {
                const int gap = c - lastChanged - 1;
                const int move = 3 + digits(gap);  // \e[NC
                Pen trial = pen;
                int rewrite = 0;
                for (int x = lastChanged + 1; x < c; ++x)
                    rewrite += trial.set(after.at(r, x)) + glyphBytes(after.at(r, x).ch);
                if (rewrite < move) {
                    cost.bytes += rewrite;
                    pen = trial;
                } else {
                    cost.bytes += move;
                    ++cost.runs;
                }
            }
            cost.bytes += pen.set(now) + glyphBytes(now.ch);
            lastChanged = c;
        }
    }
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    g_eightColours = argc > 1 && std::string(argv[1]) == "8";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pennywit-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        pw::HeadlessBackend keys;
        pw::Console con(keys);
        pw::FileSystem files(dir);
        pw::Printer printer((dir / "PRINTER.TXT").string());
        pw::Clock clock;
        pw::Launcher launcher;
        pw::Context ctx{con, files, printer, clock, launcher};
        pw::Shell shell(ctx, pw::standardModules());

        std::vector<std::pair<std::string, Screen>> shots;
        auto shot = [&](std::string name) {
            keys.push([&shots, name](const Screen& s) { shots.emplace_back(name, s); });
        };
        shot("main menu");
        for (int k = 1; k <= 7; ++k) {
            keys.push(pw::keys::Down);
            shot("main Down " + std::to_string(k));
        }
        keys.push(pw::keys::Enter);
        shot("loan menu");
        for (int k = 1; k <= 8; ++k) {
            keys.push(pw::keys::Down);
            shot("loan Down " + std::to_string(k));
        }
        try {
            shell.run();
        } catch (const pw::ScriptEnded&) {
        }

        Screen blank;  // a cleared terminal: blanks in 7 on 0
        const Cost first = leastBytes(blank, shots.front().second);
        std::printf("first frame %d %d %d\n", first.cells, first.runs, first.bytes);
        for (size_t i = 1; i < shots.size(); ++i) {
            if (shots[i].first == "loan menu") continue;
            const Cost c = leastBytes(shots[i - 1].second, shots[i].second);
            std::printf("%s %d %d %d\n", shots[i].first.c_str(), c.cells, c.runs, c.bytes);
        }
    }
    fs::remove_all(dir);
    return 0;
}

// Whether the terminal can show the screen at all, asked of the terminal
// database alone. Kept apart: <term.h> defines a macro for every capability.
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pw {

std::string terminalUnusable(std::string_view program, TerminalNeeds needs) {
    const std::string name(program);
    // Keys come from standard input: a file, a pipe or /dev/null would end
    // the program at once or leave it deaf.
    if (needs.input && !isatty(STDIN_FILENO)) return name + " needs a terminal: its standard input is not one";
    if (!isatty(STDOUT_FILENO)) return name + " needs a terminal: its standard output is not one";
    const char* term = std::getenv("TERM");
    if (!term || !*term) return name + " needs a terminal: TERM is not set";
    // Asked of the database alone, before curses takes the terminal over
    // (it would end the program itself on an unknown type).
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        if (cur_term) del_curterm(cur_term);
        return name + " does not know the terminal type '" + term + "' (TERM)";
    }
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool addressable = cup && cup != reinterpret_cast<char*>(-1);
    int rows = 0, cols = 0;
    if (struct winsize ws{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows <= 0 || cols <= 0) {
        rows = tigetnum(const_cast<char*>("lines"));
        cols = tigetnum(const_cast<char*>("cols"));
    }
    del_curterm(cur_term);
    if (!addressable) return name + " needs a terminal with cursor addressing (TERM=" + term + " has none)";
    if (needs.size && (rows < kRows || cols < kCols)) return tooSmallText(name, cols, rows);
    return {};
}

std::string TerminalBackend::unusable() { return terminalUnusable("pennywit", {}); }

}  // namespace pw

// Whether the terminal can show the screen at all, asked of the terminal
// database alone. Kept apart: <term.h> defines a macro for every capability.
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pw {

std::string TerminalBackend::unusable() {
    // Keys come from standard input: a file, a pipe or /dev/null would end
    // the program at once or leave it deaf.
    if (!isatty(STDIN_FILENO)) return "pennywit needs a terminal: its standard input is not one";
    if (!isatty(STDOUT_FILENO)) return "pennywit needs a terminal: its standard output is not one";
    const char* term = std::getenv("TERM");
    if (!term || !*term) return "pennywit needs a terminal: TERM is not set";
    // Asked of the database alone, before curses takes the terminal over
    // (it would end the program itself on an unknown type).
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        if (cur_term) del_curterm(cur_term);
        return std::string("pennywit does not know the terminal type '") + term + "' (TERM)";
    }
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool addressable = cup && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!addressable)
        return std::string("pennywit needs a terminal with cursor addressing (TERM=") + term + " has none)";
    return {};
}

}  // namespace pw

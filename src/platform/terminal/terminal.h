#pragma once
// The terminal back end: curses sets the terminal up, reads the keys and
// restores it; our own encoder writes only the cells that changed, with the
// terminal's capabilities. It blocks on the input while it waits.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/backend.h"
#include "platform/terminal/encoder.h"
#include "platform/terminal/screen.h"

namespace pw {

class TerminalBackend : public Backend {
public:
    // Why this process cannot run on its terminal (standard output is no
    // terminal, TERM unset or unknown, no cursor addressing); empty if it can.
    static std::string unusable();

    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const Screen& scr) override;
    std::optional<KeyEvent> nextKey(int timeout_ms) override;
    bool keyWaiting() override;
    void suspend(const Screen& scr, const Banner& banner) override;
    void resume() override;

    // Follows a stop request or a continue that arrived since the last
    // wait: the terminal back as the shell gave it, then the whole screen.
    void followJobControl();

    // Leaves curses mode. With `keep`, the final grid is drawn again on the
    // normal screen so it stays readable after the program has ended.
    void finish(const Screen* keep);

private:
    Encoder& encoder();
    void send(const std::string& bytes);
    bool tooSmall() const;
    bool readInput();  // false when nothing was read
    void decode(int status, wint_t ch);
    // The whole screen again at the next present (continue, Ctrl-L, resize).
    void redrawAll();
    // Curses mode again after endwin: modes, alternate screen, keypad.
    void reenter();

    std::optional<Encoder> encoder_;
    bool valid_ = false;      // the encoder's picture matches the terminal
    int shownBorder_ = -1;
    // What the last present showed, so an unchanged screen costs nothing.
    const Screen* shownScreen_ = nullptr;
    std::uint64_t shownVersion_ = 0;
    int shownCursor_ = -1;    // row * 256 + column
    bool shownVisible_ = false;
    int shownLines_ = 0, shownCols_ = 0;
    const Screen* last_ = nullptr;
    std::deque<KeyEvent> queue_;
    bool utf8_ = false;
    bool active_ = false;
};

// What a program needs of its terminal, beyond an output that is one with
// a known type and cursor addressing.
struct TerminalNeeds {
    bool input = true;  // keys from standard input
    bool size = false;  // 80x25 already at the start
};
// Why `program` cannot draw on its standard output, in one line naming it;
// empty if it can.
std::string terminalUnusable(std::string_view program, TerminalNeeds needs);

// Restores the terminal from a crash signal with async-signal-safe calls.
void installCrashHandlers();

}  // namespace pw

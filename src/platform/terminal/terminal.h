#pragma once
// The terminal back end: curses sets the terminal up, reads the keys and
// restores it; our own encoder writes only the cells that changed, with the
// terminal's capabilities. It blocks on the input while it waits.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/backend.h"
#include "platform/terminal/encoder.h"
#include "platform/terminal/screen.h"

namespace pw {

class TerminalBackend : public Backend {
public:
    // Why this process cannot run on its terminal (standard output is no
    // terminal, TERM unset or unknown, no cursor addressing); empty if it can.
    static std::string unusable();

    // With `mouse`, clicks and the wheel are reported where the terminal
    // can report them (its kmous capability); curses switches the reporting
    // off whenever it gives the terminal back.
    explicit TerminalBackend(bool mouse = true);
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
    void decodeMouse();
    // The whole screen again at the next present (continue, Ctrl-L, resize).
    void redrawAll();
    // Curses mode again after endwin: modes, alternate screen, keypad.
    void reenter();

    // A frame goes out no faster than the line takes it: at most kAheadMs of
    // the line's time ahead of what it has sent, the rest of the frame
    // later, from the screen as it is then (keys that come meanwhile are
    // merged into it). Milliseconds until the line has sent what was
    // written; 0 where it is fast (a pseudo-terminal at its usual speed).
    static constexpr int kAheadMs = 50;
    int lineBusyMs() const;
    void sent(size_t bytes);
    long lineBytesPerSecond_ = 0;  // 0: unknown
    bool lineModelled_ = false;    // slower than the usual 38400 baud: paced
    std::chrono::steady_clock::time_point lineFree_{};
    bool framePending_ = false;    // the last frame went out in part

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

// What a terminal too small for the screen shows instead: the size needed,
// that the program carries on by itself once it has it, and how to leave;
// each line wrapped to the width and centred, the whole in the middle.
struct NoticeLine {
    int row, col;  // from 0
    std::string text;
};
std::vector<NoticeLine> smallWindowNotice(int cols, int lines);
// That `program` needs the full screen, and the size it was given instead.
std::string tooSmallText(std::string_view program, int cols, int lines);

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

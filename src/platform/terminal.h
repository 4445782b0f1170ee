#pragma once
// The ncursesw back end: shows the grid in a real terminal, copying only the
// cells that changed, and blocks on the input while it waits.
#include <array>
#include <deque>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"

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
    void suspend() override;
    void resume() override;

    // Leaves curses mode. With `keep`, the final grid is drawn again on the
    // normal screen so it stays readable after the program has ended.
    void finish(const Screen* keep);

private:
    void repaintAll();
    void drawCell(int row, int col, const Cell& c);
    void fillBorder(int border);
    bool tooSmall() const;
    bool readInput();  // false when nothing was read
    void decode(int status, wint_t ch);

    std::array<Cell, kRows * kCols> shown_{};
    bool valid_ = false;      // shown_ matches the terminal
    int shownBorder_ = -1;
    const Screen* last_ = nullptr;
    std::deque<KeyEvent> queue_;
    bool utf8_ = false;
    bool colors16_ = false;
    bool hasColor_ = false;
    bool active_ = false;
};

// Restores the terminal from a crash signal with async-signal-safe calls.
void installCrashHandlers();

}  // namespace pw

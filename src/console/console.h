#pragma once
// The console: the screen grid, key input and the key traps. Every input
// operation is a step boundary, where a pending armed trap throws its Jump.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/screen.h"
#include "console/traps.h"

namespace pw {

class Console {
public:
    explicit Console(Backend& backend) : backend_(backend) {}

    Screen& screen() { return scr_; }
    const Screen& screen() const { return scr_; }
    Backend& backend() { return backend_; }

    // Screen operations, as every screen names them.
    void cls() { scr_.clear(); }
    void locate(int row, int col) { scr_.locate(row, col); }
    void color(int fg) { scr_.color(fg); }
    void color(int fg, int bg) { scr_.color(fg, bg); }
    void color(int fg, int bg, int border) { scr_.color(fg, bg, border); }
    void color(ColourPair c) { scr_.color(c.fg, c.bg); }
    void print(std::string_view text) { scr_.print(text); }
    void printLine(std::string_view text = {}) { scr_.printLine(text); }
    void blanks(int n) { scr_.blanks(n); }
    void putChar(std::uint8_t ch) { scr_.putChar(ch); }
    void printAt(int row, int col, std::string_view text) { locate(row, col); print(text); }
    // Where a key wait's prompt stands (its first cell): the cursor is left
    // there, hidden, for screen readers and magnifiers, and stays the focus
    // until the screen changes.
    void promptAt(int row, int col) {
        scr_.locate(row, col);
        scr_.setFocus(row, col);
    }

    // Input. waitKey blocks for a key that no trap caught; pause ends early
    // on any key (which stays for the next read).
    KeyEvent waitKey();
    // The same, where the program does the same between keys whatever is
    // shown (a menu's moves): keys already typed are handled before the
    // screen is shown, so a burst costs one frame. Never for an error
    // screen, a pause or a timed wait.
    KeyEvent menuKey();
    void pause(double seconds);
    // The line editor: echo, the editing keys of a shell's line (Left,
    // Right, Home, End, Delete, Backspace, Ctrl-A, Ctrl-E, Ctrl-K, Ctrl-U,
    // Ctrl-W; typing inserts at the cursor), Enter takes the whole line.
    // Trapped keys typed meanwhile act only after Enter. The field ends at
    // lastCol; the line keeps as many characters as fit, or `keep` if more,
    // and then scrolls within the field to follow the cursor; after Enter it
    // shows its beginning.
    std::string lineEntry(std::string_view prompt, int lastCol = kCols, size_t keep = 0);
    // Cheap check for long computations, so Esc can end a search.
    void poll();
    // Deliver a pending armed trap by throwing its Jump.
    void boundary();
    // Show the screen now (before handing the terminal to a child).
    void present() { backend_.present(scr_); }

    // Traps: arming sets a group on; disarming sets it off and forgets its
    // pending presses. A delivered trap is held until armed again.
    void arm(std::uint32_t group);
    void disarm(std::uint32_t group);
    // While an error screen is in control nothing is delivered.
    void holdDelivery(bool on) { held_ = on; }
    bool pending(std::uint32_t group) const { return (pending_ & group) != 0; }
    // Consulted before a trap acts; returning false swallows the delivery
    // (F1 does nothing in the main menu) and re-arms the trap.
    void setDeliveryFilter(std::function<bool(TrapAction)> f) { filter_ = std::move(f); }
    // Drop keys that reached the input buffer (used after a child program).
    void flushInput() { buffer_.clear(); }

private:
    void take(const KeyEvent& k);  // a trap catches it, or it is buffered
    KeyEvent nextKey(bool typeahead);
    void checkTermination() const;

    Screen scr_;
    Backend& backend_;
    std::deque<KeyEvent> buffer_;
    std::uint32_t armed_ = 0;    // on: caught and delivered
    std::uint32_t stopped_ = 0;  // held: caught, remembered, not delivered
    std::uint32_t pending_ = 0;
    bool held_ = false;
    unsigned poll_count_ = 0;
    std::function<bool(TrapAction)> filter_;
};

}  // namespace pw

/*
 * Turns key events into trap jumps or buffered input. take() sorts each key: one that a trap
 * catches sets a pending bit, the others join the buffer. boundary() later throws the Jump for a
 * pending armed trap, so waitKey, pause, poll and lineEntry can leave by exception. A termination
 * signal is thrown from the same places, even while delivery is held.
 */
#include "console/console.h"

#include <algorithm>

#include "platform/process/signals.h"

namespace pw {

void Console::arm(std::uint32_t group) {
    armed_ |= group;
    stopped_ &= ~group;
}

void Console::disarm(std::uint32_t group) {
    armed_ &= ~group;
    stopped_ &= ~group;
    // Without this, an earlier press would act as soon as the group was armed again.
    pending_ &= ~group;
}

void Console::take(const KeyEvent& k) {
    for (const auto& t : kTraps) {
        const auto b = traps::bit(t.number);
        // A stopped trap still catches its key, so the press waits for arm() instead of reaching
        // the buffer.
        if (((armed_ | stopped_) & b) && traps::catches(t, k)) {
            pending_ |= b;
            return;
        }
    }
    buffer_.push_back(k);
}

void Console::checkTermination() const {
    if (int sig = terminationSignal()) throw Terminate{sig};
}

void Console::boundary() {
    checkTermination();
    if (held_) return;
    for (const auto& t : kTraps) {
        const auto b = traps::bit(t.number);
        if (!(pending_ & b) || !(armed_ & b)) continue;
        // Cleared before the throw, so one press acts once.
        pending_ &= ~b;
        armed_ &= ~b;
        stopped_ |= b;
        if (filter_ && !filter_(t.action)) {
            arm(b);
            continue;
        }
        throw Jump{t.action};
    }
}

KeyEvent Console::waitKey() {
    for (;;) {
        boundary();
        if (!buffer_.empty()) {
            KeyEvent k = buffer_.front();
            buffer_.pop_front();
            return k;
        }
        backend_.present(scr_);
        if (auto k = backend_.nextKey(-1)) take(*k);
    }
}

void Console::pause(double seconds) {
    boundary();
    if (!buffer_.empty()) return;
    backend_.present(scr_);
    int remaining = static_cast<int>(seconds * 1000);
    if (auto k = backend_.nextKey(remaining)) take(*k);
    boundary();
}

void Console::poll() {
    // Only each 64th call looks at the keyboard, which keeps tight loops fast.
    if ((++poll_count_ & 63) != 0) return;
    checkTermination();
    if (auto k = backend_.nextKey(0)) take(*k);
    boundary();
}

std::string Console::lineEntry(std::string_view prompt, int lastCol) {
    boundary();
    print(prompt);
    // The field runs from behind the prompt to the edge of its area; what
    // is typed beyond is neither shown nor kept, so an entry never writes
    // over a frame, wraps or scrolls the screen.
    const int row = scr_.cursorRow(), first = scr_.cursorCol();
    // An area ending at column 60 with the cursor at 41 has room for 20 characters; a start beyond
    // the edge has room for none.
    const size_t room = static_cast<size_t>(std::max(std::min(lastCol, kCols) - first + 1, 0));
    std::string line;
    scr_.showCursor(true);
    for (;;) {
        KeyEvent k;
        if (!buffer_.empty()) {
            k = buffer_.front();
            buffer_.pop_front();
        } else {
            backend_.present(scr_);
            checkTermination();
            auto got = backend_.nextKey(-1);
            if (!got) continue;
            const std::uint32_t before = pending_;
            take(*got);
            // A trap took the key if pending_ changed, or if its bit was already set and the
            // buffer is still empty. Otherwise take() has just buffered the key, and it is fetched
            // back here.
            if (pending_ != before || buffer_.empty()) continue;
            k = buffer_.back();
            buffer_.pop_back();
        }
        if (k.ch == 13) break;
        if (k.ch == 8) {
            if (!line.empty()) {
                line.pop_back();
                const int col = first + static_cast<int>(line.size());
                scr_.locate(row, col);
                scr_.putChar(' ');
                scr_.locate(row, col);
            }
            continue;
        }
        if (k.ch >= 32 && k.ch != 127 && line.size() < room) {
            line.push_back(static_cast<char>(k.ch));
            scr_.putChar(k.ch);
        }
    }
    scr_.showCursor(false);
    scr_.newline();
    // A trap pressed while typing throws here, and the caller then never gets the line.
    boundary();
    return line;
}

}  // namespace pw

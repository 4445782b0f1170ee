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
        if (((armed_ | stopped_) & b) && traps::catches(t, k)) {
            pending_ |= b;
            return;
        }
    }
    // The wheel only moves a highlight; elsewhere it is no key.
    if (k.mouse == Mouse::Wheel) return;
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

KeyEvent Console::waitKey() { return nextKey(false); }

KeyEvent Console::menuKey() { return nextKey(true); }

KeyEvent Console::nextKey(bool typeahead) {
    for (;;) {
        boundary();
        if (!buffer_.empty()) {
            KeyEvent k = buffer_.front();
            buffer_.pop_front();
            return k;
        }
        if (!typeahead || !backend_.keyWaiting()) backend_.present(scr_);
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

namespace {

// What an editing key does to the line and the cursor in it; false for a
// key that is no editing key.
bool edit(const KeyEvent& k, std::string& line, size_t& pos) {
    const auto wordStart = [&] {
        size_t p = pos;
        while (p > 0 && line[p - 1] == ' ') --p;
        while (p > 0 && line[p - 1] != ' ') --p;
        return p;
    };
    if (k.extended()) {
        switch (k.scan) {
            case scan::Left: if (pos > 0) --pos; return true;
            case scan::Right: if (pos < line.size()) ++pos; return true;
            case scan::Home: pos = 0; return true;
            case scan::End: pos = line.size(); return true;
            case scan::Delete: if (pos < line.size()) line.erase(pos, 1); return true;
            default: return false;
        }
    }
    switch (k.ch) {
        case 8:
            if (pos > 0) line.erase(--pos, 1);
            return true;
        case 'A' & 31: pos = 0; return true;
        case 'E' & 31: pos = line.size(); return true;
        case 'K' & 31: line.erase(pos); return true;
        case 'U' & 31: line.erase(0, pos); pos = 0; return true;
        case 'W' & 31: {
            const size_t from = wordStart();
            line.erase(from, pos - from);
            pos = from;
            return true;
        }
        default: return false;
    }
}

}  // namespace

std::string Console::lineEntry(std::string_view prompt, int lastCol, size_t keep) {
    boundary();
    print(prompt);
    // The field runs from behind the prompt to the edge of its area, so an
    // entry never writes over a frame, wraps or scrolls the screen. It keeps
    // at least `keep` characters; a longer line scrolls within the field.
    const int row = scr_.cursorRow(), first = scr_.cursorCol();
    const size_t room = static_cast<size_t>(std::max(std::min(lastCol, kCols) - first + 1, 0));
    const size_t limit = std::max(room, keep);
    std::string line;
    size_t pos = 0;    // the cursor, in the line
    size_t from = 0;   // the first character shown
    size_t drawn = 0;  // cells of the field that hold typed text
    const auto show = [&] {
        // The view follows the cursor and stays full where the line allows.
        if (pos < from) from = pos;
        if (pos > from + room) from = pos - room;
        from = std::min(from, line.size() > room ? line.size() - room : size_t{0});
        const std::string_view visible = std::string_view(line).substr(from, room);
        scr_.locate(row, first);
        print(visible);
        if (drawn > visible.size()) blanks(static_cast<int>(drawn - visible.size()));
        drawn = visible.size();
        // Behind a full field the cursor stays on its last cell, not on the
        // border beyond it.
        const size_t at = room == 0 ? 0 : std::min(pos - from, room - 1);
        scr_.locate(row, first + static_cast<int>(at));
    };
    scr_.showCursor(true);
    for (;;) {
        KeyEvent k;
        if (!buffer_.empty()) {
            k = buffer_.front();
            buffer_.pop_front();
        } else {
            // Typing ahead into an entry is echoed once, at the end.
            if (!backend_.keyWaiting()) backend_.present(scr_);
            checkTermination();
            auto got = backend_.nextKey(-1);
            if (!got) continue;
            const std::uint32_t before = pending_;
            take(*got);
            if (pending_ != before || buffer_.empty()) continue;
            k = buffer_.back();
            buffer_.pop_back();
        }
        if (k.ch == 13) break;
        if (edit(k, line, pos)) {
            show();
            continue;
        }
        if (k.ch >= 32 && k.ch != 127 && line.size() < limit) {
            if (pos == line.size() && line.size() < room) {
                // Typing at the end of a line that fits: one cell.
                line.push_back(static_cast<char>(k.ch));
                ++pos;
                scr_.putChar(k.ch);
                drawn = line.size();
                if (pos == room) scr_.locate(row, first + static_cast<int>(room) - 1);
            } else {
                line.insert(pos++, 1, static_cast<char>(k.ch));
                show();
            }
        }
    }
    // What was typed is read from its beginning.
    if (from > 0) {
        from = 0;
        pos = 0;
        show();
    }
    scr_.showCursor(false);
    scr_.newline();
    boundary();
    return line;
}

}  // namespace pw

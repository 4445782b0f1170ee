#pragma once
// The key traps as data: which key and keyboard state each catches, what it
// does, and the groups the shell arms and disarms together.
#include <array>
#include <cstdint>

#include "platform/terminal/backend.h"

namespace pw {

enum class TrapAction { Help, Interval, Directory, Dos, Up, Down, Esc };

// Thrown at a step boundary when an armed trap's key is pending; the shell
// loop catches it and runs the action. Nothing returns to where it was thrown.
struct Jump {
    TrapAction action;
};

enum class StateMatch {
    Any,          // any shift or lock state
    NotCursor,    // numeric-keypad arrows: any state without the cursor-block bit
    Exact,        // the state byte must equal `state` (Scroll Lock/Insert ignored)
};

struct TrapDef {
    int number;
    std::uint8_t scan;
    StateMatch match;
    std::uint8_t state;
    TrapAction action;
};

inline constexpr std::array<TrapDef, 16> kTraps{{
    {1, scan::F1, StateMatch::Any, 0, TrapAction::Help},
    {2, scan::F2, StateMatch::Any, 0, TrapAction::Interval},
    {3, scan::F3, StateMatch::Any, 0, TrapAction::Directory},
    {4, scan::F4, StateMatch::Any, 0, TrapAction::Dos},
    {11, scan::Up, StateMatch::NotCursor, 0, TrapAction::Up},
    {14, scan::Down, StateMatch::NotCursor, 0, TrapAction::Down},
    {15, scan::Esc, StateMatch::Exact, 0, TrapAction::Esc},
    {16, scan::Esc, StateMatch::Exact, 64, TrapAction::Esc},
    {17, scan::Up, StateMatch::Exact, 128, TrapAction::Up},
    {18, scan::Down, StateMatch::Exact, 128, TrapAction::Down},
    {19, scan::Up, StateMatch::Exact, 192, TrapAction::Up},
    {20, scan::Down, StateMatch::Exact, 192, TrapAction::Down},
    {21, scan::Esc, StateMatch::Exact, 32, TrapAction::Esc},
    {22, scan::Up, StateMatch::Exact, 160, TrapAction::Up},
    {23, scan::Down, StateMatch::Exact, 160, TrapAction::Down},
    {24, scan::Esc, StateMatch::Exact, 96, TrapAction::Esc},
}};

// Groups are bit sets over trap numbers.
namespace traps {
constexpr std::uint32_t bit(int n) { return 1u << n; }
inline constexpr std::uint32_t Help = bit(1), Interval = bit(2), Directory = bit(3), Dos = bit(4);
inline constexpr std::uint32_t UpGroup = bit(11) | bit(17) | bit(19) | bit(22);
inline constexpr std::uint32_t DownGroup = bit(14) | bit(18) | bit(20) | bit(23);
inline constexpr std::uint32_t Arrows = UpGroup | DownGroup;
inline constexpr std::uint32_t EscGroup = bit(15) | bit(16) | bit(21) | bit(24);
inline constexpr std::uint32_t All = Help | Interval | Directory | Dos | Arrows | EscGroup;

// The group an action arms again before it runs.
constexpr std::uint32_t groupOf(TrapAction a) {
    switch (a) {
        case TrapAction::Help: return Help;
        case TrapAction::Interval: return Interval;
        case TrapAction::Directory: return Directory;
        case TrapAction::Dos: return Dos;
        case TrapAction::Up: return UpGroup;
        case TrapAction::Down: return DownGroup;
        case TrapAction::Esc: return EscGroup;
    }
    return 0;
}

constexpr bool catches(const TrapDef& t, const KeyEvent& k) {
    // Traps go by scan code: keypad 8 with Num Lock is the character '8'
    // with the Up scan code, and trap 11 still catches it.
    if (k.scan != t.scan) return false;
    // Scroll Lock (16) and Insert (128 in the BIOS byte) are not kept in our
    // state byte, whose 128 bit means the cursor block instead.
    switch (t.match) {
        case StateMatch::Any: return true;
        case StateMatch::NotCursor: return (k.state & kstate::CursorBlock) == 0;
        case StateMatch::Exact: return k.state == t.state;
    }
    return false;
}
}  // namespace traps

}  // namespace pw

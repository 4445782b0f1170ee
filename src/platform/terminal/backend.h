#pragma once
// A back end shows the screen grid and turns input into key events.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pw {

class Screen;

// Keyboard state bits as the old BIOS reported them.
namespace kstate {
inline constexpr std::uint8_t RShift = 1, LShift = 2, Ctrl = 4, Alt = 8;
inline constexpr std::uint8_t NumLock = 32, CapsLock = 64, CursorBlock = 128;
inline constexpr std::uint8_t Modifiers = RShift | LShift | Ctrl | Alt;
}  // namespace kstate

namespace scan {
inline constexpr std::uint8_t Esc = 1, Enter = 28, Backspace = 14;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62;
inline constexpr std::uint8_t Up = 72, Down = 80;
inline constexpr std::uint8_t Home = 71, Left = 75, Right = 77, End = 79, Delete = 83;
}  // namespace scan

// What the mouse did, where the terminal reports it.
enum class Mouse : std::uint8_t {
    None,
    Click,  // the first button pressed, at row and col
    Wheel,  // the wheel, as the Up or Down key it stands for
};

// A character key has ch != 0; an extended key has ch == 0 and a scan code.
// A click is an extended key without a scan code, at a cell (from 1).
struct KeyEvent {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    std::uint8_t state = 0;
    Mouse mouse = Mouse::None;
    std::uint8_t row = 0, col = 0;
    bool extended() const { return ch == 0; }
    bool operator==(const KeyEvent&) const = default;
};

namespace keys {
inline constexpr KeyEvent chr(char c, std::uint8_t state = 0) {
    return KeyEvent{static_cast<std::uint8_t>(c), 0, state};
}
inline constexpr KeyEvent ext(std::uint8_t code, std::uint8_t state = 0) {
    return KeyEvent{0, code, state};
}
inline constexpr KeyEvent Enter{13, scan::Enter, 0};
inline constexpr KeyEvent Esc{27, scan::Esc, 0};
inline constexpr KeyEvent Backspace{8, scan::Backspace, 0};
inline constexpr KeyEvent Up{0, scan::Up, kstate::CursorBlock};
inline constexpr KeyEvent Down{0, scan::Down, kstate::CursorBlock};
inline constexpr KeyEvent F1{0, scan::F1, 0}, F2{0, scan::F2, 0}, F3{0, scan::F3, 0}, F4{0, scan::F4, 0};
inline constexpr KeyEvent Left{0, scan::Left, kstate::CursorBlock}, Right{0, scan::Right, kstate::CursorBlock};
inline constexpr KeyEvent Home{0, scan::Home, kstate::CursorBlock}, End{0, scan::End, kstate::CursorBlock};
inline constexpr KeyEvent Delete{0, scan::Delete, kstate::CursorBlock};
inline constexpr KeyEvent click(int row, int col) {
    return KeyEvent{0, 0, 0, Mouse::Click, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)};
}
inline constexpr KeyEvent wheel(bool up) {
    return KeyEvent{0, up ? scan::Up : scan::Down, kstate::CursorBlock, Mouse::Wheel};
}
// Control characters of the line editor (Ctrl-A, Ctrl-E, Ctrl-K, Ctrl-U, Ctrl-W).
inline constexpr KeyEvent ctrl(char letter) { return KeyEvent{static_cast<std::uint8_t>(letter & 31), 0, kstate::Ctrl}; }
}  // namespace keys

// What a child program finds on the terminal it is handed: the normal
// screen cleared in the grid's current colours, `text` at `row` and `col`
// (from 1), the cursor at the start of the next line. Empty text: the
// normal screen as it was.
struct Banner {
    int row = 1, col = 1;
    std::string_view text;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Make the terminal show the grid (only what changed since last time).
    virtual void present(const Screen& scr) = 0;
    // The next key event, waiting up to timeout_ms (negative: no limit).
    // Returns nothing when the time runs out.
    virtual std::optional<KeyEvent> nextKey(int timeout_ms) = 0;
    // Whether a key is already waiting to be read (typed ahead): a frame due
    // now may wait for the screen after it.
    virtual bool keyWaiting() { return false; }
    // Give the terminal to a child program, and take it back afterwards.
    // `scr` is the grid whose colours a banner is shown in. A back end
    // without a terminal has nothing to hand over.
    virtual void suspend(const Screen& scr, const Banner& banner) {
        (void)scr;
        (void)banner;
    }
    virtual void resume() {}
};

}  // namespace pw

#include "platform/terminal/keydecode.h"

#include <array>
#include <string>

namespace pw {

namespace {

using namespace kstate;

std::optional<KeyEvent> arrowOrFunction(char32_t final, int modifier) {
    const std::uint8_t state = modifierState(modifier);
    switch (final) {
        case 'A': return keys::ext(scan::Up, CursorBlock | state);
        case 'B': return keys::ext(scan::Down, CursorBlock | state);
        case 'P': return keys::ext(scan::F1, state);
        case 'Q': return keys::ext(scan::F2, state);
        case 'R': return keys::ext(scan::F3, state);
        case 'S': return keys::ext(scan::F4, state);
        default: return std::nullopt;
    }
}

bool between(unsigned char c, int low, int high) { return c >= low && c <= high; }

// A UTF-8 character; a broken one ends where its continuation bytes stop.
std::size_t utf8Length(std::string_view input) {
    const auto lead = static_cast<unsigned char>(input[0]);
    const std::size_t need = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    std::size_t have = 1;
    while (have < input.size() && have < need && between(static_cast<unsigned char>(input[have]), 0x80, 0xbf)) ++have;
    if (have == need) return need;
    return have < input.size() ? have : 0;
}

}  // namespace

std::uint8_t modifierState(int param) {
    const int m = param > 1 ? param - 1 : 0;
    std::uint8_t state = 0;
    if (m & 1) state |= LShift;
    if (m & 2) state |= Alt;
    if (m & 4) state |= Ctrl;
    return state;
}

std::optional<KeyEvent> keypadKey(char32_t final) {
    if (final == 'x') return KeyEvent{'8', scan::Up, NumLock};
    if (final == 'r') return KeyEvent{'2', scan::Down, NumLock};
    if (final == 'M') return keys::Enter;
    if (final >= 'p' && final <= 'y') return KeyEvent{static_cast<std::uint8_t>('0' + (final - 'p')), 0, NumLock};
    constexpr std::array<std::pair<char32_t, char>, 6> others{
        {{'n', '.'}, {'k', '+'}, {'m', '-'}, {'j', '*'}, {'o', '/'}, {'l', ','}}};
    for (auto [f, c] : others)
        if (f == final) return KeyEvent{static_cast<std::uint8_t>(c), 0, NumLock};
    return std::nullopt;
}

EscapeDecoding decodeEscape(std::u32string_view after) {
    if (after.empty()) return {0, keys::Esc};
    const char32_t first = after[0];
    if (first == '[' && after.size() > 1 && after[1] == '[') {
        // The Linux console sends F1-F5 as ESC [ [ A to ESC [ [ E.
        if (after.size() == 2) return {2, std::nullopt, false};
        const char32_t f = after[2];
        if (f < 0x20 || f == 0x7F) return {2, std::nullopt};  // the key behind is its own
        if (f >= 'A' && f <= 'D') return {3, keys::ext(static_cast<std::uint8_t>(scan::F1 + (f - 'A')))};
        return {3, std::nullopt};
    }
    if (first == '[') {
        // CSI: parameters, intermediates, one final character. No key here
        // has a private marker or more than two parameters, and none a
        // number above a few digits: such a sequence is read to its end
        // and dropped.
        constexpr int kParamCap = 1000;
        std::size_t i = 1;
        int params[2] = {0, 0};
        int n = 0;
        bool unknown = false;
        while (i < after.size() && after[i] >= 0x30 && after[i] <= 0x3F) {
            const char32_t c = after[i++];
            if (c == ';') {
                if (++n > 1) unknown = true;
            } else if (c >= '0' && c <= '9') {
                if (unknown) continue;
                int& p = params[n];
                p = p * 10 + static_cast<int>(c - '0');
                if (p >= kParamCap) unknown = true;
            } else {
                unknown = true;  // a private marker (< = > ?) or ':'
            }
        }
        while (i < after.size() && after[i] >= 0x20 && after[i] <= 0x2F) ++i;
        if (i >= after.size()) return {i, std::nullopt, false};
        if (after[i] < 0x40 || after[i] > 0x7E) return {i, std::nullopt};
        const char32_t final = after[i];
        if (unknown || params[1] > 16) return {i + 1, std::nullopt};
        if (final == '~' && params[0] >= 11 && params[0] <= 14) {
            const auto state = modifierState(params[1]);
            return {i + 1, keys::ext(static_cast<std::uint8_t>(scan::F1 + params[0] - 11), state)};
        }
        return {i + 1, arrowOrFunction(final, params[1])};
    }
    if (first == 'O') {
        // SS3: an optional modifier digit, then the final character.
        std::size_t i = 1;
        int modifier = 0;
        while (i < after.size() && after[i] >= '0' && after[i] <= '9') modifier = static_cast<int>(after[i++] - '0');
        if (i >= after.size()) return {i, std::nullopt, false};
        const char32_t final = after[i];
        // No sequence ends in a control key: that was Alt+O, then the key.
        if (final < 0x20 || final == 0x7F) return {1, std::nullopt};
        if (auto k = arrowOrFunction(final, modifier)) return {i + 1, k};
        return {i + 1, keypadKey(final)};
    }
    // ESC ESC is Alt with Esc, which no trap catches and every screen ignores.
    if (first == 27) return {1, KeyEvent{27, scan::Esc, Alt}};
    // Alt with a printable character: a chord nothing here uses.
    if (first >= 0x20 && first < 0x7F) return {1, std::nullopt};
    // A control character behind it is a key of its own.
    return {0, keys::Esc};
}

std::size_t keyLength(std::string_view input) {
    if (input.empty()) return 0;
    const auto lead = static_cast<unsigned char>(input[0]);
    if (between(lead, 0xc2, 0xf4)) return utf8Length(input);
    if (lead != 27) return 1;
    if (input.size() == 1) return 0;
    if (input[1] == 27) return 1;
    std::u32string after;
    for (std::size_t i = 1; i < input.size(); ++i) after += static_cast<unsigned char>(input[i]);
    const EscapeDecoding d = decodeEscape(after);
    return d.complete ? 1 + d.used : 0;
}

}  // namespace pw

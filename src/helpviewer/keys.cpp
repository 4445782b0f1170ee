#include "keys.h"

namespace topicvue {

namespace {

constexpr char esc = '\x1b';

bool between(char c, int low, int high) {
    const int u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

// CSI: parameters and intermediates, then one final byte.
std::size_t csi_length(std::string_view input) {
    std::size_t i = 2;
    // The Linux console sends F1-F5 as Esc [ [ A .. Esc [ [ E.
    if (i < input.size() && input[i] == '[') return input.size() > 3 ? 4 : 0;
    while (i < input.size() && between(input[i], 0x20, 0x3f)) ++i;
    if (i == input.size()) return 0;
    return i + 1;
}

std::size_t utf8_length(std::string_view input) {
    const auto lead = static_cast<unsigned char>(input[0]);
    std::size_t need = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    std::size_t have = 1;
    while (have < input.size() && have < need && between(input[have], 0x80, 0xbf)) ++have;
    if (have == need) return need;
    // A broken sequence ends where the continuation bytes stop.
    return have < input.size() ? have : 0;
}

}  // namespace

std::size_t key_length(std::string_view input) {
    if (input.empty()) return 0;
    const char first = input[0];
    if (between(first, 0xc2, 0xf4)) return utf8_length(input);
    if (first != esc) return 1;
    if (input.size() == 1) return 0;
    const char second = input[1];
    if (second == '[') return csi_length(input);
    if (second == 'O') return input.size() >= 3 ? 3 : 0;  // SS3: Esc O P is F1
    if (second == esc) return 1;  // Esc pressed twice: two keys
    return 2;                     // Alt with a key
}

}  // namespace topicvue

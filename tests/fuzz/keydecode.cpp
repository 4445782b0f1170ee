// The calculator's decoder of what follows an ESC: any burst of input
// decodes without undefined behaviour, uses no more than it was given, and
// a key it returns is one the console can take.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/terminal/keydecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes as code points; 0xFF and three more bytes make one wide code
    // point, so characters beyond Latin-1 arrive too.
    std::u32string after;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 3 < size) {
            after += static_cast<char32_t>(data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3]);
            i += 3;
        } else {
            after += static_cast<char32_t>(data[i]);
        }
    }
    // The decoder is called again on what it left, as the back end does.
    std::u32string_view rest(after);
    while (true) {
        const pw::EscapeDecoding d = pw::decodeEscape(rest);
        FUZZ_CHECK(d.used <= rest.size(), "used %zu of %zu", d.used, rest.size());
        if (d.key) FUZZ_CHECK(d.key->ch != 0 || d.key->scan != 0, "an empty key");
        if (d.used == 0) break;
        rest.remove_prefix(d.used);
    }
    for (std::size_t i = 0; i < after.size(); ++i) (void)pw::keypadKey(after[i]);
    return 0;
}

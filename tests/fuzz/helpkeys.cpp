// The key splitter the help viewer reads its keys with: the first key of any input is a part of
// it, and splitting key by key always moves on.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/terminal/keydecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t n = pw::keyLength(rest);
        FUZZ_CHECK(n <= rest.size(), "key of %zu in %zu bytes", n, rest.size());
        // 0: wait for more; the viewer then takes what it has as one key.
        if (n == 0) break;
        rest.remove_prefix(n);
    }
    return 0;
}

// The print templates: any template with up to four values, numbers or text
// in any order, makes a line or refuses the pairing; it never reads or writes
// outside its buffers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/numfmt.h"
#include "fuzz_check.h"

using pw::TemplateValue;

namespace {

// Input: the template, a NUL, then values: 'n' and 8 bytes of a double, or
// 't', a length byte and that much text.
std::vector<TemplateValue> readValues(std::string_view in, std::vector<std::string>& texts) {
    std::vector<TemplateValue> values;
    texts.reserve(4);
    std::size_t i = 0;
    while (i < in.size() && values.size() < 4) {
        const char kind = in[i++];
        if (kind == 't' && i < in.size()) {
            const std::size_t len = static_cast<unsigned char>(in[i++]);
            texts.emplace_back(in.substr(i, len));
            i += std::min(len, in.size() - i);
            values.emplace_back(std::string_view(texts.back()));
        } else if (i + sizeof(double) <= in.size()) {
            double d;
            std::memcpy(&d, in.data() + i, sizeof d);
            i += sizeof d;
            values.emplace_back(d);
        } else {
            // A short tail still makes a plain number.
            values.emplace_back(static_cast<double>(static_cast<unsigned char>(kind)) - 100.0);
        }
    }
    return values;
}

std::string apply(std::string_view tmpl, const std::vector<TemplateValue>& v) {
    switch (v.size()) {
        case 0: return pw::printUsing(tmpl, {});
        case 1: return pw::printUsing(tmpl, {v[0]});
        case 2: return pw::printUsing(tmpl, {v[0], v[1]});
        case 3: return pw::printUsing(tmpl, {v[0], v[1], v[2]});
        default: return pw::printUsing(tmpl, {v[0], v[1], v[2], v[3]});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = in.find('\0');
    const std::string_view tmpl = in.substr(0, cut);
    std::vector<std::string> texts;
    const auto values = readValues(cut == std::string_view::npos ? std::string_view{} : in.substr(cut + 1), texts);
    std::string line;
    try {
        line = apply(tmpl, values);
    } catch (const std::invalid_argument&) {
        return 0;  // a number for a text field or the reverse: the caller's mistake
    }
    // A field is as wide as its template, or marked % and longer: the line
    // never shrinks below the template without a value to end it.
    std::size_t longest = tmpl.size();
    for (const auto& v : values) {
        if (const auto* s = std::get_if<std::string_view>(&v)) longest += s->size();
        else longest += 1100;  // all digits of the widest double, a sign and a point
    }
    FUZZ_CHECK(line.size() <= longest + 8, "line of %zu from a template of %zu", line.size(), tmpl.size());
    return 0;
}

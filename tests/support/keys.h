#pragma once
// Key lists for scripting: a run of Down keys, typed text, the way into a
// category, joined with +, and handed to an App in one call.
#include <string_view>
#include <vector>

#include "platform/terminal/backend.h"
#include "support/app.h"

namespace pw::test {

using Keys = std::vector<KeyEvent>;

inline Keys downs(int n) { return Keys(static_cast<size_t>(n), keys::Down); }
inline Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline const Keys kEnter{keys::Enter};
// From the main menu into category n (1 loans ... 7 retirement).
inline Keys openCategory(int n) { return downs(n - 1) + kEnter; }
// From the main menu up, wrapping, to the category of this letter.
inline Keys upTo(char letter) {
    return Keys(categoryLetters().size() + 1 - static_cast<size_t>(categoryPosition(letter)), keys::Up);
}
// Characters of the text; '\r' is Enter.
inline Keys typed(std::string_view text) {
    Keys ks;
    for (char c : text) ks.push_back(c == '\r' ? keys::Enter : keys::chr(c));
    return ks;
}
inline App& script(App& app, const Keys& ks) {
    for (auto k : ks) app.key(k);
    return app;
}

}  // namespace pw::test

#pragma once
// A back end that shows nothing: tests script the keys and read the grid.
#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/terminal/backend.h"
#include "platform/terminal/screen.h"

namespace pw {

// Thrown when the program waits for a key the script does not have: it ends
// a scripted run without a real wait. Not a std::exception, so the shell's
// fatal-stop net lets it through.
struct ScriptEnded {};

class HeadlessBackend : public Backend {
public:
    // A step either delivers a key or looks at the screen at that moment.
    using Probe = std::function<void(const Screen&)>;
    using Step = std::variant<KeyEvent, Probe>;

    // Made in place: GCC 12 misreads the move of a temporary Step as reading
    // the std::function it does not hold (-Wmaybe-uninitialized).
    void push(KeyEvent k) { script_.emplace_back(std::in_place_type<KeyEvent>, k); }
    void push(Probe p) { script_.push_back(std::move(p)); }
    void type(std::string_view text);  // character keys; '\r' is Enter
    bool empty() const { return script_.empty(); }
    // Let zero-time polls take scripted keys (to test Esc in a search).
    void pollsTakeKeys(bool on) { polls_take_keys_ = on; }

    void present(const Screen& scr) override { last_ = &scr; }
    // No real time passes: a timed wait with no scripted key returns at once.
    std::optional<KeyEvent> nextKey(int timeout_ms) override;

private:
    std::deque<Step> script_;
    const Screen* last_ = nullptr;
    bool polls_take_keys_ = false;
};

}  // namespace pw

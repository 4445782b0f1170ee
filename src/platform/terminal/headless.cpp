#include "platform/terminal/headless.h"

namespace pw {

void HeadlessBackend::type(std::string_view text) {
    for (char c : text) push(c == '\r' ? keys::Enter : keys::chr(c));
}

std::optional<KeyEvent> HeadlessBackend::nextKey(int timeout_ms) {
    // A zero-time poll (a long computation looking for Esc) sees scripted
    // keys only when asked to; otherwise they wait for a real key wait.
    if (timeout_ms == 0) {
        if (!polls_take_keys_ || script_.empty()) return std::nullopt;
        if (auto* key = std::get_if<KeyEvent>(&script_.front())) {
            KeyEvent k = *key;
            script_.pop_front();
            return k;
        }
        return std::nullopt;
    }
    // Probes run at the wait they were scripted for; a timed wait lets its
    // time pass when the script holds no key for it.
    while (!script_.empty()) {
        Step step = std::move(script_.front());
        script_.pop_front();
        if (auto* key = std::get_if<KeyEvent>(&step)) return *key;
        if (last_) std::get<Probe>(step)(*last_);
        if (timeout_ms >= 0) return std::nullopt;
    }
    if (timeout_ms >= 0) return std::nullopt;
    throw ScriptEnded{};
}

}  // namespace pw

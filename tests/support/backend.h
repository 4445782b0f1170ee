#pragma once
// The headless back end with what tests count: presents, hand-overs to a
// child, and the seconds that timed waits would have spent; and the grid as
// last presented, what a terminal would show now.
#include "platform/terminal/headless.h"

namespace pw::test {

class CountingBackend : public HeadlessBackend {
public:
    void present(const Screen& scr) override {
        HeadlessBackend::present(scr);
        shown_ = scr;
        ++presents_;
    }
    void suspend() override { ++suspends_; }
    std::optional<KeyEvent> nextKey(int timeout_ms) override {
        auto k = HeadlessBackend::nextKey(timeout_ms);
        if (!k && timeout_ms > 0) waited_ms_ += timeout_ms;
        return k;
    }

    double waitedSeconds() const { return waited_ms_ / 1000.0; }
    int suspends() const { return suspends_; }
    int presents() const { return presents_; }
    const Screen& shown() const { return shown_; }

private:
    Screen shown_;
    long waited_ms_ = 0;
    int suspends_ = 0;
    int presents_ = 0;
};

}  // namespace pw::test

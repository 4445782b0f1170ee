// The moves and erases the encoder works out itself read as the terminfo
// interpreter would make them.
#include "platform/terminal/encoder.h"

#include <gtest/gtest.h>

#include <curses.h>
#include <term.h>

#include <string>

namespace {

// Without the delays ("$<5>") of the slow terminals, as the encoder sends them.
std::string interpreted(const std::string& cap, int a, int b = 0) {
    // A capability the terminal's entry lacks gives an empty string, so the encoder's method has
    // to return an empty one too.
    if (cap.empty()) return {};
    // The library reuses the buffer tiparm returns on a later call, so the text is copied at once.
    std::string s = tiparm(cap.c_str(), a, b);
    // Cuts from each "$<" through its ">": in ESC "[5C$<5>" the delay starts at 4 and ends at 7,
    // so 7 - 4 + 1 = 4 characters go.
    for (size_t at; (at = s.find("$<")) != std::string::npos;) s.erase(at, s.find('>', at) - at + 1);
    return s;
}

TEST(TermCaps, MovesAndErasesEqualTheInterpretersOwn) {
    for (const char* term : {"xterm-256color", "screen-256color", "linux", "vt100", "ansi"}) {
        SCOPED_TRACE(term);
        const auto caps = pw::TermCaps::named(term);
        // A missing entry fails the test but the remaining terminals are still compared.
        if (!caps) {
            ADD_FAILURE() << "no terminfo entry";
            continue;
        }
        // Positions count from 0. Where an entry's cup adds one, as xterm's does, column 99 is
        // sent as 100, so three digits are reached.
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 100; ++c) ASSERT_EQ(caps->moveTo(r, c), interpreted(caps->cup, r, c)) << r << "," << c;
        for (int n = 0; n < 300; ++n) {
            ASSERT_EQ(caps->right(n), interpreted(caps->cuf, n)) << n;
            ASSERT_EQ(caps->left(n), interpreted(caps->cub, n)) << n;
            ASSERT_EQ(caps->down(n), interpreted(caps->cud, n)) << n;
            ASSERT_EQ(caps->up(n), interpreted(caps->cuu, n)) << n;
            ASSERT_EQ(caps->column(n), interpreted(caps->hpa, n)) << n;
            ASSERT_EQ(caps->row(n), interpreted(caps->vpa, n)) << n;
            ASSERT_EQ(caps->eraseChars(n), interpreted(caps->ech, n)) << n;
        }
        // An entry may write colours 8 to 15 in another form than 0 to 7, so both halves are
        // compared.
        for (int colour = 0; colour < 16; ++colour) {
            ASSERT_EQ(caps->foreground(colour), interpreted(caps->setaf, colour)) << colour;
            ASSERT_EQ(caps->background(colour), interpreted(caps->setab, colour)) << colour;
        }
    }
}

// What the planner measures and appends without looking up is the same text.
TEST(TermCaps, MeasuredAndAppendedAsLookedUp) {
    using P = pw::TermCaps;
    for (const char* term : {"xterm-256color", "screen-256color", "linux", "vt100", "ansi"}) {
        SCOPED_TRACE(term);
        const auto caps = pw::TermCaps::named(term);
        ASSERT_TRUE(caps);
        // The "x" already in the string shows that append adds to it and does not overwrite. A
        // failed ASSERT leaves only this lambda, so the loops go on.
        auto same = [&](P::Param which, const std::string& text, int a, int b = 0) {
            std::string out = "x";
            caps->append(out, which, a, b);
            ASSERT_EQ(out, "x" + text) << which << " " << a << "," << b;
            ASSERT_EQ(caps->length(which, a, b), text.size()) << which << " " << a << "," << b;
        };
        // Each column up to 100, then steps of 101 up to 1009, which takes in four digits.
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 1010; c += (c < 100 ? 1 : 101)) same(P::kCup, caps->moveTo(r, c), r, c);
        // Counts past 299 go beyond the test above: here the methods are compared only with each
        // other.
        for (int n = 0; n < 1200; n += (n < 120 ? 1 : 97)) {
            same(P::kCuf, caps->right(n), n);
            same(P::kCub, caps->left(n), n);
            same(P::kCud, caps->down(n), n);
            same(P::kCuu, caps->up(n), n);
            same(P::kHpa, caps->column(n), n);
            same(P::kVpa, caps->row(n), n);
            same(P::kEch, caps->eraseChars(n), n);
        }
        for (int colour = 0; colour < 16; ++colour) {
            same(P::kSetaf, caps->foreground(colour), colour);
            same(P::kSetab, caps->background(colour), colour);
        }
    }
}

}  // namespace

// The real terminal behind the viewer: drawn with the terminal's own
// capabilities from the terminfo database, keys read raw from stdin. Built
// into TOPICVUE only, not the core library.
#pragma once

#include <termios.h>

#include <string>

#include "viewer.h"

namespace topicvue {

class Terminal final : public Console {
public:
    // Why the viewer cannot draw on its standard output (no terminal, TERM
    // unset, unknown or without cursor addressing, fewer than 80x25
    // cells); empty when it can. Once it can, the database entry stays
    // loaded for the Terminal.
    static std::string unusable();

    Terminal();   // raw keys, signal handlers that put the terminal back
    ~Terminal();  // restores the terminal as it was found
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void set_colours(int foreground, int background) override;
    void clear() override;
    void locate(int row, int column) override;
    void print(std::string_view text) override;
    void line_end() override;
    bool wait_key() override;

private:
    void flush();
    bool fill(int timeout_ms);  // false on end of input
    void redraw();              // the page so far, after a continue

    std::string out_;
    std::string page_;     // what was sent since the last clear
    std::string pending_;  // bytes read but not yet taken as keys
    struct termios raw_mode_ {};
    bool raw_ = false;
};

}  // namespace topicvue

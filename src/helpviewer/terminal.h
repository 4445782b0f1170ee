// The real terminal behind the viewer, through the calculator's terminal
// room (linked statically, nothing shared at run time): the page is kept
// as a screen grid and drawn by the room's encoder with the terminal's own
// capabilities; keys are read raw from stdin and split by the room's
// decoder. It draws on the normal screen, as a program that prints pages.
// Built into TOPICVUE only, not the core library.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "platform/terminal/encoder.h"
#include "platform/terminal/screen.h"
#include "viewer.h"

namespace topicvue {

class Terminal final : public Console {
public:
    // Why the viewer cannot draw on its standard output (no terminal, TERM
    // unset, unknown or without cursor addressing, fewer than 80x25
    // cells); empty when it can.
    static std::string unusable();

    Terminal();   // raw keys; job control and termination followed
    ~Terminal();  // restores the terminal as it was found, on a fresh line
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void setColours(int foreground, int background) override;
    void clear() override;
    void locate(int row, int column) override;
    void print(std::string_view text) override;
    void lineEnd() override;
    bool waitKey() override;

private:
    void present();
    void send(const std::string& bytes);
    bool fill(int timeoutMs);  // false on end of input or a termination
    // A stop request: the terminal back as it was found, stopped, then the
    // modes and the whole page again.
    void followJobControl();
    void enterRaw();
    void leaveRaw();

    pw::Screen screen_;
    std::optional<pw::Encoder> encoder_;
    std::string pending_;  // bytes read but not yet taken as keys
    struct termios found_{};
    bool haveFound_ = false;
};

}  // namespace topicvue

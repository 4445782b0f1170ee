// TOPICVUE: shows the help pages of one calculation. The calculator starts
// it with the topic code as its only argument.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/process/signals.h"
#include "terminal.h"
#include "viewer.h"

int main(int argc, char** argv) {
    // The arguments joined by blanks stand for the command tail.
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    if (const std::string why = topicvue::Terminal::unusable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    try {
        topicvue::Terminal terminal;
        topicvue::runViewer(tail, terminal);
    } catch (const std::exception& e) {
        // The terminal has been put back by then.
        std::fprintf(stderr, "TOPICVUE: %s\n", e.what());
        return 1;
    }
    // Asked to end: the terminal is back, so end of that signal as asked.
    if (const int sig = pw::terminationSignal(); sig > 0) {
        signal(sig, SIG_DFL);
        raise(sig);
    }
    return 0;
}

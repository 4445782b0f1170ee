#pragma once
// The calculator on the real terminal: everything main does once the
// options are read.
#include <string>

#include "platform/printing/pdf.h"
#include "shell/shell.h"

namespace pw {

struct AppOptions {
    std::string printer;
    std::string driveA, driveB;
    Paper paper = Paper::Letter;  // of a PDF printer
    bool charts = true;           // a PDF's chart pages
    bool mouse = true;            // clicks and the wheel, where the terminal reports them
};

// Runs until the program ends; returns its exit status. The modules are
// the standard ones unless a caller (the fatal-stop check) brings its own.
int runCalculator(const AppOptions& opt, Modules modules);
int runCalculator(const AppOptions& opt);

}  // namespace pw

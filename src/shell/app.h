#pragma once
// The calculator on the real terminal: everything main does once the
// options are read.
#include <string>

#include "platform/pdf.h"
#include "shell/shell.h"

namespace pw {

struct AppOptions {
    std::string printer;
    std::string driveA, driveB;
    Paper paper = Paper::Letter;  // of a PDF printer
};

// Runs until the program ends; returns its exit status. `standIn`, when
// set, replaces every calculation routine (the end-to-end fatal-stop check).
int runCalculator(const AppOptions& opt, Shell::Routine standIn = {});

}  // namespace pw

#pragma once
// What a calculation routine and the report runner tell the shell, and
// what the shell tells a routine when it calls it again.
namespace pw {

// What a calculation routine leaves on the screen.
enum class Outcome {
    Standing,  // the category screen stands with the answer in it: the menu goes on
    Cleared,   // the screen was cleared: the shell draws the whole menu
};

// Why the shell calls a routine. The shell keeps it between calls: the
// error screens set it, the routine sets and ends an operation in it.
enum class Resume {
    None,       // a confirmed selection, started afresh
    Reprint,    // after a printer failure: the interrupted report once more
    Operation,  // the category entered again: the file operation in progress starts over
};

}  // namespace pw

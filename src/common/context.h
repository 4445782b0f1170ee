#pragma once
// What a calculation routine works with: the console, the data files, the
// printer and the date. The program owns them; routines get them by reference.
namespace pw {

class Console;
class FileSystem;
class Printer;
class Clock;
class Launcher;

struct Context {
    Console& con;
    FileSystem& files;
    Printer& printer;
    const Clock& clock;
    Launcher& launcher;  // the help viewer and the command interpreter
};

}  // namespace pw

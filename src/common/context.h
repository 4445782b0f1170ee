#pragma once
// What a calculation routine works with: the console, the data files and the
// printer. The shell owns them; routines get them by reference.
namespace pw {

class Console;
class FileSystem;
class Printer;

struct Context {
    Console& con;
    FileSystem& files;
    Printer& printer;
};

}  // namespace pw

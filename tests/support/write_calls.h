#pragma once
// How many write() calls this process has made so far, from /proc/self/io:
// what a test or a benchmark compares before and after a piece of work.
#include <fstream>
#include <string>

namespace pw::test {

inline long writeCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return -1;
}

}  // namespace pw::test

#pragma once
// Whole-file reads and writes, for checking exact bytes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pw::test {

// The file's bytes; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace pw::test

#pragma once
// Whole reads and writes of the writer's files and output; a failure is a
// std::runtime_error that says what was being done.
#include <cstdint>
#include <string_view>

namespace pw {

void readAt(int fd, char* data, size_t size, uint64_t at, const char* what);
void writeAt(int fd, std::string_view data, uint64_t at, const char* what);
// To a descriptor that may take it in pieces (a pipe).
void writeOut(int fd, std::string_view data, const char* what);

}  // namespace pw

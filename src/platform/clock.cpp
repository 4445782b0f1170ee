/*
 * Gives the local date from a replaceable source, or else the system clock.
 */
#include "platform/clock.h"

#include <ctime>

namespace pw {

namespace {
std::function<Date()>& source() {
    static std::function<Date()> s;
    return s;
}
}  // namespace

Date today() {
    if (source()) return source()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, tm_year from 1900: 0 and 124 become 1 and 2024.
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

void setDateSource(std::function<Date()> s) { source() = std::move(s); }

}  // namespace pw

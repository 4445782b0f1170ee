#include "platform/process/clock.h"

#include <cstdio>
#include <ctime>

namespace pw {

Date Clock::today() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

std::string dateText(const Date& d) {
    // Each field kept to its width, whatever the date holds.
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
    return text;
}

}  // namespace pw

#pragma once
// The local date, as report headings show it.
#include <functional>

namespace pw {

struct Date {
    int month, day, year;
};

Date today();
// Tests fix the date; an empty function goes back to the system clock.
void setDateSource(std::function<Date()> source);

}  // namespace pw

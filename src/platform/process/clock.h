#pragma once
// The local date, as report headings show it.
#include <string>

namespace pw {

struct Date {
    int month, day, year;
};

// MM-DD-YYYY, as headings and listings write a date.
std::string dateText(const Date& d);

// The system's local date; tests hand the program a fixed one instead.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date d) : date_(d) {}
    Date today() const override { return date_; }

private:
    Date date_;
};

}  // namespace pw

#pragma once
// The local date, as report headings show it.
namespace pw {

struct Date {
    int month, day, year;
};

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

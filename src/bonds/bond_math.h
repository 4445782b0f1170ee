#pragma once
// The valuation of one savings bond: pure functions, no console.
namespace pw::bonds {

// Purchase time in years at which the higher long-term rate ends: October
// 1986, as a 32-bit value.
inline constexpr float kRateChange = static_cast<float>(1986.0 + 10.0 / 12.0);

struct Valuation {
    float N = 0;  // years held, negative when bought after the date
    float T = 0;  // purchase time in years
    float R = 0;  // yearly rate
    float V = 0;  // minimum value, to the cent; 0 before purchase
};

// The bond of face value F bought in month PM of year PY, valued at month M
// of year Y.
Valuation valueBond(double F, float PM, float PY, float M, float Y);

// The rate table, last matching row wins.
float yearlyRate(float N, float T);

}  // namespace pw::bonds

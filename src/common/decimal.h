#pragma once
// The one reader of a decimal's text, whatever the locale: the calculator's
// entries and files, and the document writer's cells.
#include <string_view>

namespace pw {

// A decimal text as std::from_chars takes it, whole: an optional "-",
// digits with at most one point, an optional "e" or "E" exponent. Read into
// the type correctly rounded; false beyond its range. Below its least value
// it reads as 0.
bool decimalValue(std::string_view text, float& out);
bool decimalValue(std::string_view text, double& out);

}  // namespace pw

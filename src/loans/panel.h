#pragma once
// Description panels of the loan menu, one table per selection.
#include <span>

#include "common/module.h"
#include "common/panel.h"

namespace pw::loans {

inline constexpr int kSelections = 8;

// Rows of the highlighted selection (1-8); empty for any other number.
std::span<const pw::PanelLine> panelFor(int selection);

// The menu texts and flow of the category.
const CategoryInfo& categoryInfo();

}  // namespace pw::loans

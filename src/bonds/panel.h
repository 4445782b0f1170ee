#pragma once
// Description panels of the savings-bond menu, one table per selection.
#include <span>

#include "common/panel.h"

namespace pw::bonds {

inline constexpr int kSelections = 4;

// Rows of the highlighted selection (1-4); empty for any other number.
std::span<const pw::PanelLine> panelFor(int selection);

}  // namespace pw::bonds

#pragma once
// Description panels are tables: each listed row gets its text, every other
// row of the right-hand box gets blanks. One routine draws them all.
#include <span>
#include <string_view>

namespace pw {

class Screen;

struct PanelLine {
    int row;                // 6-20
    std::string_view text;  // without trailing blanks; padded to 49 when drawn
};

inline constexpr int kPanelCol = 29;
inline constexpr int kPanelWidth = 49;

// The panel of a 1-based selection in a category's table; none outside it.
inline std::span<const PanelLine> panelOf(std::span<const std::span<const PanelLine>> panels, int selection) {
    if (selection < 1 || selection > static_cast<int>(panels.size())) return {};
    return panels[static_cast<size_t>(selection - 1)];
}

// Colour 14 on 1, rows 6-20 at column 29, each line padded to 49 characters.
void drawPanel(Screen& scr, std::span<const PanelLine> lines);

}  // namespace pw

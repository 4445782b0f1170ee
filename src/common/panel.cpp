/*
 * Repaints the whole box row by row, so no text of an earlier panel stays behind.
 */
#include "common/panel.h"

#include <string>

#include "console/colours.h"
#include "platform/terminal/screen.h"

namespace pw {

void drawPanel(Screen& scr, std::span<const PanelLine> lines) {
    scr.color(colour::Prompt.fg, colour::Prompt.bg);
    for (int row = 6; row <= 20; ++row) {
        std::string text;
        for (const auto& l : lines)
            if (l.row == row) text = l.text;
        // Pads a short text and cuts one longer than 49.
        text.resize(kPanelWidth, ' ');
        scr.locate(row, kPanelCol);
        scr.print(text);
    }
}

}  // namespace pw

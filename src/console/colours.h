#pragma once
// Colours by the role they play on the screen, foreground on background.
namespace pw {

struct ColourPair {
    int fg, bg;
};

namespace colour {
inline constexpr ColourPair Menu{0, 3};      // category screens and reports: black on cyan
inline constexpr ColourPair Prompt{14, 1};   // prompts and description panels: yellow on blue
inline constexpr ColourPair Answer{15, 1};   // answers and menu items: bright white on blue
inline constexpr ColourPair Bar{1, 7};       // the highlighted menu item
inline constexpr ColourPair KeyLine{12, 0};  // row 25: light red on black
inline constexpr ColourPair Error{15, 4};    // error screens: bright white on red
}  // namespace colour

}  // namespace pw

#pragma once

namespace kirra {

namespace fonts {

// What text drawing needs of the graphics settings: the font (0 the default
// font, 1..30 the stroked ones), direction (0 horizontal, 1 vertical), size
// (1..10, or 0 for the user factors), justification (horizontal 0 left,
// 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top) and the factors of
// the user size.
struct TextStyle {
    int font = 0;  // 0 the default font, 1..30 the stroked ones
    int direction = 0;  // 0 horizontal, 1 vertical
    int charSize = 1;  // 1..10, or 0 for the user factors
    int horiz = 0;  // 0 left, 1 centre, 2 right
    int vert = 2;  // 0 bottom, 1 centre, 2 top
    int multX = 1;  // the user size's horizontal factor
    int divX = 1;  // its divisor
    int multY = 1;  // the user size's vertical factor
    int divY = 1;  // its divisor
};

}  // namespace fonts

}  // namespace kirra

#pragma once

namespace kirra {

namespace fonts {

// What text drawing needs of the graphics settings: the font (0 the default
// font, 1..4 the stroked ones), direction (0 horizontal, 1 vertical), size
// (1..10, or 0 for the user factors), justification (horizontal 0 left,
// 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top) and the factors of
// the user size.
struct TextStyle {
    int font = 0;
    int direction = 0;
    int charSize = 1;
    int horiz = 0;
    int vert = 2;
    int multX = 1;
    int divX = 1;
    int multY = 1;
    int divY = 1;
};

}  // namespace fonts

}  // namespace kirra

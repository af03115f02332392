#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph/Rasterizer.h"

namespace kirra {

namespace graph {

// Ellipses, whole or as arcs, their fills and pie slices, on a rasterizer in
// absolute coordinates. A quadrant of the outline has one pixel per column
// where it runs flatter than 45 degrees and one per row where it runs
// steeper, each the rounding of the true curve there, so a circle is
// symmetric in its eight octants; only the columns and rows inside the clip
// box are visited, so a radius of any size costs no more than the screen.
class CurvePlotter {
public:
    // An ellipse about (cx, cy) with the arc from `start` to `end` degrees
    // (0..359, counter-clockwise, through 0 when end <= start unless the
    // shape is whole).
    struct Shape {
        std::int64_t cx;  // The centre, absolute.
        std::int64_t cy;  // The centre, absolute.
        std::int64_t rx;  // The horizontal radius, 0 or more.
        std::int64_t ry;  // The vertical radius, 0 or more.
        int start;        // The start angle, 0..359.
        int end;          // The end angle, 0..359.
        bool whole;       // A whole turn, whatever the angles.
        bool empty;       // Equal angles: the arc has no length.
    };

    // The outline: the arc in the pen's colour and thickness (the style is
    // ignored), with the two radii from the centre to its ends when
    // `radii`; in XOR mode each pixel changes once.
    void Outline(Rasterizer& raster, const Shape& shape, const Rasterizer::Pen& pen, bool radii);
    // The inside of the outline: the whole ellipse, or the pie slice
    // between the arc and the radii.
    void Fill(Rasterizer& raster, const Shape& shape, const Rasterizer::Fill& fill);
    // The pixel at `degrees` on the ellipse, rounded.
    static void PointAt(const Shape& shape, int degrees, std::int64_t& x, std::int64_t& y);

private:
    // A quadrant of the outline of the radii last drawn, stepped out in
    // integers: the same pixels as the rounding of the true curve, with no
    // square root per pixel. Kept, since a program often draws one size
    // again (and a pie slice fills and outlines the same one).
    struct Steps {
        std::int64_t rx = -1;             // The radii it was made for.
        std::int64_t ry = -1;
        std::vector<std::int32_t> flat;   // The flat part's row in each column 0..its last.
        std::vector<std::int32_t> steep;  // The steep part's column in each row 0..its last.
        std::vector<std::int32_t> extent; // The outline's last column in each row 0..ry, or -1.
    };

    // Makes steps_ for the radii; false where they are too large for the
    // integer steps, which then leave the shape to the general path.
    bool Prepare(std::int64_t rx, std::int64_t ry);
    // Visits the pixels joining the quadrant's two parts where they lie
    // apart, the flat part's last pixel to the steep part's.
    template <class Visit>
    void JointOf(std::int64_t flatEnd, std::int64_t steepEnd, Visit&& visit) const;

    Steps steps_;
};

}  // namespace graph

}  // namespace kirra

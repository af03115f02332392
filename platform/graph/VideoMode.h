#pragma once

#include <span>

namespace kirra {

namespace graph {

// One graphics mode of a driver this adapter runs: the VGA's three and the
// EGA's two, all 16 colours on 640-pixel rows. A mode shorter than the
// 480-row screen uses its top rows.
struct VideoMode {
    int driver;        // The driver's number (VGA, EGA).
    int mode;          // The mode's number within the driver.
    int height;        // Rows; every mode is 640 pixels wide.
    int pages;         // Pages of video memory the mode has.
    int xAspect;       // Aspect factor against a yAspect of 10000.
    const char* name;  // The name GetModeName reports.

    // The mode `mode` of `driver`, or nullptr when the driver lacks it.
    static const VideoMode* Find(int driver, int mode);
    // The modes of `driver`, lowest first (empty for a driver this adapter
    // cannot run).
    static std::span<const VideoMode> Of(int driver);
    // VGA's VGAHI, the mode of a plain start.
    static const VideoMode& Default();
};

}  // namespace graph

}  // namespace kirra

#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kirra {

class WindowManager;
struct Rect;

namespace testing_support {

// What every state of a running toolkit must satisfy between two events,
// read from the state dump and, for what the dump does not show (minimum
// sizes, a button's offset, capacities), from the windows behind it:
// exactly one desktop; every window's bounds well formed, on the screen and
// at least its minimum size; a maximized window covering the screen; a
// dialog's children inside its client area, each button at its offset from
// the client's corner; counts within their capacities.
//
// A lower window's frame is laid out for the last place it was drawn at,
// which a repaint's shift makes a viewport's; check after a full repaint
// (RepaintOracle), when every frame is laid out where its window is.
class StateInvariants {
public:
    // One line per violation; empty when all hold.
    static std::vector<std::string> Check(const nlohmann::json& dump, WindowManager& manager);

    // A rectangle as the lines above quote it: (x1,y1,x2,y2).
    static std::string RectText(const Rect& r);
};

}  // namespace testing_support

}  // namespace kirra

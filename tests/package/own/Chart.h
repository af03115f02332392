#pragma once

#include <kirra/window/Window.h>

// A bar chart that fills its client area, so a resize redraws it to the new
// size.
class Chart : public kirra::Window {
public:
    Chart();
    void DrawContents() override;
};

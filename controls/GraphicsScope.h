#pragma once

#include "platform/graph/Graph.h"

namespace kirra {

// What a control's drawing routine changes, put back when it ends: the
// mouse is hidden for the scope's life, and the text, line, fill and colour
// settings are restored. The text is set to the system menu's small font,
// left and top justified, as every control writes it.
class GraphicsScope {
public:
    // Hides the mouse, saves the settings and selects the small font.
    GraphicsScope();
    // Restores the settings and shows the mouse again.
    ~GraphicsScope();
    // One scope restores once: it is neither copied nor assigned.
    GraphicsScope(const GraphicsScope&) = delete;
    // Not assigned either.
    GraphicsScope& operator=(const GraphicsScope&) = delete;

private:
    graph::TextSettingsType text_{};
    graph::LineSettingsType line_{};
    graph::FillSettingsType fill_{};
    int color_ = 0;
};

}  // namespace kirra

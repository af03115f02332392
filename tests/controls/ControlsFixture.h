#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "controls/Button.h"
#include "controls/Dialog.h"
#include "input/Event.h"
#include "input/Input.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"
#include "platform/heap/Heap.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace controls_tests {

// A booted PC in graphics mode with nothing on the screen; the controls are
// driven by handing them events directly.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override { pc.BootGraphics(); }

    static std::uint8_t Pixel(int x, int y) { return static_cast<std::uint8_t>(graph::GetPixel(x, y)); }

    // The colours found in a rectangle, edges included.
    static std::set<int> ColoursIn(int x1, int y1, int x2, int y2)
    {
        std::set<int> colours;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) colours.insert(graph::GetPixel(x, y));
        return colours;
    }

    // The colours of a button's caption: what lies on its face other than
    // the face colour.
    static std::set<int> CaptionColours(const Button& b)
    {
        auto colours = ColoursIn(b.bounds.x1 + b.borderWidth + 1, b.bounds.y1 + b.borderWidth + 1,
                                 b.bounds.x2 - b.borderWidth - 1, b.bounds.y2 - b.borderWidth - 1);
        colours.erase(7);
        return colours;
    }

    static unsigned Beeps() { return pc::Machine::Current().console().ToneCount(); }
    static std::uint64_t Clock() { return pc::Machine::Current().host().Now(); }

    static Event Key(std::uint16_t keyCode, std::uint8_t charCode, bool printable)
    {
        Event ev;
        ClearEvent(ev);
        ev.keyCode = keyCode;
        ev.charCode = charCode;
        ev.printable = printable;
        return ev;
    }

    static Event Press(Point where)
    {
        Event ev;
        ClearEvent(ev);
        ev.mouseCode = mouseLeftPressed;
        ev.where = where;
        return ev;
    }

    // A dialog on the screen, drawn so that its client area is laid out.
    static std::unique_ptr<Dialog> ShownDialog(std::int16_t x1 = 0, std::int16_t y1 = 100, std::int16_t x2 = 200,
                                               std::int16_t y2 = 300)
    {
        auto dialog = std::unique_ptr<Dialog>(new Dialog(x1, y1, x2, y2, 3, "This is a Dialog"));
        dialog->Draw();
        return dialog;
    }

    static Button* AddButton(Dialog& dialog, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                             std::string_view caption, std::int16_t depth = 2)
    {
        auto button = std::unique_ptr<Button>(new Button(x1, y1, x2, y2, depth, caption, 7));
        Button* link = button.get();
        dialog.Insert(std::move(button));
        return link;
    }

    testing_support::ScriptedMachine pc;
};

}  // namespace controls_tests

}  // namespace kirra

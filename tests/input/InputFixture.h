#pragma once

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "input/Input.h"
#include "platform/Machine.h"
#include "platform/Registers.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"
#include "platform/keyboard/BiosKeyboard.h"
#include "platform/mouse/MouseDriver.h"
#include "tests/support/TestHost.h"

namespace kirra {

// Readable failure messages for positions.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace input_tests {

// A fresh emulated PC per test. A test that wants no mouse clears
// host.mouse and calls Boot itself before anything else.
class InputTest : public testing::Test {
protected:
    void Boot() { machine = std::make_unique<pc::Machine>(host); }
    pc::Machine& Pc()
    {
        if (!machine) Boot();
        return *machine;
    }
    // Graphics mode, so that the driver counts in pixels over 640 x 480.
    void StartGraphics()
    {
        Pc();
        int driver = graph::DETECT;
        int mode = 0;
        graph::RegisterBGIdriver(graph::EgaVgaDriverImage());
        graph::InitGraph(driver, mode, "");
        ASSERT_EQ(graph::GraphResult(), graph::grOk);
    }
    pc::MouseDriver& Mouse() { return Pc().mouse(); }
    pc::BiosKeyboard& Keyboard() { return Pc().keyboard(); }

    // What the driver would pass to the handler in one call.
    static void Report(std::uint16_t condition, std::uint16_t x, std::uint16_t y)
    {
        pc::Registers regs;
        regs.ax = condition;
        regs.cx = x;
        regs.dx = y;
        MouseHandler(regs);
    }

    Event Poll(bool expectedResult)
    {
        Event ev;
        EXPECT_EQ(PollEvent(ev), expectedResult);
        return ev;
    }

    testing_support::TestHost host;
    std::unique_ptr<pc::Machine> machine;
};

}  // namespace input_tests

}  // namespace kirra

/*
 * Builds a headless machine from script text, queues further lines and brings up graphics for
 * tests. Script text goes through the parser into the host's queue, which the machine then works
 * from while a body runs. BootGraphics belongs before any drawing.
 */
#include "tests/support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptError.h"
#include "platform/fonts/LinkedFonts.h"
#include "platform/graph/Graph.h"
#include "platform/graph/LinkedDriver.h"

namespace kirra {

namespace testing_support {

namespace {

hosts::HeadlessHost HostWith(ScriptedMachine::Mouse mouse)
{
    hosts::HeadlessHost host;
    host.SetMouse(mouse == ScriptedMachine::Mouse::present);
    return host;
}

}  // namespace

// The host is declared before the machine, so it already has its mouse setting when the machine is
// built on it.
ScriptedMachine::ScriptedMachine(std::string_view scriptText, Mouse mouse) : host(HostWith(mouse)), machine(host)
{
    Append(scriptText);
}

void ScriptedMachine::Append(std::string_view lines)
{
    try {
        host.Append(hosts::Script::Parse(lines, "script"));
    } catch (const hosts::ScriptError& error) {
        // Parsing throws before the host is given anything, so a bad text queues none of its
        // lines, and the test goes on.
        ADD_FAILURE() << error.what();
    }
}

void ScriptedMachine::BootGraphics()
{
    EXPECT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriverImage()), 0);
    for (const void* font : {fonts::TriplexFontImage(), fonts::SmallFontImage(), fonts::SansSerifFontImage(),
                             fonts::GothicFontImage()}) {
        EXPECT_GE(graph::RegisterBGIfont(font), 0);
    }
    int driver = graph::DETECT;
    int mode = 0;
    graph::InitGraph(driver, mode, "");
    // Kept in a local so that the comparison and the message speak of the same result.
    const int result = graph::GraphResult();
    // A test of a machine without a display expects the failure itself.
    if (host.HasDisplay()) {
        EXPECT_EQ(result, graph::grOk) << graph::GraphErrorMsg(result);
    }
}

int ScriptedMachine::Run(const std::function<void()>& body)
{
    return machine.Run(body);
}

}  // namespace testing_support

}  // namespace kirra

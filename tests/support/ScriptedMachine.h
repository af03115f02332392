#pragma once

#include <functional>
#include <string_view>

#include "hosts/headless/HeadlessHost.h"
#include "platform/Machine.h"

namespace kirra {

namespace testing_support {

// A whole emulated PC on the headless host, driven by script lines, for
// tests that run the toolkit in-process.
//
// How a run ends: when the script runs out, the host ends the program at its
// next poll through Halt(0), which unwinds as pc::ProgramExit up to
// Machine::Run. So a test that calls a modal operation (a drag, the system
// menu, the main loop) must call it inside Run(...), where the unwinding is
// caught and Run returns 0; a body whose script ends the loop by itself (a
// release that ends a drag) simply returns, and Run returns 0 as well. Code
// after the modal call inside the body runs only in the second case.
// Lines appended after a run are taken by the next Run.
struct ScriptedMachine {
    hosts::HeadlessHost host;
    pc::Machine machine;

    enum class Mouse { present, absent };

    // Parses `scriptText` (script lines, '\n' separated) and queues them; a
    // bad line fails the test. The mouse is fixed when the machine boots; the
    // display is asked for by InitGraph, so host.SetDisplay(false) before
    // BootGraphics gives a machine without one.
    explicit ScriptedMachine(std::string_view scriptText = "", Mouse mouse = Mouse::present);

    // Parses and queues more lines; a bad line fails the test.
    void Append(std::string_view lines);

    // Registers the linked driver and the four linked fonts and starts
    // graphics by autodetection, as the program's start-up does.
    void BootGraphics();

    // Runs `body` as the machine's program; returns its exit code.
    int Run(const std::function<void()>& body);
};

}  // namespace testing_support

}  // namespace kirra

/*
 * Plays a queued script against a program built by the test, then lets the test read the screen
 * and the beep count. Run enters the manager's main loop only after the builder returns, so the
 * form is there before any scripted input is handled. OpenForm uses the manager without a check,
 * so call it from the builder or after Run has constructed one.
 */
#include "tests/controls/ScriptedForm.h"

#include <gtest/gtest.h>

#include "manager/LinkedGraphics.h"
#include "platform/Machine.h"
#include "platform/console/Console.h"
#include "platform/graph/Graph.h"

namespace kirra {

namespace controls_tests {

int ScriptedForm::Run(std::string_view script, const std::function<void()>& build)
{
    machine.Append(script);
    return machine.Run([&] {
        RegisterLinkedGraphics();
        manager.emplace();
        build();
        manager->Run();
    });
}

Form* ScriptedForm::OpenForm(const Rect& bounds, std::string_view title)
{
    auto owned = std::unique_ptr<Form>(new Form(bounds.x1, bounds.y1, bounds.x2, bounds.y2, title));
    // The address is taken before the move, because owned is null once Insert has been given it.
    Form* opened = owned.get();
    // A refused window is released by the stack: keep no pointer to it.
    form = manager->Insert(std::move(owned)) ? opened : nullptr;
    return form;
}

std::vector<std::uint8_t> ScriptedForm::Screen()
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
    return pixels;
}

std::set<int> ScriptedForm::ColoursIn(const Rect& r)
{
    std::set<int> colours;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) colours.insert(graph::GetPixel(x, y));
    return colours;
}

unsigned ScriptedForm::Beeps() { return pc::Machine::Current().console().ToneCount(); }

void ScriptedForm::ExpectRepaintKeepsTheScreen()
{
    const auto before = Screen();
    manager->RedrawAll();
    EXPECT_EQ(Screen(), before);
}

}  // namespace controls_tests

}  // namespace kirra

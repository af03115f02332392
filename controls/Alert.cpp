/*
 * Builds a message box sized to its text, with a centred row of one to three buttons, and runs it
 * modally until a choice is recorded. The constructor measures the message, places the frame and
 * gives each button an action that calls Choose. Choose only stores the value; Show reads that
 * field through the condition it hands to the modal loop and returns what it found. Measuring and
 * drawing split the message with the same helper, so they agree on the lines.
 */
#include "controls/Alert.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "controls/ActionButton.h"
#include "controls/GraphicsScope.h"
#include "input/Input.h"
#include "input/Keys.h"
#include "platform/graph/Graph.h"
#include "window/Globals.h"

namespace kirra {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

constexpr int lineHeight = 14;
constexpr int buttonWidth = 70;
constexpr int buttonHeight = 26;
constexpr int buttonGap = 12;

struct ButtonSpec {
    std::string_view caption;
    Alert::Choice choice;
};

struct ButtonSet {
    std::array<ButtonSpec, 3> specs;
    std::size_t count;
};

// Order matters: the first entry becomes the default button, and the last used one supplies the
// choice for cancelling, so cancelling a yesNo box answers no. Entries from count on are only
// padding.
ButtonSet SpecsOf(Alert::Buttons buttons)
{
    switch (buttons) {
    case Alert::Buttons::yesNo: return {{{{"&Yes", Alert::Choice::yes}, {"&No", Alert::Choice::no}, {}}}, 2};
    case Alert::Buttons::okCancel: return {{{{"OK", Alert::Choice::ok}, {"Cancel", Alert::Choice::cancel}, {}}}, 2};
    case Alert::Buttons::yesNoCancel:
        return {{{{"&Yes", Alert::Choice::yes}, {"&No", Alert::Choice::no}, {"Cancel", Alert::Choice::cancel}}}, 3};
    case Alert::Buttons::ok: break;
    }
    return {{{{"OK", Alert::Choice::ok}, {}, {}}}, 1};
}

// Each line of `text`, at most Alert::lineCapacity of them.
template <typename F> std::size_t ForEachLine(std::string_view text, F&& f)
{
    // Empty text still gives one empty line, and a trailing newline gives an empty last one: "a\n"
    // counts as two. Text past the capacity is dropped.
    std::size_t n = 0;
    while (n < Alert::lineCapacity) {
        const std::size_t end = text.find('\n');
        f(n, text.substr(0, end));
        ++n;
        // This has to come before the cut below: npos + 1 wraps to 0, which would remove nothing
        // and hand out the same line again until the limit.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return n;
}

// The box's outer size for the message and buttons.
Point SizeOf(std::string_view message, std::size_t buttons)
{
    graph::TextSettingsType saved{};
    graph::GetTextSettings(saved);
    graph::SetTextStyle(graph::SMALL_FONT, graph::HORIZ_DIR, 5);
    int widest = 0;
    const std::size_t lines =
        ForEachLine(message, [&](std::size_t, std::string_view line) { widest = std::max(widest, graph::TextWidth(line)); });
    graph::SetTextStyle(saved.font, saved.direction, saved.charSize);
    const int buttonsWidth = static_cast<int>(buttons) * (buttonWidth + buttonGap);
    // One line and one button give a height of 40 + 14 + 30 + 26 + 20 = 130 and, for a short text,
    // the minimum width of 200; three buttons need at least 3 * 82 + 60 = 306.
    const int w = std::min(600, std::max({200, widest + 60, buttonsWidth + 60}));
    const int h = std::min(440, 40 + static_cast<int>(lines) * lineHeight + 30 + buttonHeight + 20);
    return Point{S16(w), S16(h)};
}

}  // namespace

// The box keeps only a view of the message, so the caller's text must outlive it.
Alert::Alert(std::string_view caption, std::string_view message, Buttons buttons)
    : Form(0, 0, 1, 1, caption), kind(buttons), message_(message)
{
    const ButtonSet set = SpecsOf(buttons);
    const Point size = SizeOf(message, set.count);
    const int x1 = (640 - size.x) / 2;
    const int y1 = (480 - size.y) / 2;
    SetBounds(Rect{S16(x1), S16(y1), S16(x1 + size.x), S16(y1 + size.y)});
    CalcFrame();
    SetCanMove(false);
    SetCanResize(false);
    SetCanMaximize(false);
    lineCount_ = ForEachLine(message, [](std::size_t, std::string_view) {});

    const int clientWidth = client.x2 - client.x1;
    const int clientHeight = client.y2 - client.y1;
    // Gaps lie only between buttons: three take 3 * 70 + 2 * 12 = 234, and half of the remaining
    // width goes before the first.
    const int total = static_cast<int>(set.count) * buttonWidth + static_cast<int>(set.count - 1) * buttonGap;
    int bx = (clientWidth - total) / 2;
    const int by = clientHeight - buttonHeight - 12;
    for (std::size_t i = 0; i < set.count; ++i) {
        const Choice c = set.specs[i].choice;
        auto button = std::unique_ptr<ActionButton>(new ActionButton(
            S16(bx), S16(by), S16(bx + buttonWidth), S16(by + buttonHeight), set.specs[i].caption,
            [this, c] { Choose(c); }));
        // The move below empties the owning pointer, so the plain one for defaultButton is taken
        // first.
        ActionButton* link = button.get();
        Insert(std::move(button));
        if (i == 0 && childCount != 0) defaultButton = link;
        bx += buttonWidth + buttonGap;
    }
    const Choice cancel = set.specs[set.count - 1].choice;
    onCancel = [this, cancel] { Choose(cancel); };
}

void Alert::Choose(Choice c) { choice = c; }

void Alert::Draw()
{
    Form::Draw();
    GraphicsScope scope;
    graph::SetColor(0);
    const int left = client.x1 + 20;
    ForEachLine(message_, [&](std::size_t i, std::string_view line) {
        graph::OutTextXY(left, client.y1 + 14 + static_cast<int>(i) * lineHeight, line);
    });
}

Alert::Choice Alert::Show(ProgramLoop& loop, std::string_view caption, std::string_view message, Buttons buttons)
{
    auto box = std::unique_ptr<Alert>(new Alert(caption, message, buttons));
    Alert* shown = box.get();
    if (box == nullptr) return Choice::none;
    // Centred on the screen there is, whatever its size.
    const int w = box->bounds.x2 - box->bounds.x1;
    const int h = box->bounds.y2 - box->bounds.y1;
    // GetMaxX is the last column, not the width: on a 640 wide screen a box 200 wide placed at 220
    // shifts by (639 - 200) / 2 - 220 = -1.
    const Point delta{S16((graph::GetMaxX() - w) / 2 - box->bounds.x1), S16((graph::GetMaxY() - h) / 2 - box->bounds.y1)};
    box->SetBounds(Rect{S16(box->bounds.x1 + delta.x), S16(box->bounds.y1 + delta.y), S16(box->bounds.x2 + delta.x),
                        S16(box->bounds.y2 + delta.y)});
    box->CalcFrame();

    // The box lives while the loop runs; its choice is read on each pass.
    Choice result = Choice::none;
    // Ownership passes to the loop here, so the box is reached only from the callbacks, and its
    // choice is copied to a local that can be read afterwards.
    const bool ran = loop.RunModal(
        std::move(box),
        [&] {
            result = shown->choice;
            return result != Choice::none;
        },
        // Closed through its system menu: cancelled.
        [shown] { shown->onCancel(); });
    return ran ? result : Choice::none;
}

}  // namespace kirra

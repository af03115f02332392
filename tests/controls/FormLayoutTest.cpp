#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ActionButton.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "tests/controls/ScriptedForm.h"

namespace kirra {

namespace controls_tests {
namespace {

// A resizable form at (100, 100)-(400, 300), its client area 284 by 164
// from (108, 128), no smaller than 250 by 150: a label nobody anchored, a
// field stretched across, a list stretched both ways, and a button kept
// to the bottom-right corner.
struct LayoutRun : ScriptedForm {
    Label* label = nullptr;
    EditField* field = nullptr;
    ListBox* list = nullptr;
    ActionButton* button = nullptr;

    explicit LayoutRun(const std::string& script)
    {
        Run(script, [&] {
            // Built whole, anchors and all, before it goes on the stack.
            auto f = std::unique_ptr<Form>(new Form(100, 100, 400, 300, "Layout"));
            form = f.get();
            form->SetCanResize(true);
            form->SetMinSize(Point{250, 150});
            label = Add(new Label(10, 10, 60, 26, "&Name"));
            field = Add(new EditField(60, 8, 274, 28, 40));
            std::vector<std::string> items;
            for (int i = 0; i < 40; ++i) items.push_back("Line " + std::to_string(i));
            list = Add(new ListBox(10, 36, 180, 150, items));
            button = Add(new ActionButton(190, 110, 274, 150, "&OK", {}));
            form->SetAnchors(*field, Anchors::left | Anchors::top | Anchors::right);
            form->SetAnchors(*list, Anchors::all);
            form->SetAnchors(*button, Anchors::right | Anchors::bottom);
            manager->Insert(std::move(f));
        });
    }

    // A control's rectangle relative to the form's client area.
    [[nodiscard]] Rect Local(const Window& control) const
    {
        const Rect& b = control.bounds;
        const Rect& c = form->client;
        return Rect{static_cast<std::int16_t>(b.x1 - c.x1), static_cast<std::int16_t>(b.y1 - c.y1),
                    static_cast<std::int16_t>(b.x2 - c.x1), static_cast<std::int16_t>(b.y2 - c.y1)};
    }
};

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

TEST(FormLayout, EachControlFollowsTheClientAreaAsItsAnchorsSayAndTheScreenIsAFreshPaint)
{
    struct Case {
        const char* name;
        const char* script;
        Rect bounds;  // the form's, after the script
        int dw;       // how much wider and taller the client area is than at the start
        int dh;
    };
    // The zoom box of the form as it starts is at (376..392, 108..), the
    // maximized form's at (615..631, 8..); the bottom-right corner's resize
    // zone takes the last pixels of the frame.
    for (const Case& c : {
             Case{"as it starts", "wait 10\n", Rect{100, 100, 400, 300}, 0, 0},
             Case{"maximized", "click 384 114\n", Rect{0, 0, 639, 479}, 339, 279},
             Case{"maximized and restored", "click 384 114\nclick 623 14\n", Rect{100, 100, 400, 300}, 0, 0},
             Case{"a larger corner dragged", "drag 399 299 499 349\n", Rect{100, 100, 499, 349}, 99, 49},
             Case{"the left edge dragged out", "drag 100 200 40 200\n", Rect{40, 100, 400, 300}, 60, 0},
             // The minimum size stops the drag: the list and the button
             // cannot meet.
             Case{"a smaller corner stops at the minimum", "drag 399 299 200 150\n", Rect{100, 100, 350, 250}, -50,
                  -50},
             Case{"grown, then maximized and restored", "drag 399 299 499 349\nclick 483 114\nclick 623 14\n",
                  Rect{100, 100, 499, 349}, 99, 49},
         }) {
        SCOPED_TRACE(c.name);
        LayoutRun run(c.script);
        EXPECT_EQ(run.form->bounds, c.bounds);
        EXPECT_EQ(run.Local(*run.label), (Rect{10, 10, 60, 26})) << "unanchored: kept from the top-left";
        EXPECT_EQ(run.Local(*run.field), (Rect{60, 8, S16(274 + c.dw), 28}));
        EXPECT_EQ(run.Local(*run.list), (Rect{10, 36, S16(180 + c.dw), S16(150 + c.dh)}));
        EXPECT_EQ(run.Local(*run.button), (Rect{S16(190 + c.dw), S16(110 + c.dh), S16(274 + c.dw), S16(150 + c.dh)}));
        EXPECT_LT(run.list->bounds.x2, run.button->bounds.x1);
        // The list shows the lines its height holds, its bar in range.
        EXPECT_EQ(run.list->bar.page, static_cast<std::int32_t>(run.list->VisibleLines()));
        EXPECT_EQ(run.list->bar.maximum, static_cast<std::int32_t>(40 - run.list->VisibleLines()));

        const auto before = LayoutRun::Screen();
        run.manager->RedrawAll();
        EXPECT_EQ(LayoutRun::Screen(), before);
    }
}

TEST(FormLayout, AListMadeShorterKeepsItsChosenLineInView)
{
    // Maximized, the last line chosen (the list's top line is then past
    // where a short list could start), then restored.
    LayoutRun run("click 384 114\nkey tab\nkey end\nclick 623 14\n");
    ASSERT_EQ(run.list->chosen, 39u);
    EXPECT_EQ(run.list->top, 40 - run.list->VisibleLines());
    const auto before = LayoutRun::Screen();
    run.manager->RedrawAll();
    EXPECT_EQ(LayoutRun::Screen(), before);
}

}  // namespace
}  // namespace controls_tests

}  // namespace kirra

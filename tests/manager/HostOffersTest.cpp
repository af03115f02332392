// What the manager tells a host beyond the screen: the keys the program
// wants at hand in a row of keys, and where it takes text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ActionButton.h"
#include "controls/EditField.h"
#include "controls/Form.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Script.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "platform/Machine.h"

namespace kirra {

namespace {

// The headless host, keeping what it was told.
class ListeningHost : public hosts::HeadlessHost {
public:
    // Filled by each OfferKeys call, so the number of entries tells how often the manager made an
    // offer.
    std::vector<std::vector<std::string>> offers;  // each offer: "label key modifiers" for each key
    // One entry for each TextEntry call, in order; an empty rectangle stands for a focus that
    // takes no text.
    std::vector<pc::DirtyRect> fields;

    // Flattens the offered keys into strings that the host owns, so a test can compare them after
    // the run. An empty span still adds an entry, which lets a test tell an empty row from no
    // offer.
    void OfferKeys(std::span<const pc::OfferedKey> keys) override
    {
        std::vector<std::string> offer;
        for (const pc::OfferedKey& key : keys) {
            // Modifiers follow in the fixed order shift, ctrl, alt: label "Ctrl+Q", key "q" with
            // ctrl set becomes "Ctrl+Q q ctrl".
            offer.push_back(key.label + " " + key.key + (key.shift ? " shift" : "") + (key.ctrl ? " ctrl" : "") +
                            (key.alt ? " alt" : ""));
        }
        offers.push_back(offer);
    }
    void TextEntry(const pc::DirtyRect& field) override { fields.push_back(field); }
};

// Runs the script to the end of the program and returns the exit code of Run. The host belongs to
// the caller, so its records can still be read once the machine and manager are gone.
int RunWith(ListeningHost& host, std::string_view script, const std::function<void(WindowManager&)>& build)
{
    host.Append(hosts::Script::Parse(script, "script"));
    pc::Machine machine(host);
    // Empty until the body of Run fills it; declared after the machine, so it is destroyed before
    // it.
    std::optional<WindowManager> manager;
    return machine.Run([&] {
        RegisterLinkedGraphics();
        manager.emplace();
        // Runs before the main loop starts, so chords, row keys and windows set here are in place
        // from the first pass.
        build(*manager);
        manager->Run();
    });
}

TEST(HostOffers, TheRowHasTheProgramsOwnKeysThenItsEndAndSwitchingChordsAsTheyAreStruck)
{
    struct Case {
        const char* name;
        std::function<void(WindowManager&)> setUp;
        std::vector<std::string> offered;
    };
    // The setup lambdas capture this by reference, so it has to outlive the loop over the cases.
    const keys::Chord ctrlQ{keys::WithCtrl(keys::Q), keys::Modifier::ctrl};
    for (const Case& c : {
             Case{"the usual end: code 53 with a modifier is shown as Alt+X", [](WindowManager&) {}, {"Alt+X x alt"}},
             Case{"an end of its own", [&](WindowManager& m) { ASSERT_TRUE(m.SetEndChords({ctrlQ})); },
                  {"Ctrl+Q q ctrl"}},
             // Alt with F4 has a scan code of its own (107), which the
             // chord's code carries.
             Case{"a function key's own code, and a key without a modifier",
                  [](WindowManager& m) {
                      // The chord's code is 107 + 8 = 115. F10 has no modifier, so its entry ends
                      // after the key name.
                      ASSERT_TRUE(m.SetEndChords({{107 + 8, keys::Modifier::alt}, {keys::F10, keys::Modifier::none}}));
                  },
                  {"Alt+F4 f4 alt", "F10 f10"}},
             Case{"keys the program names come first, labelled as it says",
                  [&](WindowManager& m) {
                      // The label "Save" replaces the name of the chord, while an empty label lets
                      // the chord name itself, giving "Shift+Tab".
                      ASSERT_TRUE(m.SetRowKeys({{"Save", {keys::WithCtrl(keys::S), keys::Modifier::ctrl}},
                                                {"", {keys::WithShift(keys::Tab), keys::Modifier::shift}}}));
                      ASSERT_TRUE(m.SetEndChords({ctrlQ}));
                  },
                  {"Save s ctrl", "Shift+Tab tab shift", "Ctrl+Q q ctrl"}},
             Case{"a code no key gives is left out",
                  [](WindowManager& m) { ASSERT_TRUE(m.SetEndChords({{250, keys::Modifier::none}, keys::altX})); },
                  {"Alt+X x alt"}},
             Case{"no end chords: an empty row", [](WindowManager& m) { ASSERT_TRUE(m.SetEndChords({})); }, {}},
             // Shift+Tab, the usual switch, is on every row already.
             Case{"a switching key of its own follows the end chords",
                  [&](WindowManager& m) {
                      ASSERT_TRUE(m.SetEndChords({ctrlQ}));
                      // Two switching chords are set but just Ctrl+W is expected in the offer.
                      ASSERT_TRUE(m.SetSwitchChords({{keys::WithCtrl(keys::W), keys::Modifier::ctrl},
                                                     {keys::WithShift(keys::Tab), keys::Modifier::shift}}));
                  },
                  {"Ctrl+Q q ctrl", "Ctrl+W w ctrl"}},
         }) {
        SCOPED_TRACE(c.name);
        ListeningHost host;
        // A failed ASSERT in a setup lambda leaves just that lambda, so the run still goes on and
        // the checks below still execute.
        ASSERT_EQ(RunWith(host, "wait 10\n", c.setUp), 0);
        // Also guards the access to the first offer below.
        ASSERT_EQ(host.offers.size(), 1U) << "offered once, not at every pass";
        EXPECT_EQ(host.offers[0], c.offered);
    }
}

TEST(HostOffers, MoreRowKeysThanTheTableHoldsAreRefused)
{
    ListeningHost host;
    ASSERT_EQ(RunWith(host, "wait 10\n", [](WindowManager& m) {
        const RowKey k{"F1", {keys::F1, keys::Modifier::none}};
        // Nine keys are one too many: the call is refused as a whole, not cut to the first eight.
        EXPECT_FALSE(m.SetRowKeys({k, k, k, k, k, k, k, k, k}));
        EXPECT_EQ(m.rowKeyCount, 0U) << "unchanged";
        // Eight fit exactly, and repeats of the same key are accepted.
        EXPECT_TRUE(m.SetRowKeys({k, k, k, k, k, k, k, k}));
    }), 0);
}

TEST(HostOffers, TheHostHearsWhereTextIsTakenAsTheFocusComesAndGoes)
{
    ListeningHost host;
    // Each Tab is followed by a wait, so the two focus changes are apart.
    const std::string tab = "key tab\nwait 10\n";
    ASSERT_EQ(RunWith(host, "wait 10\n" + tab + tab, [](WindowManager& m) {
        auto form = std::make_unique<Form>(100, 100, 500, 300, "Name");
        form->Insert(std::make_unique<EditField>(20, 20, 220, 40));
        // Inserted after the field, so the first Tab moves from field to button and the second
        // wraps back.
        form->Insert(std::make_unique<ActionButton>(20, 60, 120, 90, "OK", [] {}));
        ASSERT_TRUE(m.Insert(std::move(form)));
    }), 0);
    // The field first, then none on the button, then the field again; where
    // the field is comes in screen pixels.
    ASSERT_EQ(host.fields.size(), 3U);
    EXPECT_FALSE(host.fields[0].Empty());
    EXPECT_TRUE(host.fields[1].Empty());
    EXPECT_FALSE(host.fields[2].Empty());
    EXPECT_GT(host.fields[0].x1, 100) << "in screen pixels, inside the form";
    EXPECT_GT(host.fields[0].y1, 100);
    // The width is that of the field as built, 220 - 20 = 200; placing it in the form shifts it
    // without resizing it.
    EXPECT_EQ(host.fields[0].x2 - host.fields[0].x1, 200);
}

}  // namespace

}  // namespace kirra

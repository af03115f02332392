#include "hosts/web/DomKeyMap.h"

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace kirra {

namespace {

using hosts::DomKeyMap;

// Every key name of the BIOS table, read from the table itself.
std::set<std::string> TableKeyNames()
{
    std::ifstream table(KIRRA_BIOS_KEYS_TSV);
    std::set<std::string> names;
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        if (!line.empty()) names.insert(line.substr(0, line.find('\t')));
    }
    return names;
}

// The codes a standard keyboard's keys report in a browser, the PC's keys
// and some it lacks.
const char* const browserCodes[] = {
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM",
    "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13",
    "Escape", "Tab", "Enter", "Backspace", "Space", "Minus", "Equal", "BracketLeft", "BracketRight",
    "Backslash", "IntlBackslash", "Semicolon", "Quote", "Backquote", "Comma", "Period", "Slash",
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8",
    "Numpad9", "NumpadAdd", "NumpadSubtract", "NumpadMultiply", "NumpadDivide", "NumpadEnter",
    "NumpadDecimal", "NumpadEqual", "NumLock", "CapsLock", "ShiftLeft", "ShiftRight", "ControlLeft",
    "ControlRight", "AltLeft", "AltRight", "MetaLeft", "ContextMenu", "PrintScreen", "ScrollLock", "Pause",
};

TEST(DomKeyMap, EveryKeyOfTheBiosTableCanBeTyped)
{
    const std::set<std::string> wanted = TableKeyNames();
    ASSERT_FALSE(wanted.empty()) << "cannot read " << KIRRA_BIOS_KEYS_TSV;
    std::set<std::string> reached;
    for (const char* code : browserCodes) {
        // What the key gives in the layout is left out: only its place counts.
        const std::string_view name = DomKeyMap::NameOf(code, "Unidentified");
        if (name.empty()) continue;
        EXPECT_TRUE(wanted.contains(std::string(name))) << code << " gives " << name << ", not in the table";
        reached.insert(std::string(name));
    }
    for (const std::string& name : wanted) EXPECT_TRUE(reached.contains(name)) << "no browser key gives " << name;
}

TEST(DomKeyMap, LettersFollowTheLayoutOtherKeysTheirPlace)
{
    struct Case {
        const char* code;
        const char* key;
        const char* name;
    };
    const Case cases[] = {
        // On a French keyboard the key at the US "q" place carries an "a".
        {"KeyQ", "a", "a"},
        {"KeyQ", "A", "a"},
        // The key at the US "1" place gives "1" whatever the layout prints on it.
        {"Digit1", "&", "1"},
        // A German keyboard's "z" is at the US "y" place.
        {"KeyY", "z", "z"},
        // A letter key that gives no letter (Alt on some systems) is named by its place.
        {"KeyA", "\xC3\xA5", "a"},
        {"KeyA", "Dead", "a"},
        {"Numpad5", "5", "kp5"},
        {"Numpad5", "Clear", "kp5"},
        {"NumpadDecimal", "Delete", "kpperiod"},
        {"Enter", "Enter", "enter"},
        {"NumpadEnter", "Enter", "kpenter"},
        {"IntlBackslash", "<", "backslash"},
        // Keys the PC keyboard lacks, and the modifiers, give nothing.
        {"ShiftLeft", "Shift", ""},
        {"AltRight", "AltGraph", ""},
        {"MetaLeft", "Meta", ""},
        {"PrintScreen", "PrintScreen", ""},
        {"F13", "F13", ""},
        {"", "a", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(DomKeyMap::NameOf(c.code, c.key), c.name);
    }
}

TEST(DomKeyMap, ModifierKeysChangeOnlyTheShiftFlags)
{
    for (const char* code : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight"})
        EXPECT_TRUE(DomKeyMap::IsModifierCode(code)) << code;
    for (const char* code : {"KeyA", "CapsLock", "NumLock", "MetaLeft", "Tab", ""})
        EXPECT_FALSE(DomKeyMap::IsModifierCode(code)) << code;
}

}  // namespace

}  // namespace kirra

#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "input/Point.h"
#include "input/Rect.h"

namespace kirra {

class Control;
class Dialog;
class DropDown;
class EditField;
class MenuBar;
class Slider;
class SpinBox;
class Table;
class Tabs;
class TextEditor;
class Window;
class WindowManager;

namespace soak {

// Makes the script lines of random user actions, aimed at the parts of the
// windows as they are at that moment: title bars, zoom and menu boxes, every
// border zone and corner, drags that end past the screen's edge, the system
// menu by mouse and by keys with keyboard moves and resizes after it, Tab,
// Shift+Tab, typing, closes, and loose presses, releases and moves. The same
// seed and the same windows give the same lines.
//
// When the window in front is a dialog, some actions are aimed at one of
// its controls as it is laid out then: a menu bar's menus by their hotkeys
// (so the forms a menu opens get opened), presses, double presses, right
// presses and their context menus, wheel turns, drags of a slider's thumb,
// of a table's column edges and over its header, a drop-down's list by
// mouse and keys, a spin box's arrows and typed numbers, typing, selecting
// and editing keys in the editors, and the clipboard set before a paste.
//
// It never makes the keys that end the program (codes 53 with a modifier)
// nor Ctrl+Esc, which the soak keeps for its checks.
class StepGenerator {
public:
    explicit StepGenerator(std::uint64_t seed) : rng_(seed) {}

    // The lines of one action, each ending in a newline.
    std::string Next(const WindowManager& manager);

private:
    int Uniform(int low, int high);
    bool Chance(int percent);
    Point In(const Rect& r);
    // Where a drag ends or the pointer goes: mostly on the screen, sometimes
    // past its edge, now and then very far off.
    Point Target();
    // Any part of a window's frame, or its client area.
    Point FramePoint(const Window& window);
    std::string Key();
    // A system menu item, 1 to 6, "Close" seldom.
    int MenuItem();
    std::string Text();

    std::string TitleDrag(const Window& top);
    std::string BorderDrag(const Window& top);
    std::string BorderPressEndedByKey(const Window& top);
    std::string ZoomBox(const Window& top);
    std::string MenuByMouse(const Window& top);
    std::string MenuByKeys(const Window& top);
    std::string Raise(const WindowManager& manager);
    std::string Hover(const WindowManager& manager);
    std::string LooseMouse(const WindowManager& manager);

    // An action aimed at one of the dialog's children, or "" for none.
    std::string AtControl(Dialog& dialog);
    std::string MenuBarStep(const MenuBar& bar);
    std::string SliderStep(const Slider& slider);
    std::string TableStep(const Table& table);
    std::string EditorStep(const Window& editor);
    std::string DropDownStep(const DropDown& drop);
    std::string SpinBoxStep(const SpinBox& spin);
    std::string TabsStep(const Tabs& tabs);
    std::string ContextMenu(const Window& control);
    std::string Wheel(const Rect& over);
    std::string Clipboard();
    std::string EditKeys();

    std::mt19937_64 rng_;
    // Only one window is left above the desktop: closing it is made rare.
    bool spareLast_ = false;
};

}  // namespace soak

}  // namespace kirra

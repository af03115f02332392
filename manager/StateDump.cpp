#include "manager/StateDump.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>
#include <string>
#include <typeinfo>

#include "controls/Dialog.h"
#include "input/Input.h"
#include "manager/WindowManager.h"
#include "window/Globals.h"
#include "window/StateWriter.h"

namespace kirra {

namespace {

// The class name of a window as its source spells it, which is what the
// dump calls its type, user types included.
std::string TypeName(const Window& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    // The type's own name without the namespaces it lives in, so the toolkit's
    // and a user's types read alike.
    if (name.find('<') == std::string::npos) {
        // For example, kirra::Desktop becomes Desktop. Names with template arguments are left
        // whole, since their last "::" may lie inside the arguments.
        if (const auto colons = name.rfind("::"); colons != std::string::npos)
            name.erase(0, colons + 2);
    }
    return name;
}

nlohmann::json RectJson(const Rect& r)
{
    return nlohmann::json::array({r.x1, r.y1, r.x2, r.y2});
}

// Gathers the members a window writes of its own into one JSON object.
class JsonStateWriter final : public StateWriter {
public:
    void Number(std::string_view name, std::int64_t value) override { members_[std::string(name)] = value; }
    void Flag(std::string_view name, bool value) override { members_[std::string(name)] = value; }
    void Text(std::string_view name, std::string_view value) override
    {
        members_[std::string(name)] = std::string(value);
    }
    void Numbers(std::string_view name, std::span<const std::int64_t> values) override
    {
        members_[std::string(name)] = nlohmann::json(std::vector<std::int64_t>(values.begin(), values.end()));
    }
    void Flags(std::string_view name, const std::vector<bool>& values) override
    {
        nlohmann::json list = nlohmann::json::array();
        for (const bool value : values) list.push_back(value);
        members_[std::string(name)] = std::move(list);
    }
    void Nothing(std::string_view name) override { members_[std::string(name)] = nullptr; }

    [[nodiscard]] const nlohmann::json& Members() const { return members_; }

private:
    nlohmann::json members_ = nlohmann::json::object();
};

nlohmann::json WindowJson(Window& window)
{
    nlohmann::json children = nlohmann::json::array();
    std::uint16_t focusIndex = 0;
    if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) {
        for (std::uint16_t i = 1; i <= dialog->childCount; ++i) {
            children.push_back(WindowJson(*dialog->children[i]));
        }
        focusIndex = dialog->focusIndex;
    }
    nlohmann::json entry = {{"type", TypeName(window)},
                            {"title", std::string(window.title.view())},
                            {"bounds", RectJson(window.bounds)},
                            {"client", RectJson(window.client)},
                            {"maximized", window.maximized},
                            {"canMove", window.canMove},
                            {"canResize", window.canResize},
                            {"canMaximize", window.canMaximize},
                            {"canClose", window.canClose},
                            {"children", children},
                            {"focusIndex", focusIndex}};
    // What the window holds beyond its record goes in a member of its
    // own, so that no name a window chooses can hide one of the record's;
    // a window with nothing more has none, as before.
    JsonStateWriter state;
    window.WriteState(state);
    if (!state.Members().empty()) entry["state"] = state.Members();
    return entry;
}

}  // namespace

StateDump::StateDump()
{
    // Gives Write its keys before a manager is attached, so a dump during a failed start-up still
    // works.
    frozen_ = {{"windows", nlohmann::json::array()},
               {"switchingAllowed", switchingAllowed != 0},
               {"managerRequest", managerRequest}};
}

void StateDump::Attach(const WindowManager& manager)
{
    manager_ = &manager;
}

void StateDump::Freeze()
{
    // With no manager attached, the state already kept stays as it is.
    if (manager_ == nullptr) return;
    // Capture reads through manager_, so it must run before the link is cleared.
    frozen_ = Capture();
    manager_ = nullptr;
}

nlohmann::json StateDump::Capture() const
{
    nlohmann::json windows = nlohmann::json::array();
    for (std::uint16_t i = 1; i <= manager_->windowCount; ++i) windows.push_back(WindowJson(*manager_->windows[i]));
    return {{"windows", windows},
            {"switchingAllowed", switchingAllowed != 0},
            {"managerRequest", managerRequest},
            {"cursor", std::string(CurrentCursorName())}};
}

void StateDump::Write(nlohmann::json& state) const
{
    const nlohmann::json mine = manager_ != nullptr ? Capture() : frozen_;
    state["windows"] = mine["windows"];
    state["switchingAllowed"] = mine["switchingAllowed"];
    state["managerRequest"] = mine["managerRequest"];
    // The starting state has no cursor entry, so the current name is asked for then. Only this key
    // of "mouse" is set; its others stay.
    state["mouse"]["cursor"] = mine.contains("cursor") ? mine["cursor"] : nlohmann::json(CurrentCursorName());
}

}  // namespace kirra

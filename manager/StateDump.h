#pragma once

#include <nlohmann/json.hpp>

namespace kirra {

class WindowManager;

// The manager's part of the machine's state dump: the window stack from the
// bottom, the two globals of the manager and the mouse cursor's name. The
// machine may ask for a dump after the program has ended and the manager is
// gone, so the state is kept as it was last seen alive.
class StateDump {
public:
    // A dump attached to no manager, with no state kept yet.
    StateDump();

    // From now on the dump reads `manager` live.
    void Attach(const WindowManager& manager);
    // Keeps the state as it is now; the manager is about to go.
    void Freeze();

    // Adds the manager's part to the machine's state: live while attached, else as frozen.
    void Write(nlohmann::json& state) const;

private:
    [[nodiscard]] nlohmann::json Capture() const;

    const WindowManager* manager_ = nullptr;
    nlohmann::json frozen_;
};

}  // namespace kirra

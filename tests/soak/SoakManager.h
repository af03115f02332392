#pragma once

#include <functional>

#include "manager/WindowManager.h"

namespace kirra {

namespace soak {

// The demonstration's manager with a hook for the soak's checks. Ctrl+Esc
// is the one key that only the main loop acts on (inside a modal loop it is
// an ordinary key), and it acts before the event reaches a window: when it
// comes, the previous event is done with and nothing is under way, which is
// the moment the soak checks the state.
class SoakManager : public WindowManager {
public:
    using Check = std::function<void(SoakManager&)>;
    explicit SoakManager(Check check) : check_(std::move(check)) {}

    void CtrlEscape() override;

private:
    Check check_;
};

}  // namespace soak

}  // namespace kirra

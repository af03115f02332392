#include "tests/soak/SoakManager.h"

namespace kirra {

namespace soak {

void SoakManager::CtrlEscape()
{
    WindowManager::CtrlEscape();
    if (check_) check_(*this);
}

}  // namespace soak

}  // namespace kirra

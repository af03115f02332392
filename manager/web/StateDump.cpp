// The page's version of the manager's part of the state dump (manager/
// StateDump.h). A page writes no state dumps (hosts/web/StateDumpWriter.cpp),
// so nothing ever reads this part: it keeps nothing, and the page's download
// carries no JSON code for it.
#include "manager/StateDump.h"

namespace kirra {

StateDump::StateDump() = default;

void StateDump::Attach(const WindowManager& manager)
{
    manager_ = &manager;
}

void StateDump::Freeze()
{
    manager_ = nullptr;
}

void StateDump::Write(nlohmann::json& /*state*/) const {}

nlohmann::json StateDump::Capture() const
{
    return {};
}

}  // namespace kirra

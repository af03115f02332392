#include "hosts/headless/StateDumpWriter.h"

#include <nlohmann/json.hpp>

#include "hosts/headless/OutputFile.h"
#include "platform/Machine.h"

namespace kirra {

namespace hosts {

std::string StateDumpWriter::Format(const nlohmann::json& state)
{
    // Text from outside (the desktop's clipboard) may not be UTF-8; its
    // stray bytes show as U+FFFD rather than losing the whole dump.
    return state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string StateDumpWriter::Write(const std::string& path, const nlohmann::json& state)
{
    return WriteText(path, Format(state));
}

std::string StateDumpWriter::WriteText(const std::string& path, const std::string& text)
{
    return OutputFile::WriteWhole(path, text);
}

std::string StateDumpWriter::WriteMachine(const std::string& path, pc::Machine& machine)
{
    return Write(path, machine.Dump());
}

}  // namespace hosts

}  // namespace kirra

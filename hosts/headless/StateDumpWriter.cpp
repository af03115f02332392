#include "hosts/headless/StateDumpWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Machine.h"

namespace kirra {

namespace hosts {

std::string StateDumpWriter::Format(const nlohmann::json& state)
{
    return state.dump(2) + "\n";
}

std::string StateDumpWriter::Write(const std::string& path, const nlohmann::json& state)
{
    return WriteText(path, Format(state));
}

std::string StateDumpWriter::WriteText(const std::string& path, const std::string& text)
{
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return errno != 0 ? std::strerror(errno) : "cannot open the file";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
        std::remove(path.c_str());
        return reason;
    }
    return {};
}

std::string StateDumpWriter::WriteMachine(const std::string& path, pc::Machine& machine)
{
    return Write(path, machine.Dump());
}

}  // namespace hosts

}  // namespace kirra

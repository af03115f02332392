#include "hosts/headless/HostMessage.h"

#include <cstdio>
#include <string>

#include "hosts/headless/ScriptError.h"

namespace kirra {

namespace hosts {

std::string& HostMessage::Program()
{
    static std::string name;
    return name;
}

void HostMessage::SetProgram(std::string_view name)
{
    Program() = std::string(name);
}

namespace {

// Through stdio, as the console writes: the page's build links no iostreams.
void WriteError(const std::string& line)
{
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

void HostMessage::Line(std::string_view text)
{
    WriteError((Program().empty() ? std::string() : Program() + ": ") + std::string(text) + "\n");
}

void HostMessage::Report(const ScriptError& error)
{
    if (error.AtLine()) {
        WriteError(std::string(error.what()) + "\n");
    } else {
        Line(error.what());
    }
}

}  // namespace hosts

}  // namespace kirra

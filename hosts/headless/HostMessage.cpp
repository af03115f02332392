#include "hosts/headless/HostMessage.h"

#include <iostream>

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

void HostMessage::Line(std::string_view text)
{
    if (!Program().empty()) std::cerr << Program() << ": ";
    std::cerr << text << std::endl;
}

void HostMessage::Report(const ScriptError& error)
{
    if (error.AtLine()) {
        std::cerr << error.what() << std::endl;
    } else {
        Line(error.what());
    }
}

}  // namespace hosts

}  // namespace kirra

// The page's version of the state dump writer (hosts/headless/
// StateDumpWriter.h). A page has no files for a user to open, and the JSON
// text would cost the page's download most of the JSON library; a script's
// dump step says that it wrote nothing, on the page's error line, and the
// script goes on.
#include "hosts/headless/StateDumpWriter.h"

namespace kirra {

namespace hosts {

namespace {

constexpr const char* notWritten = "the page writes no state dumps; run the script headless for one";

}  // namespace

std::string StateDumpWriter::Write(const std::string& /*path*/, const nlohmann::json& /*state*/)
{
    return notWritten;
}

std::string StateDumpWriter::WriteMachine(const std::string& /*path*/, pc::Machine& /*machine*/)
{
    return notWritten;
}

std::string StateDumpWriter::Format(const nlohmann::json& /*state*/)
{
    return {};
}

std::string StateDumpWriter::WriteText(const std::string& /*path*/, const std::string& /*text*/)
{
    return notWritten;
}

}  // namespace hosts

}  // namespace kirra

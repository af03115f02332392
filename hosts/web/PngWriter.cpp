// The page's version of the screenshot writer (hosts/headless/PngWriter.h).
// The browser build links no PNG library, and the screen a user sees is the
// canvas itself; a script's screenshot step says that it wrote nothing, on
// the page's error line, and the script goes on.
#include "hosts/headless/PngWriter.h"

namespace kirra {

namespace hosts {

namespace {

constexpr const char* notWritten = "the page writes no PNG files; the canvas shows the screen";

}  // namespace

std::string PngWriter::Write(const std::string& /*path*/, std::span<const std::uint8_t> /*pixels*/, int /*width*/,
                             int /*height*/, const ScreenFacts& /*facts*/)
{
    return notWritten;
}

std::string PngWriter::Write(const std::string& /*path*/, std::span<const std::uint8_t> /*pixels*/, int /*width*/,
                             int /*height*/)
{
    return notWritten;
}

PngWriter::ScreenFacts PngWriter::FactsOf(pc::Machine& /*machine*/)
{
    return {};
}

std::string PngWriter::WriteScreen(const std::string& /*path*/, pc::Machine& /*machine*/, bool /*withCursor*/)
{
    return notWritten;
}

}  // namespace hosts

}  // namespace kirra

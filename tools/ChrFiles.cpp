// Writes the ten linked stroked fonts as classic font files (.CHR) into a
// folder, made first if it is missing: TRIP.CHR, LITT.CHR, SANS.CHR,
// GOTH.CHR, SCRI.CHR, SIMP.CHR, TSCR.CHR, LCOM.CHR, EURO.CHR and BOLD.CHR,
// each under its own name, for a classic program's folder of fonts, or as
// the seeds of the font fuzz target.
//
//   kirra-chr-files FOLDER
//
// A folder that cannot be made or a file that cannot be written is one line
// on standard error and exit code 2. Each file is written beside its place
// and renamed into it whole, so a failed or interrupted run never leaves
// half a font under a font's name.

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fonts/ChrWriter.h"
#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/LinkedClassicFonts.h"
#include "platform/fonts/LinkedFonts.h"

using namespace kirra;
namespace fs = std::filesystem;

namespace {

// What the system said about the last failed call, for the error line.
std::string Reason(const char* otherwise)
{
    return errno != 0 ? std::generic_category().message(errno) : otherwise;
}

// Writes `bytes` to `path` through `path`.new; false, with the reason in
// `why`, when that fails, and then neither file is left changed or behind.
bool WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& why)
{
    fs::path part = path;
    part += ".new";
    {
        errno = 0;
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = Reason("it cannot be opened");
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            why = Reason("writing it failed");
            std::error_code ignored;
            fs::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(part, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(part, ignored);
        why = error.message();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: kirra-chr-files FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code ignored;
    if (!error && !fs::is_directory(folder, ignored)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        std::cerr << "kirra-chr-files: cannot make the folder " << folder.string() << ": " << error.message() << "\n";
        return 2;
    }
    const void* images[] = {fonts::TriplexFontImage(),       fonts::SmallFontImage(),   fonts::SansSerifFontImage(),
                            fonts::GothicFontImage(),        fonts::ScriptFontImage(),  fonts::SimplexFontImage(),
                            fonts::TriplexScriptFontImage(), fonts::ComplexFontImage(), fonts::EuropeanFontImage(),
                            fonts::BoldFontImage()};
    for (int n = 0; n < 10; ++n) {
        const fonts::StrokeFont font(images[n]);
        // Every code the font draws: 32..126 and code page 437's upper half.
        const auto bytes = fonts::ChrWriter::Write(font, 32, 254 - 32 + 1, fonts::image::kNames[n]);
        if (bytes.empty()) {
            std::cerr << "kirra-chr-files: font " << n + 1 << " does not fit a font file\n";
            return 1;
        }
        const fs::path path = folder / (std::string(fonts::image::kNames[n]) + ".CHR");
        std::string why;
        if (!WriteWhole(path, bytes, why)) {
            std::cerr << "kirra-chr-files: cannot write " << path.string() << ": " << why << "\n";
            return 2;
        }
    }
    return 0;
}

// Writes the ten linked stroked fonts as classic font files (.CHR) into a
// folder: TRIP.CHR, LITT.CHR, SANS.CHR, GOTH.CHR, SCRI.CHR, SIMP.CHR,
// TSCR.CHR, LCOM.CHR, EURO.CHR and BOLD.CHR, each under its own name, for a
// classic program's folder of fonts, or as the seeds of the font fuzz target.
//
//   kirra-chr-files FOLDER

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/fonts/ChrWriter.h"
#include "platform/fonts/FontImageFormat.h"
#include "platform/fonts/LinkedClassicFonts.h"
#include "platform/fonts/LinkedFonts.h"

using namespace kirra;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: kirra-chr-files FOLDER\n";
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
        const std::string path = std::string(argv[1]) + "/" + fonts::image::kNames[n] + ".CHR";
        if (bytes.empty()) {
            std::cerr << "kirra-chr-files: font " << n + 1 << " does not fit a font file\n";
            return 1;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "kirra-chr-files: cannot write " << path << "\n";
            std::remove(path.c_str());
            return 1;
        }
    }
    return 0;
}

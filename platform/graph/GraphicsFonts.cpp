// The graphics library's stroked fonts: registered from memory, or read from
// their files.

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/fonts/ChrFont.h"
#include "platform/fonts/FontImageFormat.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace graph {

namespace {

constexpr int firstUserFont = BOLD_FONT + 1;
constexpr int lastFont = fonts::image::kMaxFont;
// A font file is its header (at most 64 KB) and its data (at most 64 KB);
// bytes beyond that are never part of the font.
constexpr std::size_t maxFontFile = 2 * 65536;

enum class FileRead { ok, missing };

// Reads at most maxFontFile bytes of the regular file at `path`. Anything
// else (nothing there, a folder, a device that might never end) is missing.
// Plain stdio: the web build's file streams and filesystem library would
// double the size of every page.
FileRead ReadFontFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::missing;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return FileRead::missing;
    bytes.resize(maxFontFile);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return FileRead::ok;
}

}  // namespace

bool Graphics::UserFont(int font) const
{
    return font >= firstUserFont && font < firstUserFont + static_cast<int>(userFonts_.size());
}

int Graphics::RegisterFontFile(const std::uint8_t* bytes, std::size_t size, int number)
{
    std::vector<std::uint8_t> image;
    const int converted = fonts::ChrFont::ToImage(bytes, size, number, image);
    if (converted < 0) return converted;
    const int registered = fonts_.Register(image.data());
    // A font registered under a number that had other glyphs.
    glyphs_.Clear();
    return registered;
}

int Graphics::RegisterBGIfont(const void* fontImage)
{
    int number = grInvalidFont;
    const auto* bytes = static_cast<const std::uint8_t*>(fontImage);
    if (bytes != nullptr && bytes[0] == 'P') {
        // The bytes of a font file, as far as its own header says it goes.
        const std::size_t size = fonts::ChrFont::DeclaredSize(bytes);
        number = size == 0 ? grInvalidFont : fonts::ChrFont::NamedNumber(bytes, size);
        if (number == 0) {
            // A font of the program's own: the next free number.
            if (static_cast<int>(userFonts_.size()) >= lastFont - BOLD_FONT) {
                number = grError;
            } else {
                number = RegisterFontFile(bytes, size, firstUserFont + static_cast<int>(userFonts_.size()));
                if (number > 0) userFonts_.emplace_back();
            }
        } else if (number > 0) {
            number = RegisterFontFile(bytes, size, number);
        }
    } else if (bytes != nullptr) {
        number = fonts_.Register(fontImage);
    }
    if (number < 0) {
        Fail(number);
        return number;
    }
    // A font registered again under its number has other glyphs.
    glyphs_.Clear();
    if (number <= BOLD_FONT) folderFonts_[static_cast<std::size_t>(number)] = 0;
    return number;
}

int Graphics::RegisterStandInFont(const void* fontImage)
{
    const int number = fontImage == nullptr ? grInvalidFont : fonts_.Register(fontImage, true);
    if (number < 0 || number > BOLD_FONT) {
        Fail(grInvalidFont);
        return grInvalidFont;
    }
    glyphs_.Clear();
    return number;
}

// Fonts 1..10: one the program registered itself is used as it is; else the
// font's file (TRIP.CHR, or trip.chr, ...) in the folder InitGraph named (the
// current folder for an empty path) is read the first time the font is
// selected after InitGraph, and a stand-in is used when there is no file.
// The fonts of InstallUserFont are read from their paths as given, once.
int Graphics::LoadFont(int font)
{
    if (font <= BOLD_FONT) {
        if (fonts_.Has(font) && !fonts_.IsStandIn(font)) return grOk;
        int& state = folderFonts_[static_cast<std::size_t>(font)];
        if (state == 0) {
            state = 1;
            const char* name = fonts::image::kNames[font - 1];
            std::string upper = std::string(name) + ".CHR";
            std::string lower;
            for (const char c : upper) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            std::string folder = fontFolder_.empty() ? std::string(".") : fontFolder_;
            if (folder.back() != '/') folder += '/';
            std::vector<std::uint8_t> bytes;
            for (const std::string& file : {upper, lower}) {
                if (ReadFontFile(folder + file, bytes) != FileRead::ok) continue;
                const int number = RegisterFontFile(bytes.data(), bytes.size(), font);
                state = number < 0 ? number : 1;
                break;
            }
        }
        if (state < 0) return state;
        return fonts_.Has(font) ? grOk : grFontNotFound;
    }
    if (fonts_.Has(font)) return grOk;
    const std::string& path = userFonts_[static_cast<std::size_t>(font - firstUserFont)];
    std::vector<std::uint8_t> bytes;
    if (path.empty() || ReadFontFile(path, bytes) != FileRead::ok) return grFontNotFound;
    const int number = RegisterFontFile(bytes.data(), bytes.size(), font);
    return number < 0 ? number : grOk;
}

}  // namespace graph

}  // namespace kirra

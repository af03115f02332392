// kirra-golden-compare EXPECTED.png ACTUAL.png
// Compares two indexed screenshots pixel by pixel by colour index, and
// their palettes (a program that changed the palette shows other colours
// with the same indices), so that two files of the same screen match
// whatever compression wrote them. A mismatch is told on standard error:
// the palette entries that differ, or how many pixels differ and the
// rectangle that holds them. Exit code 0 when they match, 1 when they
// differ, 2 when one cannot be read.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <png.h>

namespace {

struct Indices {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> pixels;
    std::vector<png_color> palette;
};

// Reads an open PNG file into `result`; false unless it is a palette image.
bool ReadPalettePixels(std::FILE* file, png_structp png, png_infop info, Indices& result)
{
    std::vector<png_bytep> rows;
    // libpng reports a broken file by jumping back here.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return false;
    png_colorp entries = nullptr;
    int entryCount = 0;
    if (png_get_PLTE(png, info, &entries, &entryCount) != PNG_INFO_PLTE) return false;
    result.palette.assign(entries, entries + entryCount);
    // One byte per pixel, its colour index, whatever the file's bit depth.
    png_set_packing(png);
    png_read_update_info(png, info);
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    result.pixels.assign(std::size_t{result.width} * result.height, 0);
    for (png_uint_32 y = 0; y < result.height; ++y) rows.push_back(&result.pixels[std::size_t{y} * result.width]);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

std::optional<Indices> Read(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    Indices result;
    const bool ok = info != nullptr && ReadPalettePixels(file, png, info, result);
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EXPECTED.png ACTUAL.png\n", argv[0]);
        return 2;
    }
    const auto expected = Read(argv[1]);
    const auto actual = Read(argv[2]);
    if (!expected || !actual) {
        std::fprintf(stderr, "%s is not a readable indexed PNG\n", expected ? argv[2] : argv[1]);
        return 2;
    }
    if (expected->width != actual->width || expected->height != actual->height) {
        std::fprintf(stderr, "%ux%u against %ux%u\n", expected->width, expected->height, actual->width, actual->height);
        return 1;
    }
    if (expected->palette.size() != actual->palette.size()) {
        std::fprintf(stderr, "a palette of %zu colours against %zu\n", expected->palette.size(),
                     actual->palette.size());
        return 1;
    }
    bool paletteDiffers = false;
    for (std::size_t i = 0; i < expected->palette.size(); ++i) {
        const png_color& e = expected->palette[i];
        const png_color& a = actual->palette[i];
        if (e.red == a.red && e.green == a.green && e.blue == a.blue) continue;
        std::fprintf(stderr, "palette entry %zu is %u,%u,%u against %u,%u,%u\n", i, a.red, a.green, a.blue, e.red,
                     e.green, e.blue);
        paletteDiffers = true;
    }
    std::size_t differing = 0;
    png_uint_32 left = expected->width;
    png_uint_32 top = expected->height;
    png_uint_32 right = 0;
    png_uint_32 bottom = 0;
    for (png_uint_32 y = 0; y < expected->height; ++y) {
        for (png_uint_32 x = 0; x < expected->width; ++x) {
            const std::size_t i = std::size_t{y} * expected->width + x;
            if (expected->pixels[i] == actual->pixels[i]) continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (differing != 0) {
        std::fprintf(stderr, "%zu pixels differ, all in (%u, %u)-(%u, %u)\n", differing, left, top, right, bottom);
    }
    if (paletteDiffers || differing != 0) return 1;
    return 0;
}

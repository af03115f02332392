// kirra-golden-compare EXPECTED.png ACTUAL.png
// Compares two indexed screenshots pixel by pixel by colour index, so that
// two files of the same screen match whatever compression wrote them.
// Exit code 0 when they match, 1 when they differ, 2 when one cannot be read.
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
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected->pixels.size(); ++i) differing += expected->pixels[i] != actual->pixels[i];
    if (differing != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differing);
        return 1;
    }
    return 0;
}

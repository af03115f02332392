#include "hosts/headless/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "hosts/headless/OutputFile.h"
#include "platform/Machine.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Graphics.h"

namespace kirra {

namespace hosts {

namespace {

// Where libpng's error handler leaves its message before it jumps back.
struct Failure {
    std::string message;
};

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    static_cast<Failure*>(png_get_error_ptr(png))->message = message != nullptr ? message : "libpng failed";
    png_longjmp(png, 1);
}

void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's output, into the bytes of the file being made.
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<std::vector<png_byte>*>(png_get_io_ptr(png));
    file->insert(file->end(), data, data + length);
}

void FlushNothing(png_structp /*png*/) {}

}  // namespace

// libpng's own interface, for the palette as given and the text chunks that
// name the mode and page; errors come back through a long jump to the one
// place that cleans up, before any object here with a destructor is made.
std::string PngWriter::Write(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                             const ScreenFacts& facts)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return "the image has the wrong size";
    }
    const std::string pageText = std::to_string(facts.page);
    std::array<png_color, 16> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {facts.colors[i].r, facts.colors[i].g, facts.colors[i].b};
    Failure failure;

    // The file is made in memory and written as OutputFile writes, so a
    // failure never costs what the path named before.
    std::vector<png_byte> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        if (png != nullptr) png_destroy_write_struct(&png, &info);
        return failure.message.empty() ? "libpng could not make the image" : failure.message;
    }
    png_set_write_fn(png, &file, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_text texts[2]{};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char*>("Mode");
    texts[0].text = const_cast<char*>(facts.mode.c_str());
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = const_cast<char*>("Page");
    texts[1].text = const_cast<char*>(pageText.c_str());
    if (!facts.mode.empty()) png_set_text(png, info, texts, 2);
    png_write_info(png, info);
    // One byte per pixel in, two pixels per byte in the file.
    png_set_packing(png);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return OutputFile::WriteWhole(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

std::string PngWriter::Write(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height)
{
    return Write(path, pixels, width, height, ScreenFacts{});
}

PngWriter::ScreenFacts PngWriter::FactsOf(pc::Machine& machine)
{
    graph::Graphics& g = machine.graphics();
    ScreenFacts facts;
    facts.colors = g.Colors();
    facts.mode = graph::VideoMode::Find(g.Driver(), g.Mode())->name;
    facts.page = g.GetVisualPage();
    return facts;
}

std::string PngWriter::WriteScreen(const std::string& path, pc::Machine& machine, bool withCursor)
{
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pc::screenWidth) * pc::screenHeight);
    machine.ComposeScreen(screen, withCursor);
    return Write(path, screen, pc::screenWidth, pc::screenHeight, FactsOf(machine));
}

}  // namespace hosts

}  // namespace kirra

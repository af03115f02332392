/*
 * Runs the demonstration program as a separate process and judges it by what it leaves behind:
 * exit code, output streams, screenshot and dump. RunDemo goes through the shell, sends both
 * streams to files in WorkDir and reads them back with ReadFile. The runs in one test process
 * share those file names, so they must follow one another.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/demo/PngIndices.h"

namespace kirra {

namespace demo_tests {
namespace {

namespace fs = std::filesystem;

struct Output {
    int code = -1;
    std::string out;
    std::string err;
};

// The process id keeps test processes running side by side out of each other's files. Calling it
// again is harmless, as create_directories accepts a directory that exists.
fs::path WorkDir()
{
    fs::path dir = fs::temp_directory_path() / ("kirra-demo-tests-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Gives an empty string when the size cannot be read, so a missing file looks the same as an empty
// one.
std::string ReadFile(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// Runs the demonstration program with `arguments` and collects what it
// wrote on each stream.
Output RunDemo(const std::string& arguments)
{
    const fs::path dir = WorkDir();
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    // The paths are quoted here because they may hold spaces; callers quote those inside arguments
    // themselves. Redirecting truncates the files, so nothing from an earlier run is read back,
    // and input from /dev/null keeps the program from waiting on a terminal.
    const std::string command = std::string("\"") + KIRRA_DEMO_PATH + "\" " + arguments + " >\"" + out.string() +
                                "\" 2>\"" + err.string() + "\" </dev/null";
    const int status = std::system(command.c_str());
    Output result;
    // system returns a wait status, not the exit code itself, so the code has to be unpacked.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

class DemoGolden : public testing::TestWithParam<std::string> {};

// Each scenario's script runs headless; its final screen must match the
// golden image index for index. A mismatch leaves the actual image beside
// the golden one for a look.
TEST_P(DemoGolden, FinalScreenMatchesTheGoldenImage)
{
    const std::string name = GetParam();
    const fs::path golden = fs::path(KIRRA_DEMO_TEST_DIR) / "golden" / (name + ".png");
    const fs::path actualCopy = fs::path(KIRRA_DEMO_TEST_DIR) / "golden" / (name + "-ACTUAL.png");
    const fs::path shot = WorkDir() / (name + ".png");
    std::string arguments = "--headless --screenshot \"" + shot.string() + "\"";
    // The start scenario has no script: it shows the screen before any input.
    if (name != "start") arguments += " --script \"" + (fs::path(KIRRA_DEMO_TEST_DIR) / "scripts" / (name + ".txt")).string() + "\"";

    const Output run = RunDemo(arguments);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto actual = PngIndices::Read(shot.string());
    ASSERT_TRUE(actual.has_value()) << "no screenshot at " << shot;
    ASSERT_EQ(actual->width, 640);
    ASSERT_EQ(actual->height, 480);

    const auto expected = PngIndices::Read(golden.string());
    // A missing golden image counts as a mismatch, so a new scenario also leaves its actual screen
    // to look at.
    if (!expected || expected->pixels != actual->pixels) {
        fs::copy_file(shot, actualCopy, fs::copy_options::overwrite_existing);
        std::size_t differing = 0;
        if (expected && expected->pixels.size() == actual->pixels.size()) {
            for (std::size_t i = 0; i < actual->pixels.size(); ++i) differing += expected->pixels[i] != actual->pixels[i];
        }
        FAIL() << name << ": " << (expected ? std::to_string(differing) + " pixels differ" : "no golden image")
               << "; the actual screen is in " << actualCopy;
    }
    // Reached only on a match, as FAIL returns from the test. It clears the copy an earlier
    // failure left, and does nothing if there is none.
    fs::remove(actualCopy);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DemoGolden,
                         testing::Values("start", "move", "maximize", "menu", "type", "resize"),
                         [](const testing::TestParamInfo<std::string>& scenario) { return scenario.param; });

TEST(DemoProgram, AltXEndsWithTheFarewellLineAndCodeZero)
{
    const fs::path script = WorkDir() / "exit.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program opens it.
    std::ofstream(script) << "type abc\nkey alt+x\n";
    const Output run = RunDemo("--headless --script \"" + script.string() + "\"");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, " Thanks for using Kirra\n");
    EXPECT_EQ(run.err, "");
}

TEST(DemoProgram, TheDumpDescribesTheSampleAtTheEnd)
{
    const fs::path dump = WorkDir() / "start.json";
    const Output run = RunDemo("--headless --dump \"" + dump.string() + "\"");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = ReadFile(dump);
    // The quotes belong to the search, so Button is not found inside a longer name.
    for (const char* part : {"\"Desktop\"", "\"Dialog\"", "\"TextWindow\"", "\"Button\"", "\"#1\"", "\"#2\"",
                             "\"switchingAllowed\"", "\"managerRequest\""}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

}  // namespace
}  // namespace demo_tests

}  // namespace kirra

/*
 * Gives a test a scratch directory and small helpers to name, write and read files in it. The
 * directory's name joins the process id with the suite and test names, so tests running in
 * parallel processes do not share one. The constructor asks GoogleTest for the current test, so an
 * object must be created while a test is running.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace kirra {

namespace headless_tests {

// A directory of its own for one test, removed with everything in it when
// the test ends.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("kirra-headless-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                 info->name());
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] std::string Path(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is returned.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return Path(name);
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    [[nodiscard]] static std::string Read(const std::string& path)
    {
        std::string text;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return text;
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
        return text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace headless_tests

}  // namespace kirra

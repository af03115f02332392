/*
 * Reads and writes real text files, checking the conversion between UTF-8 on disk and code page
 * 437 in memory. Each case builds its own Folder, calls the disk function on a path inside it,
 * then looks at both the returned reason and what is on disk. An empty reason means success. The
 * write cases run as a program inside a scripted machine, while the read cases need none.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/disk/Disk.h"
#include "tests/support/ScriptedMachine.h"

namespace kirra {

namespace {

namespace fs = std::filesystem;

// A fresh folder of the test's own under the test run's temporary folder.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
    {
        // The process id keeps test runs going on at the same time apart, and the name separates
        // the cases within one run.
        path = fs::path(testing::TempDir()) / ("kirra-disk-" + std::to_string(::getpid()) + "-" + name);
        // An earlier process with the same id may have left a folder behind, so it is emptied
        // before use.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder()
    {
        // The error code overloads keep a failed cleanup from throwing out of the destructor.
        // Permissions come back first, because a folder its owner cannot write or search cannot be
        // emptied.
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    void Put(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    [[nodiscard]] std::string Get(const std::string& name) const
    {
        // The file must exist, since file_size throws otherwise.
        std::string bytes(fs::file_size(path / name), '\0');
        std::ifstream(path / name, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    // Whether a new file of a write was left behind.
    [[nodiscard]] bool Leftovers() const
    {
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.path().filename().string().find(".kirra-") != std::string::npos) return true;
        return false;
    }
};

TEST(Disk, ReadsUtf8AsCodePage437AndRefusesWhatItCannotTake)
{
    struct Case {
        const char* name;
        const char* bytes;  // null: nothing there; "/": a folder
        std::size_t limit;
        const char* text;   // what it reads, or null when refused
        const char* reason; // part of the reason when refused
    };
    // The limit is inclusive: five bytes pass with a limit of 5 and six do not.
    for (const Case& c : {
             Case{"plain text", "one\ntwo\n", 100, "one\ntwo\n", ""},
             Case{"an accented letter becomes its PC byte", "caf\xC3\xA9", 100, "caf\x82", ""},
             Case{"box drawing too", "\xE2\x94\x8C\xE2\x94\x80", 100, "\xDA\xC4", ""},
             Case{"an empty file", "", 100, "", ""},
             Case{"exactly the limit", "12345", 5, "12345", ""},
             Case{"over the limit", "123456", 5, nullptr, "larger"},
             Case{"a character the PC has no byte for", "5 \xE2\x82\xAC", 100, nullptr, "cannot show"},
             Case{"bytes that are not UTF-8", "a\xFF" "b", 100, nullptr, "cannot show"},
             Case{"a missing file", nullptr, 100, nullptr, "no such file"},
             Case{"a folder", "/", 100, nullptr, "folder"},
         }) {
        SCOPED_TRACE(c.name);
        Folder folder("read");
        if (c.bytes != nullptr && std::string(c.bytes) == "/") fs::create_directory(folder.path / "f");
        else if (c.bytes != nullptr) folder.Put("f", c.bytes);
        // A refused read must leave the caller's text alone, which this starting value makes
        // visible.
        std::string text = "before";
        const std::string error = pc::ReadTextFile((folder.path / "f").string(), c.limit, text);
        if (c.text != nullptr) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(text, "before");
        }
    }
}

TEST(Disk, WritesAWholeNewFileOrLeavesTheOldOneAsItWas)
{
    testing_support::ScriptedMachine machine;
    machine.Run([] {
        {
            SCOPED_TRACE("a new file, in UTF-8");
            Folder folder("new");
            EXPECT_EQ(pc::WriteTextFile((folder.path / "f").string(), "caf\x82\n"), "");
            EXPECT_EQ(folder.Get("f"), "caf\xC3\xA9\n");
            EXPECT_FALSE(folder.Leftovers());
        }
        {
            SCOPED_TRACE("over a file, keeping its permissions");
            Folder folder("over");
            // The old text is longer than the new one, so a write that failed to cut the file
            // would leave a tail behind.
            folder.Put("f", "old and longer");
            // Mode 0640 differs from the 0644 a new file commonly gets, so permissions that were
            // not carried over show up.
            fs::permissions(folder.path / "f", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            EXPECT_EQ(pc::WriteTextFile((folder.path / "f").string(), "new"), "");
            EXPECT_EQ(folder.Get("f"), "new");
            EXPECT_EQ(fs::status(folder.path / "f").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            EXPECT_FALSE(folder.Leftovers());
        }
        {
            SCOPED_TRACE("through a symbolic link, which stays");
            Folder folder("link");
            folder.Put("target", "old");
            fs::create_symlink(folder.path / "target", folder.path / "link");
            EXPECT_EQ(pc::WriteTextFile((folder.path / "link").string(), "new"), "");
            // Replacing the link itself with a new file would fail here and leave the target with
            // its old text.
            EXPECT_TRUE(fs::is_symlink(folder.path / "link"));
            EXPECT_EQ(folder.Get("target"), "new");
        }
        {
            SCOPED_TRACE("into a folder that is not there");
            Folder folder("missing");
            EXPECT_NE(pc::WriteTextFile((folder.path / "no" / "f").string(), "x"), "");
            EXPECT_FALSE(fs::exists(folder.path / "no"));
        }
        {
            SCOPED_TRACE("onto a folder");
            Folder folder("folder");
            fs::create_directory(folder.path / "f");
            EXPECT_NE(pc::WriteTextFile((folder.path / "f").string(), "x").find("folder"), std::string::npos);
            EXPECT_TRUE(fs::is_directory(folder.path / "f"));
        }
        // The superuser may write any file, so only another user sees the
        // refusal.
        if (::geteuid() != 0) {
            SCOPED_TRACE("a file the user may not write, in a folder they may");
            Folder folder("readonly");
            folder.Put("f", "kept");
            // The folder stays writable, so putting a new file in place of this one would be
            // possible. The refusal therefore has to come from the file's own permissions.
            fs::permissions(folder.path / "f", fs::perms::owner_read);
            EXPECT_NE(pc::WriteTextFile((folder.path / "f").string(), "lost?"), "");
            EXPECT_EQ(folder.Get("f"), "kept");
            EXPECT_FALSE(folder.Leftovers());
        }
    });
}

}  // namespace

}  // namespace kirra

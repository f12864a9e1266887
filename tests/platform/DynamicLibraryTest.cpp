// Loading a library by path and finding its entries: a library under a
// Cyrillic name, a name that must not be searched for in the system's
// folders, and the files that are no library.

#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TextEncoding.h"

namespace {

namespace fs = std::filesystem;

const std::string kStatusFive = platform::ToOsPath(std::string(VARKO_TEST_ADDONS) + "/StatusFive.so");

TEST(DynamicLibrary, FindsTheEntriesOfALibraryUnderACp1251NameAndForgetsThemOnRelease) {
    fs::copy_file(kStatusFive, platform::ToOsPath("Расширение.so"), fs::copy_options::overwrite_existing);
    platform::DynamicLibrary library;
    // A bare name is the file of the current directory.
    ASSERT_TRUE(library.Load("Расширение.so")) << library.Error();
    auto execute = library.EntryAs<int (*)(void*)>("_Execute");
    ASSERT_NE(execute, nullptr);
    EXPECT_EQ(execute(nullptr), 5);
    EXPECT_NE(library.Entry("_GetCaption"), nullptr);
    EXPECT_EQ(library.Entry("_Missing"), nullptr);

    platform::DynamicLibrary moved = std::move(library);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_NE(moved.Entry("_Execute"), nullptr);
    moved.Release();
    EXPECT_FALSE(moved.IsLoaded());
    EXPECT_EQ(moved.Entry("_Execute"), nullptr);
}

TEST(DynamicLibrary, RefusesMissingFilesNonLibrariesAndNamesOnlyTheSystemKnows) {
    std::FILE* text = std::fopen("text.so", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("not a library\n", text);
    std::fclose(text);
    fs::create_directory("folder.so");

    // libc is loaded in every process, yet a bare name means the current
    // directory, which does not hold it.
    for (const char* name : {"missing.so", "text.so", "folder.so", "libc.so.6"}) {
        platform::DynamicLibrary library;
        EXPECT_FALSE(library.Load(name)) << name;
        EXPECT_FALSE(library.IsLoaded()) << name;
        EXPECT_FALSE(library.Error().empty()) << name;
        EXPECT_EQ(library.Entry("_Execute"), nullptr) << name;
    }
}

}  // namespace

// Reading a whole file: content past one read buffer with every byte value,
// a code page 1251 name, and the failures that must not pass for content.

#include "platform/WholeFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TextEncoding.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteUnderACp1251NameAndReplacesWhatWasThere) {
    std::string content;
    for (int i = 0; i < 10000; ++i) content.push_back(static_cast<char>(i * 7 % 256));  // NULs included
    const std::string name = "Таблица.bin";
    std::FILE* out = platform::OpenFile(name, "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), out), content.size());
    std::fclose(out);

    std::string bytes = "left over";
    ASSERT_TRUE(platform::ReadWholeFile(name, bytes));
    EXPECT_EQ(bytes, content);

    std::FILE* empty = platform::OpenFile("empty.bin", "wb");
    ASSERT_NE(empty, nullptr);
    std::fclose(empty);
    EXPECT_TRUE(platform::ReadWholeFile("empty.bin", bytes));
    EXPECT_EQ(bytes, "");
}

TEST(ReadWholeFile, FailsForAMissingFileAndForAFolder) {
    std::string bytes;
    EXPECT_FALSE(platform::ReadWholeFile("missing.bin", bytes));
    // A folder opens on this system but cannot be read.
    std::filesystem::create_directories(platform::ToOsPath("папка"));
    EXPECT_FALSE(platform::ReadWholeFile("папка", bytes));
}

}  // namespace

#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

TEST(TextEncoding, CyrillicLiteralIsCp1251Bytes) {
    // "Привет, Ёё №" in code page 1251.
    const std::string literal = "Привет, Ёё №";
    const std::string expected = "\xCF\xF0\xE8\xE2\xE5\xF2\x2C\x20\xA8\xB8\x20\xB9";
    EXPECT_EQ(literal, expected);
    EXPECT_EQ(literal.size(), 12u);
}

TEST(TextEncoding, RoundTripsEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(platform::Utf8ToCp1251(platform::Cp1251ToUtf8(all)), all);
}

// u8 literals keep their UTF-8 bytes whatever the execution character set.
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(TextEncoding, ConvertsBetweenCp1251AndUtf8) {
    EXPECT_EQ(platform::Cp1251ToUtf8("Выборка №1"), Utf8(u8"Выборка №1"));
    EXPECT_EQ(platform::Utf8ToCp1251(Utf8(u8"Выборка №1")), "Выборка №1");
    // No CP1251 form, and a truncated sequence.
    EXPECT_EQ(platform::Utf8ToCp1251(Utf8(u8"a\u4E2Db")), "a?b");
    EXPECT_EQ(platform::Utf8ToCp1251(std::string("a\xD0")), "a?");
}

TEST(TextEncoding, CyrillicFileNameCreatedAndReadBack) {
    const std::string name = "папка\\выборка.dat";  // system-style separator
    std::filesystem::create_directory(std::filesystem::path(Utf8(u8"папка")));
    std::FILE* f = platform::OpenFile(name, "wb");
    ASSERT_NE(f, nullptr);
    const std::string content = "Данные 1.5\n";
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);

    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Utf8(u8"папка/выборка.dat"))));
    f = platform::OpenFile(name, "rb");
    ASSERT_NE(f, nullptr);
    char buf[64] = {};
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), content);
}

}  // namespace

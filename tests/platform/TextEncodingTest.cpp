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
    // No CP1251 form.
    EXPECT_EQ(platform::Utf8ToCp1251(Utf8(u8"a\u4E2Db")), "a?b");
}

TEST(TextEncoding, WhatIsNotUtf8BecomesOneQuestionMarkPerByte) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"\xD1\x9E", "\xA2"},                  // U+045E, well formed
        {"\xE0\x91\x9E", "???"},                // the same in three bytes: overlong
        {"\xF0\x80\x91\x9E", "????"},           // and in four
        {"a\xC0\xAE.", "a??."},                  // an overlong '.'
        {"\xC1\xBF", "??"},                      // an overlong U+007F
        {"\xE0\x80\xAF", "???"},                // an overlong '/'
        {"\xED\xA0\x80", "???"},                // a surrogate, U+D800
        {"\xF4\x90\x80\x80", "????"},           // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", "?????"},      // five-byte form
        {"a\xD0", "a?"},                         // cut short at the end
        {"\xD0" "b", "?b"},                      // cut short before a letter
        {"\x9E", "?"},                           // a stray continuation byte
        {"\xEF\xBF\xBF\xE2\x84\x96", "?\xB9"},   // U+FFFF (no CP1251 form), then U+2116
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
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

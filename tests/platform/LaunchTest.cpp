// Starting another program without a shell.

#include "platform/Launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The argument reaches the program as it is: blanks, quotes, "&" and
// Cyrillic, none read by a shell.
TEST(Launch, ArgumentsArriveWithoutAShellAndAMissingProgramIsReported) {
    const std::string marker = "launch out 'a&b' \xEF\xF0\xE8\xE2\xE5\xF2";  // "привет" in CP1251
    std::filesystem::remove("launched.txt");
    ASSERT_TRUE(platform::StartDetached("sh", {"-c", "printf %s \"$1\" > launched.txt", "sh", marker}));
    // The file is written whole in one call; wait until it has its size.
    std::error_code error;
    for (int i = 0; i < 500; ++i) {
        auto size = std::filesystem::file_size("launched.txt", error);
        if (!error && size == 29) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in("launched.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Converted to the system's UTF-8 on the way.
    EXPECT_EQ(text, "launch out 'a&b' \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_FALSE(platform::StartDetached("varko-no-such-program", {"x"}));
}

}  // namespace

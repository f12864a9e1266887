// The table generator as a program, given its files as the shell gives them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A rules file under a folder of a Russian name, named in full in UTF-8 on
// the command line: the list of the tabulated criteria comes out.
TEST(TablesProgram, ReadsItsRulesUnderACyrillicFolder) {
    const std::string folder = varko::test::WorkDir() + "/" + platform::Cp1251ToUtf8("Таблицы");
    fs::create_directories(folder);
    fs::copy_file(platform::ToOsPath(std::string(VARKO_SOURCE_DIR) + "/tools/tables/nulls.txt"), folder + "/nulls.txt");
    const std::string command =
        "'" + platform::ToOsPath(VARKO_TABLES) + "' --list --rules '" + folder + "/nulls.txt' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find(" rows\n"), std::string::npos) << output;
}

}  // namespace

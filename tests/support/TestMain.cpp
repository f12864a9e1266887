/*
 * Runs the suite inside a fresh temporary directory, so files that tests open by relative name
 * land there, and removes it after a passing run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace {
std::string g_workDir;
}

namespace varko::test {
const std::string& WorkDir() { return g_workDir; }
}  // namespace varko::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "varko-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        perror("mkdtemp");
        return 2;
    }
    g_workDir = tmpl;
    if (chdir(g_workDir.c_str()) != 0) {
        perror("chdir");
        return 2;
    }
    int rc = RUN_ALL_TESTS();
    // Keep the directory of a failed run for inspection.
    if (rc == 0 && !std::getenv("VARKO_KEEP_TEST_DIR")) {
        std::error_code ec;
        std::filesystem::remove_all(g_workDir, ec);
    }
    return rc;
}

#pragma once
// A fixture for the main window's tests: each test in a fresh folder of its
// own (the log "main.log" opened there), the options and the registries of
// laws, samples and transforms as a fresh start has them, and all of them
// put back afterwards.

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "distributions/DistrManager.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "tests/params/OptionsTestUtil.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "transforms/TransformManager.h"

namespace shelltest {

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void ClearRegistries() {
    DistrManagerImpl::Instance()->Clear();
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    SampleManagerImpl::Instance().Clear();
    TransformManagerImpl::Instance()->Clear();
}

class ShellWindowTest : public varko::test::WindowTest {
protected:
    ShellWindowTest() {
        folder_ = varko::test::WorkDir() + "/" + varko::test::CurrentTestName();
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        Logger::Destroy();  // the next line opens "main.log" here
        SetDefaultOptions();
        ClearRegistries();
    }
    ~ShellWindowTest() override {
        ClearRegistries();
        Logger::Destroy();
        std::filesystem::current_path(varko::test::WorkDir());
    }

    std::string LogFile() const { return varko::test::ReadFileBytes(folder_ + "/main.log"); }

    params_test::OptionsGuard options_;
    std::string folder_;
};

}  // namespace shelltest

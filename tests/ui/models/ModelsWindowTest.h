#pragma once
// A window test of the workbench: both model registries empty before and
// after, and the process's current directory the same after the test as
// before it.

#include <filesystem>
#include <string>

#include "models/SEM_Manager.h"
#include "models/TSM_Manager.h"
#include "tests/ui/toolkit/WindowTest.h"

namespace varko::test {

template <class Registry>
void EmptyRegistry(Registry* registry) {
    registry->SetCurrent(0);
    while (registry->Count() > 0) registry->DeleteModel(1);
}

class ModelsWindowTest : public WindowTest {
protected:
    ModelsWindowTest() : startDir(std::filesystem::current_path()) {
        EmptyRegistry(SEM_Manager::Instance());
        EmptyRegistry(TSM_Manager::Instance());
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_EQ(std::filesystem::current_path(), startDir);
        EmptyRegistry(SEM_Manager::Instance());
        EmptyRegistry(TSM_Manager::Instance());
    }

    // Replaces what an edit shows, as a user deletes it and types anew.
    void Retype(const std::string& form, const std::string& control, const std::string& text) {
        for (std::size_t i = driver.Text(form, control).size(); i > 0; --i) driver.Key(form, control, 8);
        driver.Type(form, control, text);
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : driver.Messages()) texts.push_back(message.text);
        return texts;
    }

    const std::filesystem::path startDir;
};

}  // namespace varko::test

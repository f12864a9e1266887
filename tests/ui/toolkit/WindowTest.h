#pragma once
// A fixture for tests with real windows on Qt's off-screen platform: one
// application for the process, a driver per test, and every failure the
// driver saw (unexpected dialogs, unused expectations) reported at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/TestDriver.h"

namespace varko::test {

inline toolkit::Application& TestApplication() {
    static toolkit::Application* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* created = new toolkit::Application;  // lives as long as the process
        created->SetTitle("Varko для Windows");
        return created;
    }();
    return *app;
}

inline std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : app(TestApplication()), driver(CurrentTestName()) {}

    // A test whose handlers refer to its locals frees its forms itself.
    void FreeForms() {
        while (!app.Forms().empty()) app.Forms().front()->Free();
    }

    void TearDown() override {
        FreeForms();
        driver.RunUntilIdle();
        for (const std::string& failure : driver.Failures()) ADD_FAILURE() << failure;
    }

    // Replaces what an edit shows as a user does: to its end, every
    // character deleted, the text typed.
    void Retype(const std::string& form, const std::string& control, const std::string& text) {
        driver.Key(form, control, toolkit::vkEnd);
        for (std::size_t n = driver.Text(form, control).size(); n > 0; --n) driver.Key(form, control, toolkit::vkBack);
        driver.Type(form, control, text);
    }

    toolkit::Application& app;
    toolkit::TestDriver driver;
};

}  // namespace varko::test

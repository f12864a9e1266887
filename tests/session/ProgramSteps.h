#pragma once
// A session driven through the program's own loop.

#include <functional>

#include <gtest/gtest.h>

#include "ui/shell/Startup.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/TestDriver.h"

namespace sessiontest {

// Runs the program with the steps posted to its loop and returns its exit
// status. A step that fails is reported and the program still leaves through
// "Файл" -> "Выход", so the loop ends.
inline int RunSteps(shellui::Program& program, toolkit::TestDriver& driver, const std::function<void()>& steps) {
    toolkit::TheGuiThread().Post([&] {
        try {
            steps();
        } catch (const toolkit::DriverError& error) {
            ADD_FAILURE() << error.what();
        }
        driver.Click("Main", "Exit");
    });
    return program.Run();
}

}  // namespace sessiontest

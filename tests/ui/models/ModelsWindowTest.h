#pragma once
// A window test of the workbench: both model registries empty before and
// after, and the process's current directory the same after the test as
// before it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TSM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/models/WorkbenchSupport.h"

namespace varko::test {

template <class Registry>
void EmptyRegistry(Registry* registry) {
    registry->SetCurrent(0);
    while (registry->Count() > 0) registry->DeleteModel(1);
}

// A law a window proposes for the model's data, and "Ввод данных" then
// loading the ten rows of WriteTenRows: the model's rows before (none when
// 0), the law typed over the proposal (null for none), the law shown before
// and after the load.
struct LawFollowsDataCase {
    const char* what;
    int rows;
    const char* typed;
    std::string before, after;
};

// Ten rows of y[1], y[2], z[1], z[2] and z[3] as exact sample files in the
// folder, for "Ввод данных" to load.
inline void WriteTenRows(const std::filesystem::path& folder) {
    const std::pair<const char*, std::vector<double>> files[] = {
        {"y[1](t)", {1.2, 2.3, 2.9, 4.4, 4.8, 6.3, 6.9, 8.2, 8.8, 10.1}},
        {"y[2](t)", {3.1, 2.2, 4.0, 6.5, 3.3, 5.9, 5.0, 5.2, 7.4, 8.6}},
        {"z[1](t)", std::vector<double>(10, 1.0)},
        {"z[2](t)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"z[3](t)", {0.5, -1.2, 0.3, 2.0, -0.7, 1.1, 0.0, -0.4, 0.9, 1.6}},
    };
    for (const auto& [name, values] : files) {
        std::ofstream out(folder / (std::string(name) + ".dat"), std::ios::binary);
        out << name << "\n0 " << values.size() << "\n";
        for (double v : values) out << v << "\n";
    }
}

class ModelsWindowTest : public WindowTest {
protected:
    ModelsWindowTest() : startDir(std::filesystem::current_path()) {
        EmptyRegistry(SEM_Manager::Instance());
        EmptyRegistry(TSM_Manager::Instance());
    }

    ~ModelsWindowTest() override {
        for (const std::filesystem::path& folder : folders_) std::filesystem::remove_all(folder);
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_EQ(std::filesystem::current_path(), startDir);
        EmptyRegistry(SEM_Manager::Instance());
        EmptyRegistry(TSM_Manager::Instance());
    }

    // Adds the model to the registry and makes it current.
    SEM& Register(std::unique_ptr<SEM> model) {
        SEM& ref = *model;
        SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->AddModel(std::move(model)));
        return ref;
    }

    // The model's folder below "Models", absent at the start; removed after
    // the test.
    std::filesystem::path ModelFolder(const std::string& cp1251Name) {
        const std::filesystem::path folder =
            std::filesystem::path(platform::ToOsPath(modelsui::ModelsFolder())) / platform::ToOsPath(cp1251Name);
        std::filesystem::remove_all(folder);
        folders_.push_back(folder);
        return folder;
    }

    // The model of WriteTenRows, registered and current: y[1] on y[2] and
    // z[1]; y[2] on z[1], z[2] and z[3] (z = 1, sin t, t); `rows` rows of
    // data simulated unless 0.
    SEM& TenRowsModel(const std::string& name, int rows) {
        auto model = std::make_unique<SEM>();
        model->SetName(name);
        model->AddEndogenous();
        model->AddEndogenous();
        model->AddExogenousExpression("1");
        model->AddExogenousExpression("sin(t)");
        model->AddExogenousExpression("t");
        model->SetIncluded(1, 2, true);
        model->SetIncluded(1, 3, true);
        for (int p = 3; p <= 5; ++p) model->SetIncluded(2, p, true);
        if (rows > 0) {
            model->SimulateExogenous(rows);
            model->SimulateEndogenous();
        }
        return Register(std::move(model));
    }

    // In the window, the case's law typed over the proposal when it has one,
    // the law shown checked, the ten rows of WriteTenRows loaded by the
    // window's "Ввод данных" (Button1), and the law shown checked again.
    // False, with a failure, when the rows did not reach the model.
    bool LoadTenRows(const std::string& form, const std::string& edit, const LawFollowsDataCase& c,
                     const SEM& model) {
        if (c.typed) Retype(form, edit, c.typed);
        EXPECT_EQ(driver.Text(form, edit), c.before);
        driver.ExpectModal("FormData", [&](toolkit::Form&) { driver.Click("FormData", "Button4"); });
        driver.Click(form, "Button1");
        EXPECT_EQ(model.SampleSize(), 10);
        if (model.SampleSize() != 10) return false;
        EXPECT_EQ(driver.Text(form, edit), c.after);
        return true;
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : driver.Messages()) texts.push_back(message.text);
        return texts;
    }

    const std::filesystem::path startDir;

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace varko::test

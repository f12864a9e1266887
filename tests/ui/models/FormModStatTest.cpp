// The statistic study window driven as a user drives it, from the workbench
// main window's button: the inputs each statistic needs, the settings that
// reach the study (seen in the name of the file it writes), the failures,
// and a run stopped by "Отмена".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/D9Normal.h"
#include "models/ErrorNoise.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/statistics/StatBase.h"
#include "models/statistics/StatisticSimulation.h"
#include "platform/TextEncoding.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/FormModStat.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using varko::test::ModelsWindowTest;

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class FormModStatTest : public ModelsWindowTest {
protected:
    ~FormModStatTest() override { fs::remove_all(folder); }

    // Three equations, normal noise on each: y1 on y2 and z1, y2 on z2 and
    // z3, y3 on y1 and z1; every equation over-identified by one.
    SEM& ThreeEquations() {
        auto m = std::make_unique<SEM>();
        m->SetName(kName);
        for (int i = 0; i < 3; ++i) m->AddEndogenous();
        m->AddExogenousRange(0.0, 10.0);
        m->AddExogenousExpression("t/10");
        m->AddExogenousExpression("sin(t)");
        m->SetIncluded(1, 2, true);
        m->SetIncluded(1, 4, true);
        m->SetIncluded(2, 5, true);
        m->SetIncluded(2, 6, true);
        m->SetIncluded(3, 1, true);
        m->SetIncluded(3, 4, true);
        m->SetParameters({0.3, 1.0, 2.0, -1.0, 0.5, 1.0});
        std::vector<std::unique_ptr<Error>> items;
        for (int i = 0; i < 3; ++i) items.push_back(std::make_unique<Error>(D9(), "N", 0));
        m->SetNoiseItems(std::move(items));
        SEM& ref = *m;
        SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->AddModel(std::move(m)));
        fs::remove_all(folder);
        return ref;
    }

    void InWindow(const std::function<void(TFormModStat&)>& steps) {
        if (!app.FindForm("FormMainSEM")) (new TFormMainSEM)->Show();
        driver.ExpectModal("FormModStat", [&](Form& form) { steps(static_cast<TFormModStat&>(form)); });
        driver.Click("FormMainSEM", "SpeedButton12");
    }

    void SetSpin(const std::string& spin, int value) {
        driver.Key("FormModStat", spin, vkEnd);
        Retype("FormModStat", spin, std::to_string(value));
    }

    // The file the study of these settings writes.
    fs::path File(const SEM& model, const char* caption, int N, int n, int equation, bool reducedForm) {
        const StatBase* statistic = StatManager::Instance().Find(caption);
        return folder / platform::ToOsPath(
                            StatisticSampleName(*statistic, model, N, n, 100, 0, 0, 1, 1, equation, 1, 1, reducedForm));
    }

    static constexpr const char* kName = "Статистики";
    const fs::path folder = fs::path(platform::ToOsPath(modelsui::ModelsFolder())) / platform::ToOsPath(kName);
};

TEST_F(FormModStatTest, InputsFollowTheKeysOfTheChosenStatistic) {
    ThreeEquations();
    InWindow([&](TFormModStat& form) {
        EXPECT_EQ(form.Caption(), "Распределение статистик");
        EXPECT_EQ(form.ListBox1->Count(), 7);
        EXPECT_EQ(form.ComboBox2->Count(), 3);
        EXPECT_EQ(form.ComboBox2->ItemText(2), "3");
        EXPECT_EQ(driver.CellText("FormModStat", "ValueListEditor1", 0, 5), "g(3,1)");
        EXPECT_EQ(driver.CellText("FormModStat", "ValueListEditor1", 1, 5), "0.5");
        EXPECT_EQ(form.ValueListEditor1->DataRows(), 6);
        const std::pair<const char*, const char*> defaults[] = {
            {"CSpinEdit1", "2000"}, {"CSpinEdit2", "100"}, {"CSpinEdit3", "100"},
            {"Edit1", "1"},         {"Edit2", "1"},        {"Edit3", "1"}};
        for (const auto& [control, text] : defaults) EXPECT_EQ(driver.Text("FormModStat", control), text) << control;

        Control* inputs[] = {form.ComboBox1,  form.Edit2,     form.Edit3,     form.CSpinEdit1,
                             form.CSpinEdit3, form.CSpinEdit2, form.ComboBox4, form.ValueListEditor1,
                             form.Edit1,      form.ComboBox2, form.ComboBox3, form.CheckBox1};
        auto enabled = [&] {
            std::vector<std::string> names;
            for (Control* input : inputs)
                if (input->Enabled()) names.push_back(input->Name());
            return names;
        };
        EXPECT_TRUE(enabled().empty());
        // Pressed before a choice: the box, and nothing written.
        driver.ExpectMessage();
        driver.Click("FormModStat", "Button1");
        EXPECT_FALSE(fs::exists(folder));

        const std::vector<std::string> lm = {"CSpinEdit1", "CSpinEdit2", "CSpinEdit3",
                                             "ComboBox4", "ValueListEditor1", "ComboBox2"};
        const std::vector<std::string> lr = {"ComboBox1", "Edit2",       "Edit3", "CSpinEdit1",      "CSpinEdit2",
                                             "CSpinEdit3", "ComboBox4", "ValueListEditor1", "ComboBox2"};
        auto sorted = [](std::vector<std::string> names) {
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::pair<const char*, std::vector<std::string>> steps[] = {
            {"Статистика LM", lm}, {"Статистика LR", lr}, {"Статистика LM", lm}};
        for (const auto& [caption, expected] : steps) {
            driver.Choose("FormModStat", "ListBox1", caption);
            EXPECT_EQ(sorted(enabled()), sorted(expected)) << caption;
        }
        driver.Shot(form);
        driver.Click("FormModStat", "Button2");
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка моделирования"}));
}

// LM for equation 3: the file of the study appears with its five values,
// the window tells what was written, and the inputs are those of LM again.
TEST_F(FormModStatTest, ARunWritesTheStatisticsFileForTheChosenEquation) {
    SEM& model = ThreeEquations();
    InWindow([&](TFormModStat& form) {
        driver.Choose("FormModStat", "ListBox1", "Статистика LM");
        SetSpin("CSpinEdit1", 5);
        SetSpin("CSpinEdit2", 30);
        driver.Choose("FormModStat", "ComboBox2", "3");
        driver.Click("FormModStat", "Button1");
        EXPECT_EQ(form.Outcome->Caption(), "Записано значений: 5, не удалось повторений: 0");
        EXPECT_EQ(fs::path(platform::ToOsPath(form.Outcome->Hint())), File(model, "Статистика LM", 5, 30, 3, true));
        EXPECT_EQ(form.CGauge1->Position(), 0);
        EXPECT_TRUE(form.ComboBox2->Enabled());
        EXPECT_FALSE(form.ComboBox1->Enabled());
        EXPECT_TRUE(form.Button1->Enabled());
        driver.Shot(form);
        driver.Click("FormModStat", "Button2");
    });
    EXPECT_TRUE(driver.Messages().empty());
    const fs::path file = File(model, "Статистика LM", 5, 30, 3, true);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Статистика LM");
    EXPECT_EQ(lines[1], "0 5");
}

// The check box decides the reduced-form flag: unchecked the reduced form is
// estimated by least squares ("_EstReduce" in the name), checked it comes
// from the structural estimates (the method's name instead).
TEST_F(FormModStatTest, TheCheckBoxGivesTheReducedFormFlag) {
    SEM& model = ThreeEquations();
    for (bool check : {false, true}) {
        InWindow([&](TFormModStat&) {
            driver.Choose("FormModStat", "ListBox1", "Статистика Хотеллинга");
            SetSpin("CSpinEdit1", 3);
            SetSpin("CSpinEdit2", 30);
            if (check) driver.Click("FormModStat", "CheckBox1");
            driver.Click("FormModStat", "Button1");
            driver.Click("FormModStat", "Button2");
        });
        EXPECT_TRUE(fs::exists(File(model, "Статистика Хотеллинга", 3, 30, 1, !check))) << check;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// Every input is read before the run, used or not: a value of the H1 grid
// that is no number stops it under H0 too, and nothing is written.
TEST_F(FormModStatTest, ANonNumberInTheAlternativeStopsTheRunUnderH0) {
    ThreeEquations();
    InWindow([&](TFormModStat& form) {
        driver.Choose("FormModStat", "ListBox1", "Статистика LM");
        SetSpin("CSpinEdit1", 3);
        SetSpin("CSpinEdit2", 30);
        driver.TypeCell("FormModStat", "ValueListEditor1", 1, 2, "abc");
        EXPECT_EQ(form.ComboBox4->ItemIndex(), 0);
        driver.ExpectMessage();
        driver.Click("FormModStat", "Button1");
        EXPECT_EQ(form.Outcome->Caption(), "");
        driver.Click("FormModStat", "Button2");
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка моделирования"}));
    EXPECT_FALSE(fs::exists(folder) && !fs::is_empty(folder));
}

// "Отмена" clicked while the run goes: the inputs are off and the gauge
// moves meanwhile; the run stops with what it wrote, and says so.
TEST_F(FormModStatTest, CancelStopsARunAndTheWindowSaysSo) {
    SEM& model = ThreeEquations();
    InWindow([&](TFormModStat& form) {
        driver.Choose("FormModStat", "ListBox1", "Статистика LM");
        SetSpin("CSpinEdit1", 1000000);
        SetSpin("CSpinEdit2", 30);
        TheGuiThread().Post([&] {
            EXPECT_FALSE(form.Button1->Enabled());
            EXPECT_FALSE(form.ListBox1->Enabled());
            EXPECT_FALSE(form.GroupBox2->Enabled());
            EXPECT_GT(form.CGauge1->Position(), 0);
            driver.Click("FormModStat", "Button2");
        });
        driver.Click("FormModStat", "Button1");
        EXPECT_EQ(form.Outcome->Caption().rfind("Прервано. Записано значений: ", 0), 0u) << form.Outcome->Caption();
        EXPECT_TRUE(form.Button1->Enabled());
        EXPECT_TRUE(form.ListBox1->Enabled());
        driver.Click("FormModStat", "Button2");
    });
    const std::vector<std::string> lines = Lines(File(model, "Статистика LM", 1000000, 30, 1, true));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "0 " + std::to_string(lines.size() - 2));
    EXPECT_LT(lines.size(), 1000u);
}

}  // namespace

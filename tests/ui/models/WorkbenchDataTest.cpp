// The data, estimation and generation windows driven as a user drives them:
// loading a model's sample files from a folder, editing one, estimating with
// a chosen method, and generating samples that the data window then finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/support/SaveTrouble.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormData.h"
#include "ui/models/FormGen.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/FileLists.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/TextControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using varko::test::ModelsWindowTest;

// Writes a title line, a line with 0 and the number of values, then one value a line: {1, 2, 3}
// becomes "sample\n0 3\n1\n2\n3\n". The count comes from the vector, so a file made here agrees
// with itself. An existing file is replaced, which the tests use to mend or change a sample.
void WriteSample(const fs::path& folder, const std::string& cp1251Name, const std::vector<double>& values) {
    std::ofstream out(folder / fs::path(platform::ToOsPath(cp1251Name + ".dat")), std::ios::binary);
    out << "sample\n0 " << values.size() << "\n";
    for (double v : values) out << v << "\n";
}

// Binary mode keeps the line ends as they are on disk, so contents can be compared byte for byte.
// A file that cannot be opened reads as an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file names and bytes below a folder, sorted.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string() + "\n" + Bytes(entry.path()));
    // The order of a directory walk is not specified, so two listings can be compared only after
    // sorting. An entry holds the bare file name and not its path, which lets the same samples in
    // two different folders compare equal.
    std::sort(files.begin(), files.end());
    return files;
}

// The status bar's texts, in place of the main window's.
class StatusTexts : public UiSink {
public:
    // The sink is in force for the life of this object. A test makes it before it opens the
    // windows whose progress it wants to see, and the destructor takes it out again so that no
    // pointer to a dead object stays registered.
    StatusTexts() { SetUiSink(this); }
    ~StatusTexts() override { SetUiSink(nullptr); }
    void AppendMessageLine(const std::string&) override {}
    void SetStatusPanelText(const std::string& text) override { texts.push_back(text); }
    bool IsGuiThread() const override { return TheGuiThread().IsGuiThread(); }
    // Calls from the generation's thread are passed on to the real GUI thread queue. They run when
    // the driver runs the message loop.
    void PostToGuiThread(std::function<void()> call) override { TheGuiThread().Post(std::move(call)); }
    // Looks at the latest text only: false before the first progress text, and false again once
    // the bar has been emptied.
    bool Writing() const { return !texts.empty() && texts.back().starts_with("Запись выборок:выполнено "); }

    std::vector<std::string> texts;
};

class WorkbenchDataTest : public ModelsWindowTest {
protected:
    // The model's folder below "Models", made empty; removed after the test.
    fs::path FreshFolder(const std::string& cp1251Name) {
        const fs::path folder = ModelFolder(cp1251Name);
        fs::create_directories(folder);
        return folder;
    }

    // y[1], z[1] and y[1](t-1), the equation including both.
    SEM& AddLaggedModel(const std::string& name) {
        // Positions in an equation follow the variables: y[1] is 1, z[1] is 2, y[1](t-1) is 3.
        // Positions 2 and 3 are switched on once the variables exist, which gives the equation two
        // coefficients. The reference is taken before the move and stays valid while the registry
        // owns the model.
        auto model = std::make_unique<SEM>();
        model->AddEndogenous();
        model->AddExogenousRange(0, 10);
        model->AddLaggedEndogenous(1, 1);
        model->SetIncluded(1, 2, true);
        model->SetIncluded(1, 3, true);
        model->SetName(name);
        SEM& ref = *model;
        SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->AddModel(std::move(model)));
        return ref;
    }

    // The data window on the current model, as the estimation window opens it.
    void WithDataWindow(const std::function<void()>& steps) {
        // The steps are queued before Open because the window is modal and they run inside that
        // call. They have to end with a button that closes it.
        driver.ExpectModal("FormData", [&](Form&) { steps(); });
        TFormData::Open(nullptr);
    }

    void OpenMain() {
        auto* form = new TFormMainSEM;
        form->Show();
    }

    // Types the size and the seed into the generation window.
    void SetSizeAndSeed(int n, int seed) {
        for (const auto& [spin, value] :
             {std::pair{"CSpinEdit1", std::to_string(n)}, std::pair{"CSpinEdit2", std::to_string(seed)}}) {
            driver.Key("FormGen", spin, vkEnd);
            Retype("FormGen", spin, value);
        }
    }

    // "Моделировать", then the message loop runs until the run is over.
    void GenerateAndWait(Form& form) {
        driver.Click("FormGen", "Button1");
        // The end of a run is delivered on this thread, so it can arrive only while the loop runs;
        // a plain wait would never see it. The limit turns a run that hangs into a failed test.
        driver.RunUntil([&] { return !static_cast<TFormGen&>(form).Generating(); }, 120000, "the generation's end");
    }
};

TEST_F(WorkbenchDataTest, LoadsExactlyTheModelsFilesFromItsOwnFolder) {
    SEM& model = AddLaggedModel("Данные");
    const fs::path folder = FreshFolder("Данные");
    WriteSample(folder, "y[1](t)", {1, 2, 3});
    WriteSample(folder, "z[1](t)", {4, 5, 6});
    WriteSample(folder, "y[1](t-1)", {0, 1, 2});
    // Not a variable of the model, and of another length: ignored.
    WriteSample(folder, "y[2](t)", {7, 8});
    WithDataWindow([&] {
        auto& form = driver.FormNamed("FormData");
        EXPECT_EQ(fs::path(platform::ToOsPath(form.Find<DirectoryListBox>("DirectoryListBox1")->Directory())), folder);
        // The list shows all four files in the folder, y[2](t) among them. Loading picks by the
        // model's variables, so the two values of y[2](t) do not clash with the three of the
        // others.
        EXPECT_EQ(form.Find<FileListBox>("FileListBox1")->Count(), 4);
        EXPECT_EQ(form.FindComponent("DriveComboBox1"), nullptr);
        driver.Click("FormData", "Button4");
    });
    EXPECT_TRUE(driver.Messages().empty());
    ASSERT_EQ(model.SampleSize(), 3);
    // Rows are observations and columns are variables, both from 0. Y holds y[1]; in X column 0 is
    // z[1] and column 1 is y[1](t-1), so X(2, 1) is the third lagged value, 2.
    EXPECT_EQ(model.Y().At(2, 0), 3);
    EXPECT_EQ(model.X().At(0, 0), 4);
    EXPECT_EQ(model.X().At(2, 1), 2);
}

// Missing, malformed and disagreeing files are named in a box, and the
// model keeps the data it had; "Отмена" loads nothing.
TEST_F(WorkbenchDataTest, AFileAtFaultIsNamedAndTheDataStay) {
    SEM& model = AddLaggedModel("Данные");
    const fs::path folder = FreshFolder("Данные");
    WriteSample(folder, "y[1](t)", {1, 2, 3});
    WriteSample(folder, "z[1](t)", {4, 5, 6});
    WriteSample(folder, "y[1](t-1)", {0, 1, 2});
    // This sound load gives the model the data that each failing load below must leave in place.
    WithDataWindow([&] { driver.Click("FormData", "Button4"); });
    ASSERT_EQ(model.SampleSize(), 3);

    // The cases build on each other through the folder and must keep this order. The first removes
    // z[1](t); the second writes it back and puts a word among the numbers of y[1](t-1); the third
    // makes that file readable again but with four values against three. So each load meets just
    // one fault, and the box can name only that file.
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* box;
    } cases[] = {
        {"missing", [&] { fs::remove(folder / "z[1](t).dat"); }, "Не хватает файла z[1](t).dat"},
        {"malformed",
         [&] {
             WriteSample(folder, "z[1](t)", {4, 5, 6});
             std::ofstream(folder / "y[1](t-1).dat", std::ios::binary) << "sample\n0 3\n1\nодин\n2\n";
         },
         "Ошибка открытия файла y[1](t-1).dat"},
        {"another length", [&] { WriteSample(folder, "y[1](t-1)", {0, 1, 2, 3}); },
         "Ошибка открытия файла y[1](t-1).dat"},
    };
    for (const auto& c : cases) {
        // The folder is spoiled before the window opens, so the window finds it in that state from
        // the start.
        c.spoil();
        WithDataWindow([&] {
            driver.ExpectMessage();
            driver.Click("FormData", "Button4");
        });
        ASSERT_FALSE(driver.Messages().empty()) << c.what;
        EXPECT_EQ(driver.Messages().back().text, c.box) << c.what;
        EXPECT_EQ(driver.Messages().back().icon, miError) << c.what;
        EXPECT_EQ(model.SampleSize(), 3) << c.what;
        EXPECT_EQ(model.Y().At(0, 0), 1) << c.what;
    }

    // With every file sound again, "Отмена" still loads nothing.
    WriteSample(folder, "y[1](t)", {9, 9, 9, 9});
    // The new files hold four values each and the model holds three, so a load by mistake would
    // show in the sample size.
    WriteSample(folder, "z[1](t)", {9, 9, 9, 9});
    WriteSample(folder, "y[1](t-1)", {9, 9, 9, 9});
    WithDataWindow([&] { driver.Click("FormData", "Button5"); });
    EXPECT_EQ(model.SampleSize(), 3);
}

TEST_F(WorkbenchDataTest, AFileEditedAndSavedChangesTheNextLoad) {
    SEM& model = AddLaggedModel("Данные");
    const fs::path folder = FreshFolder("Данные");
    WriteSample(folder, "y[1](t)", {1, 2, 3});
    WriteSample(folder, "z[1](t)", {4, 5, 6});
    WriteSample(folder, "y[1](t-1)", {0, 1, 2});
    // The window shows paths in CP1251 while the file system gives UTF-8, so the expected path is
    // converted before it is compared.
    const std::string file = platform::Utf8ToCp1251((folder / "y[1](t).dat").string());
    WithDataWindow([&] {
        driver.Choose("FormData", "FileListBox1", "y[1](t).dat");
        EXPECT_EQ(driver.Text("FormData", "Edit1"), file);
        EXPECT_EQ(driver.Text("FormData", "Memo1"), "sample\n0 3\n1\n2\n3\n");
        // The first value 1 becomes 41: up to the title, down to the value.
        for (int i = 0; i < 6; ++i) driver.Key("FormData", "Memo1", vkUp);
        // Home puts the caret before the first character of the line. After two steps down it
        // stands before the 1, so typing 4 gives 41; at the end of the line it would give 14.
        driver.Key("FormData", "Memo1", vkHome);
        driver.Key("FormData", "Memo1", vkDown);
        driver.Key("FormData", "Memo1", vkDown);
        driver.Type("FormData", "Memo1", "4");
        // The answer to the save dialog is queued before the click that opens it. It names the
        // file that is being edited, so the load that follows in the same window reads the new
        // text.
        driver.ExpectFiles({file});
        driver.Click("FormData", "Button1");
        driver.Click("FormData", "Button4");
    });
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_TRUE(driver.FileRequests()[0].save);
    EXPECT_EQ(driver.FileRequests()[0].filter, "Файлы данных (*.dat)|*.dat");
    ASSERT_EQ(model.SampleSize(), 3);
    EXPECT_EQ(model.Y().At(0, 0), 41);
    EXPECT_EQ(model.Y().At(1, 0), 2);
}

// A save the system refuses leaves the data file whole and says why.
TEST_F(WorkbenchDataTest, ARefusedSaveKeepsTheDataFileAndSaysWhy) {
    AddLaggedModel("Данные");
    const fs::path folder = FreshFolder("Данные");
    WriteSample(folder, "y[1](t)", {1, 2, 3});
    const std::string os = (folder / "y[1](t).dat").string();
    const std::string file = platform::Utf8ToCp1251(os);
    WithDataWindow([&] {
        driver.Choose("FormData", "FileListBox1", "y[1](t).dat");
        // The memo is made to differ from the file, since a save of unchanged text would leave the
        // same bytes and prove nothing.
        driver.Type("FormData", "Memo1", std::string(200, '7'));
        varko::test::ExpectEachTroubleKeepsTheFile("model data window: Сохранить", os, file, [&] {
            // The dialog's answer is queued inside the lambda, so that every attempt at saving
            // brings its own. The path goes to the helper in two encodings: one to look at the
            // file, the other as the window knows it.
            driver.ExpectFiles({file});
            return varko::test::ClickSave(driver, "FormData", "Button1");
        });
        driver.Click("FormData", "Button5");
    });
    EXPECT_TRUE(driver.Failures().empty());
}

// --- Estimation -------------------------------------------------------------

TEST_F(WorkbenchDataTest, EstimationRefusesWhatItCannotEstimate) {
    SEM& model = AddLaggedModel("Оценка");
    const fs::path folder = FreshFolder("Оценка");
    WriteSample(folder, "y[1](t)", {1, 3, 2, 5, 4, 6});
    WriteSample(folder, "z[1](t)", {1, 2, 3, 4, 5, 6});
    WriteSample(folder, "y[1](t-1)", {0, 1, 3, 2, 5, 4});
    OpenMain();
    // The coefficients before any attempt. Each refused estimation must leave exactly these.
    const std::vector<double> entered = model.ParameterValues();
    // The order of the cases matters: the first needs a model without data, and the second loads
    // the data that the third then has. The third expects no box at all, since a method typed as
    // text without a line chosen does not start an estimation.
    const struct {
        const char* what;
        std::function<void()> steps;
        bool box;
    } cases[] = {
        {"no data", [] {}, true},
        {"abc in xi1 with OLS",
         [&] {
             // The data window opens on top of the estimation window, so its steps are queued from
             // within the outer window's steps.
             driver.ExpectModal("FormData", [&](Form&) { driver.Click("FormData", "Button4"); });
             driver.Click("FormEst", "Button1");
             Retype("FormEst", "Edit1", "abc");
         },
         true},
        {"a method typed, no line chosen", [&] { Retype("FormEst", "ComboBox1", "МНК"); }, false},
    };
    for (const auto& c : cases) {
        // Messages pile up over the cases, so each case counts from where the one before it
        // stopped.
        const std::size_t before = driver.Messages().size();
        driver.ExpectModal("FormEst", [&](Form&) {
            c.steps();
            if (c.box) driver.ExpectMessage();
            driver.Click("FormEst", "Button2");
        });
        driver.Click("FormMainSEM", "SpeedButton6");
        EXPECT_EQ(model.ParameterValues(), entered) << c.what;
        ASSERT_EQ(driver.Messages().size(), before + (c.box ? 1 : 0)) << c.what;
        if (c.box) EXPECT_EQ(driver.Messages().back().text, "Ошибка оценивания") << c.what;
    }
    // Shows that the second case really loaded the samples, so the last case was not turned down
    // for want of data.
    ASSERT_TRUE(model.HasData());
}

// y[1] on y[2] and z[1] with nothing excluded to tell the two apart.
TEST_F(WorkbenchDataTest, AnUnidentifiedModelIsNotEstimated) {
    auto wide = std::make_unique<SEM>();
    wide->AddEndogenous();
    wide->AddEndogenous();
    wide->AddExogenousRange(0, 10);
    wide->SetIncluded(1, 2, true);
    wide->SetIncluded(1, 3, true);
    wide->SetName("Неопределенная");
    // Checks the premise first: were the model identified, the refusal below would have to come
    // from something else.
    ASSERT_EQ(wide->SystemIdentification(), 0);
    SEM& model = *wide;
    SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->AddModel(std::move(wide)));
    const fs::path folder = FreshFolder("Неопределенная");
    WriteSample(folder, "y[1](t)", {1, 3, 2, 5, 4, 6});
    WriteSample(folder, "y[2](t)", {2, 1, 4, 3, 6, 5});
    WriteSample(folder, "z[1](t)", {1, 2, 3, 4, 5, 6});
    OpenMain();
    driver.ExpectModal("FormEst", [&](Form&) {
        // Both modal windows are prepared before the clicks that open them, the inner one from
        // inside the outer one. The data are loaded and a method is chosen, so that identification
        // is the one thing left to refuse.
        driver.ExpectModal("FormData", [&](Form&) { driver.Click("FormData", "Button4"); });
        driver.Click("FormEst", "Button1");
        driver.Choose("FormEst", "ComboBox1", 1);
        driver.ExpectMessage();
        driver.Click("FormEst", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton6");
    // All six observations were loaded, so the error box is not about absent data. The two
    // coefficients stay at the 0 they had.
    EXPECT_EQ(model.SampleSize(), 6);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Ошибка оценивания");
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0, 0}));
}

// --- Generation -------------------------------------------------------------

TEST_F(WorkbenchDataTest, TheSameSeedAndSizeGiveTheSameFiles) {
    SEM& model = AddLaggedModel("Генерация");
    const fs::path folder = FreshFolder("Генерация");
    StatusTexts status;
    OpenMain();
    // One whole run from the main window: open, set size 50 and the seed, wait, close. It returns
    // everything below the model's folder, so a later caller must not leave files of its own
    // there.
    auto generate = [&](int seed) {
        driver.ExpectModal("FormGen", [&](Form& form) {
            SetSizeAndSeed(50, seed);
            GenerateAndWait(form);
            driver.Click("FormGen", "Button2");
        });
        driver.Click("FormMainSEM", "SpeedButton10");
        return FilesBelow(folder);
    };
    const auto first = generate(17);
    // y[1], z[1], y[1](t-1) and the noise of the one equation.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(model.SampleSize(), 50);
    // The progress of the writing, then an empty bar.
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Запись выборок:выполнено 100%"),
              status.texts.end());
    EXPECT_EQ(status.texts.back(), "");

    // The files of the run on its own thread are those the model writes
    // itself, seeded, simulated and saved on this thread.
    const fs::path reference = folder / "reference";
    {
        // Works on a copy, so that the data the window gave the model stay as they are for the
        // comparison. The exogenous generator and the noise are seeded separately with the same
        // number. The exogenous values are simulated first because the equation computes y[1] from
        // them.
        const auto copy = model.Copy();
        copy->ExogenousGenerator().Seed(17);
        copy->SeedNoise(17);
        copy->SimulateExogenous(50, nullptr, SEM::Progress::Silent);
        copy->SimulateEndogenous(SEM::Progress::Silent);
        EXPECT_TRUE(copy->SaveSamples(platform::Utf8ToCp1251(reference.string())));
        // The last of the 50 rows is compared. Each y[1] depends on the one before it through the
        // lag, so a difference earlier in the series would tend to reach this row.
        EXPECT_EQ(copy->Y().At(49, 0), model.Y().At(49, 0));
    }
    EXPECT_EQ(FilesBelow(reference), first);
    // The reference folder lies inside the model's folder and the listing is recursive. Left
    // there, it would make the next listing eight files and no longer equal to the first four.
    fs::remove_all(reference);

    const auto again = generate(17);
    EXPECT_EQ(again, first);
    const auto other = generate(18);
    EXPECT_NE(other, first);
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(WorkbenchDataTest, CancelLeavesTheOldFilesAndTheWindowUsable) {
    SEM& model = AddLaggedModel("Прерванная");
    const fs::path folder = FreshFolder("Прерванная");
    const fs::path samples = folder / "Samples_NULL";
    StatusTexts status;
    OpenMain();
    driver.ExpectModal("FormGen", [&](Form& form) {
        auto& gen = static_cast<TFormGen&>(form);
        // A million observations keep the run going long enough to be looked at and stopped
        // halfway.
        SetSizeAndSeed(1000000, 7);
        // Once with no folder yet, once over the files of an earlier run.
        for (const bool older : {false, true}) {
            if (older) {
                fs::create_directories(samples);
                std::ofstream(samples / "y[1](t).dat", std::ios::binary) << "earlier\n";
            }
            // Texts of the previous pass are dropped, so that Writing() speaks of this run alone.
            status.texts.clear();
            driver.Click("FormGen", "Button1");
            EXPECT_TRUE(gen.Generating());
            // While a run is on, the start button and both number boxes are disabled, and the
            // driver throws when told to click a disabled control.
            for (const char* command : {"Button1", "CSpinEdit1", "CSpinEdit2"})
                EXPECT_THROW(driver.Click("FormGen", command), DriverError) << command;
            // The GUI thread serves its calls while the thread works.
            bool served = false;
            TheGuiThread().Post([&] { served = true; });
            // The posted call holds a reference to a local flag. Waiting for it here means it has
            // run before the flag goes out of scope.
            driver.RunUntil([&] { return served; }, 10000, "the posted call");
            // The stop is held back until files are being written, the moment at which old samples
            // could be damaged. The check that follows makes sure the run has not ended before the
            // button is pressed.
            driver.RunUntil([&] { return status.Writing(); }, 120000, "the writing's progress");
            ASSERT_TRUE(gen.Generating());
            // The same button has two meanings: during a run it stops the run and the window stays
            // modal, and when nothing runs it closes the window. The stop is not immediate, so its
            // end is waited for.
            driver.Click("FormGen", "Button2");
            EXPECT_TRUE(form.IsModal());
            driver.RunUntil([&] { return !gen.Generating(); }, 120000, "the stop");
            EXPECT_EQ(status.texts.back(), "");
            if (older) {
                // The earlier file must be the only one and keep its bytes, so neither
                // half-written samples nor temporary files may remain. In the pass without earlier
                // files even the Samples_NULL folder must be gone.
                EXPECT_EQ(FilesBelow(folder), (std::vector<std::string>{"y[1](t).dat\nearlier\n"}));
            } else {
                EXPECT_TRUE(fs::is_empty(folder));
            }
            // The model keeps having no data.
            EXPECT_EQ(model.SampleSize(), 0);
        }
        // The window goes on: a small run completes and "Отмена" then closes it.
        SetSizeAndSeed(50, 7);
        GenerateAndWait(form);
        EXPECT_EQ(model.SampleSize(), 50);
        EXPECT_EQ(FilesBelow(folder).size(), 4u);
        // The title line "y[1](t)" with its line end is 8 characters and "0 50" with its own is 5,
        // together the 13 compared. They replace the "earlier" text that the stopped run had left
        // alone.
        EXPECT_EQ(Bytes(samples / "y[1](t).dat").substr(0, 13), "y[1](t)\n0 50\n");
        driver.Click("FormGen", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton10");
    EXPECT_TRUE(driver.Messages().empty());
}

// The model changed while its samples were made: the files are written, the
// model keeps its own data, and the user is told.
TEST_F(WorkbenchDataTest, AModelChangedDuringTheRunKeepsItsDataAndIsTold) {
    SEM& model = AddLaggedModel("Изменённая");
    const fs::path folder = FreshFolder("Изменённая");
    OpenMain();
    driver.ExpectModal("FormGen", [&](Form& form) {
        SetSizeAndSeed(50, 7);
        driver.ExpectMessage();
        driver.Click("FormGen", "Button1");
        // The run's end is delivered on this thread, so after this change.
        {
            // The generation's thread may be using the model, so the change is made under the
            // statistics lock. The braces release it before the message loop runs; held on, it
            // could keep the run from finishing.
            syscore::AutoLock lock(ModelStatisticsLock());
            model.SetParameters({0.5, 2});
        }
        driver.RunUntil([&] { return !static_cast<TFormGen&>(form).Generating(); }, 120000, "the generation's end");
        driver.Click("FormGen", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton10");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Модель изменилась во время моделирования: выборки записаны в файлы модели, "
                                         "какой она была, а её данные не заменены");
    // The run's result is not put into the changed model, which had no data and still has none,
    // while all four sample files are on disk.
    EXPECT_EQ(model.SampleSize(), 0);
    EXPECT_EQ(FilesBelow(folder).size(), 4u);
}

TEST_F(WorkbenchDataTest, ASingularBIsRefusedAndTheWindowStaysOpen) {
    SEM& model = AddLaggedModel("Вырожденная");
    // Each equation holds the other's variable with coefficient 1: B is all ones.
    model.AddEndogenous();
    // Adding a second endogenous variable shifts the positions of those after it, so they are
    // looked up by equation and variable instead of being written as numbers.
    model.SetIncluded(1, model.VariablePosition(1, 2), true);
    model.SetIncluded(2, model.VariablePosition(1, 1), true);
    model.SetParameters({1, 1});
    // With both off-diagonal elements 1 the determinant of B is 1*1 - 1*1 = 0. B has no inverse,
    // so the system cannot be solved for the endogenous variables.
    ASSERT_EQ(model.B().At(0, 1), 1);
    ASSERT_EQ(model.B().At(1, 0), 1);
    OpenMain();
    driver.ExpectModal("FormGen", [&](Form& form) {
        // The box is announced before the run starts, because it appears while GenerateAndWait is
        // still running. The window is then still modal, and Button2 has to close it.
        driver.ExpectMessage();
        GenerateAndWait(form);
        EXPECT_TRUE(form.IsModal());
        EXPECT_TRUE(form.Visible());
        driver.Click("FormGen", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton10");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Ошибка моделирования");
}

}  // namespace

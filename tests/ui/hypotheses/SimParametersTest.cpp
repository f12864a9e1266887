// The simulation parameters: one transform per law of the request, "Сбросить",
// the layout with and without transforms, the thread limit, and the
// transforms listed afresh at every activation.

#include "ui/hypotheses/SimParameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Thread.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

using SimParametersTest = shelltest::ShellWindowTest;
constexpr char kForm[] = "SimParameters";

// Builds a request whose DistributionsList parameter holds count laws. The raw list is handed to
// the parameter and not deleted here.
ParametersSet RequestWithLaws(int count) {
    ParametersSet request;
    auto* laws = new DistributionsList;
    // The index goes into the first argument, so three laws are D9(0,1), D9(1,1) and D9(2,1), and
    // a row showing the wrong law can be told apart by its description.
    for (int i = 0; i < count; ++i)
        laws->push_back(DistrManagerImpl::Instance()->Create("D9(" + std::to_string(i) + ",1)"));
    request.Add(new ParameterDistributionsList("DistributionsList", laws));
    return request;
}

// Dereferences the set and its TransformsList parameter unchecked, so callers assert that the set
// is not null first.
std::size_t TransformCountOf(ParametersSet* set) { return set->Get("TransformsList")->GetTransforms()->size(); }

// One law: its row, one transform filling it, a second press changing
// nothing, and the set handed over.
TEST_F(SimParametersTest, OneLawTakesOneTransform) {
    // Registered before the window is shown, because the window offers what the registry holds
    // when it is activated.
    Transform* trend = TransformManagerImpl::Instance()->CreateAndAdd("T1(10,20)", "Тренд", "");
    ASSERT_NE(trend, nullptr);
    ParametersSet request = RequestWithLaws(1);
    TSimParameters window;
    window.SetRequest(&request);
    // The handler must be set before ShowModal, since it plays the user while the modal window is
    // open. CellText takes the column, then the row: row 0 holds the headings, so law i stands in
    // row i + 1.
    driver.ExpectModal(kForm, [&](Form&) {
        EXPECT_EQ(driver.CellText(kForm, "Par", 0, 0), "Распределение");
        EXPECT_EQ(driver.CellText(kForm, "Par", 1, 0), "Преобразование");
        EXPECT_EQ(driver.CellText(kForm, "Par", 0, 1),
                  request.Get("DistributionsList")->GetDistributions()->front()->GetDescription(1));
        EXPECT_THROW(driver.Click(kForm, "AddButton"), DriverError);  // hidden until asked for
        driver.Click(kForm, "UseTransform");
        EXPECT_EQ(driver.Text(kForm, "TransformList"), trend->Name(0));
        driver.Click(kForm, "AddButton");
        EXPECT_EQ(driver.CellText(kForm, "Par", 1, 1), trend->Description(0));
        // The only row is already filled, so this press must leave TransformCount at 1, which is
        // checked after the window closes.
        driver.Click(kForm, "AddButton");
        driver.Click(kForm, "OkButton");
    });
    window.ShowModal();
    EXPECT_EQ(window.TransformCount, 1);
    // The test owns the returned set and frees it through the unique_ptr.
    std::unique_ptr<ParametersSet> transforms(window.GetTransforms());
    ASSERT_NE(transforms, nullptr);
    EXPECT_EQ(TransformCountOf(transforms.get()), 1u);
    // Compared by text, not by pointer, so the check holds whether the set carries the registered
    // transform or a copy.
    EXPECT_EQ(transforms->Get("TransformsList")->GetTransforms()->front()->ToText(), trend->ToText());
}

// Three laws: two transforms are not enough, three are; "Сбросить" starts
// again from the first row.
TEST_F(SimParametersTest, ThreeLawsTwoAndThreeTransformsAndReset) {
    Transform* trend = TransformManagerImpl::Instance()->CreateAndAdd("T1(10,20)", "Тренд", "");
    ParametersSet request = RequestWithLaws(3);
    {
        // The inner scope destroys the first window before a second one is opened on the same
        // request.
        TSimParameters window;
        window.SetRequest(&request);
        driver.ExpectModal(kForm, [&](Form&) {
            driver.Click(kForm, "UseTransform");
            driver.Click(kForm, "AddButton");
            driver.Click(kForm, "AddButton");
            // Each press puts the selected transform in the next free row: two presses fill rows 1
            // and 2 and leave row 3 empty.
            EXPECT_EQ(driver.CellText(kForm, "Par", 1, 2), trend->Description(0));
            EXPECT_EQ(driver.CellText(kForm, "Par", 1, 3), "");
            driver.Click(kForm, "OkButton");
        });
        window.ShowModal();
        // The result is all or nothing: with two transforms for three laws the window hands over
        // null, not a partial set.
        EXPECT_EQ(window.GetTransforms(), nullptr);
    }
    TSimParameters window;
    window.SetRequest(&request);
    driver.ExpectModal(kForm, [&](Form&) {
        driver.Click(kForm, "UseTransform");
        for (int i = 0; i < 3; ++i) driver.Click(kForm, "AddButton");
        driver.Click(kForm, "ClearTransforms");
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(driver.CellText(kForm, "Par", 1, k), "") << k;
        // The reset clears column 1 only; the laws stay, and row 3 still shows the law at index 2.
        EXPECT_EQ(driver.CellText(kForm, "Par", 0, 3),
                  request.Get("DistributionsList")->GetDistributions()->at(2)->GetDescription(1));
        // Landing in row 1 shows that the reset rewinds the fill position as well as the cells.
        driver.Click(kForm, "AddButton");
        EXPECT_EQ(driver.CellText(kForm, "Par", 1, 1), trend->Description(0));
        driver.Click(kForm, "AddButton");
        driver.Click(kForm, "AddButton");
        driver.Click(kForm, "OkButton");
    });
    window.ShowModal();
    std::unique_ptr<ParametersSet> transforms(window.GetTransforms());
    ASSERT_NE(transforms, nullptr);
    // Six presses were made in all, three before the reset and three after, so a count of 3 shows
    // the earlier ones were dropped.
    EXPECT_EQ(TransformCountOf(transforms.get()), 3u);
}

// The first layout comes back when the transforms are switched off; the
// thread count starts at the processor count, which it cannot pass; the
// samples start at 10000.
TEST_F(SimParametersTest, LayoutAndLimits) {
    ParametersSet request = RequestWithLaws(1);
    TSimParameters window;
    window.SetRequest(&request);
    // Read from the machine, so the expected limits hold on any processor count.
    const int processors = GetProcessorCount();
    driver.ExpectModal(kForm, [&](Form& form) {
        EXPECT_EQ(form.ClientHeight(), 180);
        // Remembered before the first toggle, to check that the button returns to exactly this
        // place.
        const int okTop = window.OkButton->Top();
        driver.Click(kForm, "UseTransform");
        EXPECT_GT(form.ClientHeight(), window.Par->Top() + window.Par->Height());
        EXPECT_GT(window.OkButton->Top(), window.Par->Top() + window.Par->Height());
        // The same control toggles: the second click hides the grid and restores the height of
        // 180.
        driver.Click(kForm, "UseTransform");
        EXPECT_EQ(form.ClientHeight(), 180);
        EXPECT_EQ(window.OkButton->Top(), okTop);
        EXPECT_EQ(window.OkButton->Left(), (form.ClientWidth() - window.OkButton->Width()) / 2);
        EXPECT_FALSE(window.Par->Visible());
        EXPECT_EQ(driver.Text(kForm, "SamplesNumber"), "10000");
        EXPECT_EQ(driver.Text(kForm, "ThreadsNumber"), std::to_string(processors));
        // On 8 processors this types 13, and the value read after closing must be 8.
        driver.Type(kForm, "ThreadsNumber", std::to_string(processors + 5));
        driver.Click(kForm, "OkButton");
    });
    window.ShowModal();
    EXPECT_EQ(window.ThreadsNumber->Value(), processors);
    EXPECT_EQ(window.ThreadsNumber->MaxValue(), processors);
    EXPECT_FALSE(window.Button1->Visible());
}

// A transform registered in the transform window is listed when the
// window is back; without a current transform "Добавить"
// adds nothing.
TEST_F(SimParametersTest, TransformsAreListedAtEveryActivation) {
    ParametersSet request = RequestWithLaws(1);
    TSimParameters window;
    window.SetRequest(&request);
    driver.ExpectModal(kForm, [&](Form&) {
        driver.Click(kForm, "UseTransform");
        EXPECT_EQ(window.TransformList->Count(), 0);
        // With nothing listed there is no transform to take, so the press must not advance the
        // count.
        driver.Click(kForm, "AddButton");
        EXPECT_EQ(window.TransformCount, 0);
        Transform* rounding = nullptr;
        // Set before the click that opens the nested window. The handler runs within that click,
        // so rounding is filled by the time it returns.
        driver.ExpectModal("TransformParametersForm", [&](Form& editor) {
            rounding = TransformManagerImpl::Instance()->CreateAndAdd("T2(0.5)", "Окр", "");
            editor.Close();
        });
        driver.Click(kForm, "ChangeTransformParam");
        // A failed ASSERT leaves only this lambda, not the whole test, and then skips the OkButton
        // click.
        ASSERT_NE(rounding, nullptr);
        ASSERT_EQ(window.TransformList->Count(), 1);
        // The newly listed transform is also the selected one, without the user choosing it.
        EXPECT_EQ(driver.Text(kForm, "TransformList"), rounding->Name(0));
        driver.Click(kForm, "OkButton");
    });
    window.ShowModal();
}

}  // namespace

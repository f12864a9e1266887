// The tree of a parameter set and of a list of jobs: node texts by type,
// the sets' own order, the states, and the window that shows one set.

#include "ui/hypotheses/ParametersSetView.h"

#include <gtest/gtest.h>

#include "criteria/lists/ParameterCriteriaList.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/toolkit/TreeView.h"

using namespace toolkit;
using hypothesesui::FillJobsTree;

namespace {

using ParametersSetViewTest = shelltest::ShellWindowTest;

std::vector<std::string> Texts(const TreeNode* node) {
    std::vector<std::string> texts;
    for (int i = 0; i < node->Count(); ++i) texts.push_back(node->Item(i)->Text());
    return texts;
}

// "CriteriaList" hashes below "SampleNumber" as signed numbers, so it comes
// first; an integer is right-aligned in ten characters.
TEST_F(ParametersSetViewTest, TheWindowShowsOneQueuedJob) {
    ParametersSet set;
    set.Add(NewParameterInt("SampleNumber", 16600));
    const std::vector<CriterionBase*> fixtures = teststest::FixturePrototypes();
    set.Add(new ParameterCriteriaList("CriteriaList", new CriteriaVector{fixtures[0]->Clone(), fixtures[2]->Clone()}));
    TParametersSetView view;
    view.SetShownSet(&set);
    driver.ExpectModal("ParametersSetView", [&](Form& form) {
        driver.Shot(form);
        form.Close();
    });
    view.ShowModal();
    EXPECT_EQ(view.Caption(), "Список задач");
    ASSERT_EQ(view.JobsListView->TopCount(), 1);
    TreeNode* job = view.JobsListView->Top(0);
    EXPECT_EQ(job->Text(), "Задача 1 В очереди ");
    EXPECT_EQ(job->Data(), &set);
    ASSERT_EQ(job->Count(), 2);
    EXPECT_EQ(job->Item(0)->Text(), ParameterCaption("CriteriaList"));
    EXPECT_EQ(Texts(job->Item(0)), (std::vector<std::string>{"= Фикстура А", "= Фикстура В"}));
    EXPECT_EQ(job->Item(1)->Text(), ParameterCaption("SampleNumber"));
    EXPECT_EQ(Texts(job->Item(1)), (std::vector<std::string>{"=      16600"}));
    EXPECT_FALSE(job->Expanded());
}

TEST_F(ParametersSetViewTest, WithoutASetTheTreeIsEmpty) {
    TParametersSetView view;
    driver.ExpectModal("ParametersSetView", [](Form& form) { form.Close(); });
    view.ShowModal();
    EXPECT_EQ(view.JobsListView->TopCount(), 0);
}

// Values by type: reals at precision 16, one node per element, none for an
// empty vector or for options and grouping; states 100, 1 and others.
TEST_F(ParametersSetViewTest, ValueNodesAndStatesOfSeveralJobs) {
    Form form("Jobs");
    auto* tree = new TreeView(&form, "Tree");
    ParametersSet first, second, third, fourth;
    first.Add(NewParameterDouble("Alpha", 0.1));
    first.Add(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{10, 20}));
    first.Add(NewParameterVectorDouble("Empty", new std::vector<double>));
    first.AddObservations("Statistics", new std::vector<Observation>{Observation(1, 2, 2, 1)});
    second.Add(NewParameterString("Name", "текст"));
    second.Add(NewParameterVectorString("Names", new std::vector<std::string>{"а", "б"}));

    FillJobsTree({&first, &second, &third, &fourth}, {100, 1, 5, -1}, tree);
    ASSERT_EQ(tree->TopCount(), 4);
    EXPECT_EQ(tree->Top(0)->Text(), "Задача 1 Завершена ");
    EXPECT_EQ(tree->Top(1)->Text(), "Задача 2 Выполняется ");
    EXPECT_EQ(tree->Top(2)->Text(), "Задача 3 В очереди ");
    EXPECT_EQ(tree->Top(3)->Text(), "Задача 4 В очереди ");
    EXPECT_EQ(tree->Selected(), tree->Top(1));
    EXPECT_TRUE(tree->Top(1)->Expanded());
    EXPECT_TRUE(tree->Top(1)->Item(0)->Expanded());
    EXPECT_FALSE(tree->Top(0)->Expanded());

    TreeNode* job = tree->Top(0);
    ASSERT_EQ(job->Count(), 4);
    for (int i = 0; i < job->Count(); ++i) {
        const std::string caption = job->Item(i)->Text();
        const std::vector<std::string> values = Texts(job->Item(i));
        if (caption == ParameterCaption("Alpha")) EXPECT_EQ(values, (std::vector<std::string>{"= 0.1"}));
        if (caption == ParameterCaption("sampleVolumeList"))
            EXPECT_EQ(values, (std::vector<std::string>{"= 10", "= 20"}));
        if (caption == ParameterCaption("Empty") || caption == ParameterCaption("Statistics"))
            EXPECT_TRUE(values.empty()) << caption;
    }
    EXPECT_EQ(Texts(tree->Top(1)->Item(0)).size() + Texts(tree->Top(1)->Item(1)).size(), 3u);

    // An empty list leaves the tree; a later fill draws anew.
    FillJobsTree({}, {}, tree);
    EXPECT_EQ(tree->TopCount(), 4);
    FillJobsTree({&second}, {0}, tree);
    EXPECT_EQ(tree->TopCount(), 1);
}

}  // namespace

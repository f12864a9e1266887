// Formula criteria: definitions, evaluation over a sample, faulty formulas,
// the registry lookups and a criteria list through XML and back.

#include <gtest/gtest.h>

#include "core/Parser.h"
#include "criteria/gof/TreeCriterion.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "params/ParametersSet.h"
#include "params/SharedList.h"
#include "tests/criteria/chisquare/ChiSquareFixtures.h"

using namespace chitest;

namespace {

// Holds a samples list and nothing else, since these formulas read just the records: no law,
// grouping or options. As a temporary it lives until the end of the statement that evaluates the
// statistic.
std::unique_ptr<ParametersSet> Values(const std::vector<double>& values) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{NewSample(Exact(values))}));
    return request;
}

TEST(TreeCriterion, DefinitionsGiveNameAndFormula) {
    // The text before # becomes the name, the text after it the formula.
    auto first = Criterion_Tree::FromDefinition("first#x[0]");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->info.name, "first");
    EXPECT_EQ(first->info.filename, "first");
    EXPECT_EQ(first->GetFormula(), "x[0]");
    EXPECT_EQ(first->GetName(), "Criterion_Tree");
    // The left bound of the first record in stored order, not the smallest.
    EXPECT_EQ(first->Statistic(Values({3.5, 1.0, 2.0}).get()), 3.5);

    // Without # the whole text serves as both name and formula, while the file name is the parsed
    // tree printed back as text, so the expected value comes from the parser itself.
    auto plain = Criterion_Tree::FromDefinition("x[1]*n(0)");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->info.name, "x[1]*n(0)");
    CParser parser;
    parser.Parse("x[1]*n(0)");
    EXPECT_EQ(plain->info.filename, parser.TreeToText(200));
    // x[1] is 1.0 and n(0) counts 3 records, so the product is 3.0.
    EXPECT_EQ(plain->Statistic(Values({3.5, 1.0, 2.0}).get()), 3.0);
    std::unique_ptr<CriterionBase> copy(plain->Clone());
    // The clone carries the formula along: 4.0 * 2 records = 8.0.
    EXPECT_EQ(copy->Statistic(Values({1.0, 4.0}).get()), 8.0);

    // An empty name before # is accepted and the formula is still split off.
    auto leading = Criterion_Tree::FromDefinition("#n(0)");
    ASSERT_NE(leading, nullptr);
    EXPECT_EQ(leading->GetFormula(), "n(0)");
}

TEST(TreeCriterion, FaultyFormulasAreRefused) {
    EXPECT_EQ(Criterion_Tree::FromDefinition("bad#x[0"), nullptr);
    EXPECT_EQ(Criterion_Tree::FromDefinition("1+"), nullptr);
    auto c = Criterion_Tree::FromDefinition("ok#x[0]+1");
    ASSERT_NE(c, nullptr);
    // A refused formula leaves the former one in force, so the statistic below is still 2.0 + 1 =
    // 3.0.
    EXPECT_FALSE(c->SetFormula("x[0]+*"));
    EXPECT_EQ(c->GetFormula(), "x[0]+1");
    EXPECT_EQ(c->Statistic(Values({2.0}).get()), 3.0);
    // Reading past the records fails the evaluation, not the process.
    ASSERT_TRUE(c->SetFormula("x[5]"));
    EXPECT_EQ(c->Statistic(Values({2.0}).get()), -1e100);
    // The plain prototype has no formula.
    EXPECT_EQ(Criterion_Tree().Statistic(Values({2.0}).get()), -1e100);
}

TEST(TreeCriterion, RegisteredDefinitionsAreFoundAndKeptOutOfCategories) {
    // Has to run before the registration, because the same lookup is true afterwards.
    EXPECT_FALSE(TreeFormulaRegistered("x[0]-x[1]"));
    ASSERT_TRUE(RegisterTreeCriterion("spread#x[0]-x[1]"));
    EXPECT_TRUE(TreeFormulaRegistered("x[0]-x[1]"));
    // Formulas are compared as written: the added spaces make this a different one.
    EXPECT_FALSE(TreeFormulaRegistered("x[0] - x[1]"));
    // A definition counts as registered when either part is taken: here the formula matches, next
    // the name does, and "fresh" with x[1] shares neither.
    EXPECT_TRUE(TreeCriterionRegistered("other#x[0]-x[1]"));
    EXPECT_TRUE(TreeCriterionRegistered("spread#x[1]"));
    EXPECT_FALSE(TreeCriterionRegistered("fresh#x[1]"));
    EXPECT_FALSE(RegisterTreeCriterion("spread#x[0]-x[1]"));
    EXPECT_FALSE(RegisterTreeCriterion("broken#x[0]-"));

    // The registered name goes in parentheses after the class name; the formula then gives 5.0 -
    // 2.0 = 3.0.
    std::unique_ptr<CriterionBase> made(TestManager::Instance()->CreateByName("Criterion_Tree(spread)"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Criterion_Tree");
    EXPECT_EQ(made->Statistic(Values({5.0, 2.0}).get()), 3.0);
    std::vector<CriterionBase*> homogeneity;
    TestManager::Instance()->GetByCategory(homogeneity, kCategoryHomogeneity);
    for (const CriterionBase* c : homogeneity) EXPECT_NE(c->GetName(), "Criterion_Tree");
}

TEST(TreeCriterion, CriteriaListCarriesTheFormulaThroughXml) {
    auto tree = Criterion_Tree::FromDefinition("last#x[n(0)-1]");
    ASSERT_NE(tree, nullptr);
    ParametersSet set;
    // The release gives the criterion up to the list, so the test must not delete it.
    set.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{tree.release()}));
    const std::string text = set.ToText();
    EXPECT_NE(text.find("<formula>x[n(0)-1]</formula>"), std::string::npos) << text;

    ParametersSet back;
    ASSERT_NE(back.ReadText(text), nullptr);
    const CriteriaVector* list = back.Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(list->size(), 1u);
    const auto* read = dynamic_cast<const Criterion_Tree*>(list->front());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFormula(), "x[n(0)-1]");
    EXPECT_EQ(read->info.name, "last");
    // With three records the index is 3 - 1 = 2, which picks 4.0, the last stored value and not
    // the largest.
    EXPECT_EQ(list->front()->Statistic(Values({1.0, 7.0, 4.0}).get()), 4.0);

    // A formula that does not parse fails the whole read.
    std::string faulty = text;
    // The nine characters of the formula lose their closing "1]", which leaves the bracket open
    // and the minus without an operand.
    faulty.replace(faulty.find("x[n(0)-1]"), 9, "x[n(0)-");
    ParametersSet refused;
    EXPECT_EQ(refused.ReadText(faulty), nullptr);
}

}  // namespace

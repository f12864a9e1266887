/*
 * Checks the registry that keeps transforms under names: reading them from text, finding, listing,
 * saving and removing them. CreateAndAdd parses a text, stores the result and makes it current;
 * the registry then owns it until Remove or EraseAll gives it back or Clear deletes it. The text
 * reader looks names up in the same shared registry, so what one test registers can change how a
 * later text is read. For that reason the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "transforms/T0NoTransform.h"
#include "transforms/T1Trend.h"
#include "transforms/T3Multiple.h"
#include "transforms/TransformManager.h"
#include "transforms/TransformText.h"

namespace {

class TransformRegistry : public ::testing::Test {
protected:
    void SetUp() override { registry->Clear(); }
    void TearDown() override { registry->Clear(); }
    TransformManagerImpl* registry = TransformManagerImpl::Instance();
};

TEST_F(TransformRegistry, StartsEmptyWithLevelTwo) {
    // A separate object, because the shared one may carry a log level from elsewhere that Clear
    // need not reset.
    TransformManagerImpl fresh;
    EXPECT_EQ(fresh.GetCurrent(), nullptr);
    EXPECT_EQ(fresh.Begin(), fresh.End());
    EXPECT_EQ(fresh.GetLogConfig()->GetLevel(), 2);
    fresh.SetLogLevel(4);
    EXPECT_EQ(fresh.GetLogConfig()->GetLevel(), 4);
}

TEST_F(TransformRegistry, SameNameTwiceKeepsBothAndFindsTheFirst) {
    Transform* first = registry->CreateAndAdd("T1(0,100,1)", "Сдвиг", "");
    Transform* second = registry->CreateAndAdd("T1(0,100,2)", "Сдвиг", "второй");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(registry->End() - registry->Begin(), 2);
    EXPECT_EQ(registry->FindByCode("Сдвиг"), first);
    EXPECT_EQ(registry->GetCurrent(), second);
    EXPECT_EQ((registry->Begin() + 1)->note, "второй");

    // The reader takes the first too, as a copy with its class code.
    std::unique_ptr<Transform> read(ParseTransform("Сдвиг(whatever)"));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read.get(), first);
    EXPECT_EQ(read->ToText(), first->ToText());
    EXPECT_STREQ(read->Code(), "T1");
    EXPECT_EQ(registry->FindByCode("сдвиг"), nullptr);
}

TEST_F(TransformRegistry, RegisteredNamesStandInsideOtherTexts) {
    registry->CreateAndAdd("T1(50,100,0,1)", "Тр", "");
    std::unique_ptr<Transform> read(ParseTransform("T3(Тр,0.5)"));
    ASSERT_NE(read, nullptr);
    // The name is gone from the result: the stored transform was copied in and prints with its own
    // code and all 14 parameters.
    EXPECT_EQ(read->ToText(), "T3(T1(50,100,0,1,0,0,0,0,0,0,0,0,0,0),0.5)");
}

TEST_F(TransformRegistry, BuiltInCodesAreNotCaptured) {
    registry->CreateAndAdd("T1(10,20)", "A", "");
    registry->CreateAndAdd("T1(30,40)", "B", "");
    std::unique_ptr<Transform> third(registry->Create("T1(50,60)"));
    ASSERT_NE(third, nullptr);
    // A 10 or 30 here would mean that "T1" had been matched to one of the registered transforms of
    // that class.
    EXPECT_EQ(third->GetParam(0), 50);
    EXPECT_EQ(registry->End() - registry->Begin(), 2);  // Create registers nothing
    EXPECT_EQ(registry->FindByCode("A")->GetParam(1), 20);
    EXPECT_EQ(registry->FindByCode("B")->GetParam(1), 40);
}

// What the settings file gets back reads back into a fresh registry.
TEST_F(TransformRegistry, SavedLinesReadBack) {
    registry->CreateAndAdd("T1(5,60,1)", "Тренд", "");
    // This text uses the name registered just above, so the order of the two calls matters. The
    // saved line holds the nested transform written out and no longer depends on it.
    registry->CreateAndAdd("T4(Тренд,0.5,1?,2)", "Окр", "");
    const std::vector<std::string> lines = registry->SettingsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Тренд=T1(5,60,1,0,0,0,0,0,0,0,0,0,0,0)");
    EXPECT_EQ(lines[1], "Окр=T4(T1(5,60,1,0,0,0,0,0,0,0,0,0,0,0),0.5,1?,2)");
    EXPECT_STREQ(registry->FindByCode("Окр")->Code(), "T4");
    EXPECT_EQ(registry->NameOf(registry->FindByCode("Окр")), "Окр");

    registry->Clear();
    for (const std::string& line : lines) {
        // The first "=" always ends the name, since names containing one are refused.
        const std::size_t eq = line.find('=');
        ASSERT_NE(registry->CreateAndAdd(line.substr(eq + 1), line.substr(0, eq), ""), nullptr) << line;
    }
    EXPECT_EQ(registry->SettingsLines(), lines);
}

TEST_F(TransformRegistry, BadTextOrNameRegistersNothing) {
    Transform* kept = registry->CreateAndAdd("T0()", "Исх", "");
    ASSERT_NE(kept, nullptr);
    // An unknown code, no text at all, and a text of the right form whose order 30 is not valid.
    const char* badTexts[] = {"T9()", "", "T2(T0(),30)"};
    for (const char* text : badTexts) EXPECT_EQ(registry->CreateAndAdd(text, "Новое", ""), nullptr) << text;
    // Refused are the empty name, the built-in codes and names with characters that separate parts
    // of a transform's text or of a saved line.
    const char* badNames[] = {"", "T0", "T4", "a b", "a(b", "a,b", "a=b", "a?"};
    for (const char* name : badNames) EXPECT_EQ(registry->CreateAndAdd("T0()", name, ""), nullptr) << name;
    EXPECT_EQ(registry->End() - registry->Begin(), 1);
    EXPECT_EQ(registry->GetCurrent(), kept);

    // Codes that merely look alike are names like any other.
    EXPECT_NE(registry->CreateAndAdd("T0()", "T5", ""), nullptr);
    EXPECT_NE(registry->CreateAndAdd("T0()", "T10", ""), nullptr);

    auto loose = std::make_unique<TNoTransform>();
    EXPECT_FALSE(registry->Add(loose.get(), "T1", ""));  // still ours: unique_ptr frees it
}

// A name is kept to 15 bytes; names that would meet once cut are refused.
TEST_F(TransformRegistry, LongNamesAreCutAndMayNotCollide) {
    ASSERT_NE(registry->CreateAndAdd("T0()", "ABCDEFGHIJKLMNOP", ""), nullptr);
    EXPECT_EQ(registry->FindByCode("ABCDEFGHIJKLMNOP"), nullptr);
    EXPECT_NE(registry->FindByCode("ABCDEFGHIJKLMNO"), nullptr);
    EXPECT_TRUE(registry->Begin()->nameCut);
    // Cut to 15 bytes this becomes ABCDEFGHIJKLMNO, the name already stored.
    EXPECT_EQ(registry->CreateAndAdd("T0()", "ABCDEFGHIJKLMNOQ", ""), nullptr);
    // Not cut itself, but equal to a stored name that was. Two equal names that were never cut are
    // allowed, as the duplicate test above shows.
    EXPECT_EQ(registry->CreateAndAdd("T0()", "ABCDEFGHIJKLMNO", ""), nullptr);
    ASSERT_NE(registry->CreateAndAdd("T0()", "ABCDEFGHIJKLMN", ""), nullptr);
    EXPECT_NE(registry->CreateAndAdd("T0()", "ABCDEFGHIJKLMNXYZ", ""), nullptr);  // cut, but meets no other
}

TEST_F(TransformRegistry, RemoveEraseAllAndClear) {
    Transform* a = registry->CreateAndAdd("T0()", "A", "");
    Transform* b = registry->CreateAndAdd("T3(,1)", "B", "");
    registry->SetCurrent(a);

    // Filled beforehand, so the result shows that GetAll replaces the contents and does not
    // append.
    TransformsList list = {b, b, b};
    registry->GetAll(list);
    EXPECT_EQ(list, (TransformsList{a, b}));

    // Remove hands the transform back undeleted and returns the position after it, here that of B,
    // which has moved to the front.
    TransformManager::Position after = registry->Remove(a);
    EXPECT_EQ(after, registry->Begin());
    EXPECT_EQ(registry->GetCurrent(), a);  // the caller took it back; current is the caller's business
    EXPECT_EQ(registry->FindByCode("A"), nullptr);
    TNoTransform stranger;
    EXPECT_EQ(registry->Remove(&stranger), registry->End());
    EXPECT_EQ(registry->End() - registry->Begin(), 1);
    // Current still points at a, so it is cleared before the object is deleted.
    registry->SetCurrent(nullptr);
    delete a;

    registry->SetCurrent(b);
    registry->EraseAll();
    EXPECT_EQ(registry->Begin(), registry->End());
    EXPECT_EQ(registry->GetCurrent(), b);
    EXPECT_EQ(b->ToText(), "T3(,1)");  // not deleted
    // Registered again so that Clear below frees b; after EraseAll it belonged to nobody but the
    // test.
    ASSERT_TRUE(registry->Add(b, "B", ""));

    registry->Clear();
    EXPECT_EQ(registry->GetCurrent(), nullptr);
    EXPECT_EQ(registry->Begin(), registry->End());

    TNoTransform outside;
    // A local object that was never registered. Clear must drop the pointer without deleting what
    // it points to.
    registry->SetCurrent(&outside);
    registry->Clear();
    EXPECT_EQ(registry->GetCurrent(), nullptr);
}

}  // namespace

namespace {

// Windows refill their lists when the number moved; nothing registered or
// removed leaves it, any change of the records moves it.
TEST_F(TransformRegistry, ChangeNumberMovesWithEveryChangeOfTheRecords) {
    // Only compared with earlier readings, since the number is not expected to start from any
    // particular value.
    unsigned long before = registry->ChangeNumber();
    EXPECT_EQ(registry->CreateAndAdd("T9()", "Новое", ""), nullptr);
    TNoTransform stranger;
    registry->Remove(&stranger);
    EXPECT_EQ(registry->ChangeNumber(), before);
    Transform* a = registry->CreateAndAdd("T0()", "A", "");
    ASSERT_NE(a, nullptr);
    EXPECT_GT(registry->ChangeNumber(), before);
    before = registry->ChangeNumber();
    registry->Remove(a);
    delete a;
    EXPECT_GT(registry->ChangeNumber(), before);
    before = registry->ChangeNumber();
    // The registry is already empty at this point, and Clear still has to move the number.
    registry->Clear();
    EXPECT_GT(registry->ChangeNumber(), before);
}

}  // namespace

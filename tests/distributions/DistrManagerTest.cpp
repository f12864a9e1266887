// The registry of named laws.

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class DistrManagerTest : public ::testing::Test {
protected:
    void SetUp() override { registry->Clear(); }
    void TearDown() override { registry->Clear(); }

    std::unique_ptr<Distribution> Parse(const std::string& text)
    {
        return std::unique_ptr<Distribution>(ParseDistribution(text, nullptr));
    }

    DistrManagerImpl* registry = DistrManagerImpl::Instance();
};

TEST_F(DistrManagerTest, RegisteredLawKeepsItsClassCodeAndIsUsedByName)
{
    Distribution* law = registry->CreateAndAdd("Normal(1,2?)", "Мой закон", "заметка");
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(registry->GetCurrent(), law);
    EXPECT_EQ(registry->FindByName("Мой закон"), law);
    EXPECT_EQ(registry->NameOf(law), "Мой закон");
    EXPECT_EQ(registry->Begin()->note, "заметка");
    // Its text is the class's, so a settings line reads back anywhere.
    const std::string text = "Shift(Scale(D9(),2.000000000000000000?),1.000000000000000000)";
    EXPECT_EQ(law->GetText(), text);
    // The name stands for a copy of the law inside other texts; its
    // arguments are not read.
    const auto used = Parse("Mixt(Мой закон(5,6),D1())");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetText(), "Mixt(" + text + ",D1(),0.489999999999999991?)");
    // The shared threshold reaches registered laws, not their copies.
    EXPECT_EQ(law->GetLogConfig(), registry->GetLogConfig());
    EXPECT_EQ(registry->GetLogConfig()->GetLevel(), 2);
    registry->SetLogLevel(4);
    EXPECT_EQ(law->GetLogConfig()->GetLevel(), 4);
    const auto copy = Parse("Мой закон");
    EXPECT_EQ(copy->GetLogConfig(), nullptr);
    registry->SetLogLevel(2);
}

TEST_F(DistrManagerTest, SettingsLinesReadBackAfterClear)
{
    ASSERT_NE(registry->CreateAndAdd("D20(2,3?)", "beta", ""), nullptr);
    ASSERT_NE(registry->CreateAndAdd("Function(x[0]*x[1],D9();D1())", "product", ""), nullptr);
    ASSERT_NE(registry->CreateAndAdd("Left(beta,0.5)", "cut beta", ""), nullptr);
    const std::vector<std::string> lines = registry->SettingsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "beta=D20(2.000000000000000000,3.000000000000000000?)");
    EXPECT_EQ(lines[2], "cut beta=Left(D20(2.000000000000000000,3.000000000000000000?),0.500000000000000000)");

    // A fresh start, as another process reading the file would have.
    registry->Clear();
    std::vector<std::string> refused;
    EXPECT_EQ(registry->AddSettingsLines(lines, &refused), 2);
    // The law of a function writes a text for display only.
    EXPECT_EQ(refused, std::vector<std::string>{lines[1]});
    EXPECT_EQ(registry->FindByName("product"), nullptr);
    EXPECT_EQ(registry->GetCurrent(), registry->FindByName("cut beta"));
    EXPECT_EQ(registry->SettingsLines()[1], lines[2]);
}

TEST_F(DistrManagerTest, RefusedNamesChangeNothing)
{
    Distribution* first = registry->CreateAndAdd("D1()", "ABCDEFGHIJKLMNOPQ", "");
    ASSERT_NE(first, nullptr);
    // Kept as its first 15 bytes; the full name finds nothing.
    EXPECT_EQ(registry->FindByName("ABCDEFGHIJKLMNO"), first);
    EXPECT_EQ(registry->FindByName("ABCDEFGHIJKLMNOPQ"), nullptr);
    for (const char* name : {"D9", "Normal", "Shift", "Function", "KOLM", "Smirnov", "Empty", "D99", "DFunction",
                             "ExpClass", "", "a(b", "a,b", "a;b", "a=b", "ABCDEFGHIJKLMNOXY", "ABCDEFGHIJKLMNO",
                             "ABCDEFGHIJKLMNOPQ"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(registry->NameAllowed(name));
        EXPECT_EQ(registry->CreateAndAdd("D9()", name, ""), nullptr);
    }
    // A bad text registers nothing either.
    EXPECT_EQ(registry->CreateAndAdd("D9(1,2,3,4)", "fine", ""), nullptr);
    std::vector<Distribution*> all = {nullptr, nullptr, nullptr};
    registry->GetAll(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(registry->GetCurrent(), first);
    // Built-in words keep their meaning.
    EXPECT_EQ(Parse("D9()")->GetText(), "D9()");
}

TEST_F(DistrManagerTest, SameNameTwiceKeepsBothRecords)
{
    Distribution* first = registry->CreateAndAdd("D1()", "twice", "");
    Distribution* second = registry->CreateAndAdd("D9()", "twice", "");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(registry->FindByName("twice"), first);
    EXPECT_EQ(registry->GetCurrent(), second);
    EXPECT_EQ(Parse("twice")->GetText(), "D1()");

    // Remove hands the law back and leaves the current law alone.
    const auto after = registry->Remove(first);
    EXPECT_EQ(after, registry->Begin());
    EXPECT_EQ(registry->FindByName("twice"), second);
    delete first;
    EXPECT_EQ(registry->Remove(first), registry->End());

    // EraseAll forgets the records and keeps the laws and the current law.
    registry->EraseAll();
    EXPECT_EQ(registry->Begin(), registry->End());
    EXPECT_EQ(registry->GetCurrent(), second);
    registry->SetCurrent(nullptr);
    delete second;
}

TEST_F(DistrManagerTest, ClearDeletesLawsAndResetsCurrent)
{
    Distribution* law = Parse("D9()").release();
    registry->SetCurrent(law);
    EXPECT_EQ(registry->Clear(), registry->End());
    EXPECT_EQ(registry->GetCurrent(), nullptr);
    delete law;
    ASSERT_TRUE(registry->Add(Parse("D1()").release(), "one", ""));
    registry->Clear();
    EXPECT_EQ(registry->Begin(), registry->End());
    EXPECT_EQ(registry->Create("one"), nullptr);
}

} // namespace

namespace {

// Windows refill their lists when the number moved; a refused law must not
// move it (the lists stay valid) and every change that may delete must.
TEST_F(DistrManagerTest, ChangeNumberMovesWithEveryChangeOfTheRecords)
{
    unsigned long before = registry->ChangeNumber();
    EXPECT_EQ(registry->CreateAndAdd("D9(1,2,3,4)", "Плохой", ""), nullptr);
    EXPECT_EQ(registry->CreateAndAdd("D9()", "a=b", ""), nullptr);
    EXPECT_EQ(registry->ChangeNumber(), before);
    Distribution* law = registry->CreateAndAdd("D9()", "Норма", "");
    ASSERT_NE(law, nullptr);
    EXPECT_GT(registry->ChangeNumber(), before);
    before = registry->ChangeNumber();
    registry->Remove(law);
    EXPECT_GT(registry->ChangeNumber(), before);
    delete law;
    before = registry->ChangeNumber();
    registry->Clear();
    EXPECT_GT(registry->ChangeNumber(), before);
}

}  // namespace

// A worker parsing texts that name a registered law (as a peer's request
// does) while the user-interface thread adds, removes and clears laws: each
// copy is whole or absent, never made from a freed law (under the sanitizers).
TEST(DistrManagerThreads, NamesAreLookedUpWhileTheRecordsChange)
{
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    registry->Clear();
    const std::string text = "Shift(Scale(D9(),2.000000000000000000?),1.000000000000000000)";
    std::atomic<bool> stop{false};
    int wrong = 0;
    std::thread worker([&] {
        while (!stop.load()) {
            const std::unique_ptr<Distribution> law(ParseDistribution("Shift(shared,3)", nullptr));
            if (law && law->GetText() != "Shift(" + text + ",3.000000000000000000)") ++wrong;
        }
    });
    for (int i = 0; i < 300; ++i) {
        Distribution* law = registry->CreateAndAdd("Normal(1,2?)", "shared", "");
        ASSERT_NE(law, nullptr);
        if (i % 3 == 0) {
            registry->Clear();
        } else {
            registry->Remove(law);
            delete law;
        }
    }
    stop = true;
    worker.join();
    registry->Clear();
    EXPECT_EQ(wrong, 0);
}

// A window knows a kept law by its record's number: a law registered again
// at the old one's address, as a new law may be once the old is freed, is
// not taken for it.
TEST_F(DistrManagerTest, RecordsAreKnownByNumbersNeverGivenTwice)
{
    Distribution* old = registry->CreateAndAdd("D9()", "old", "");
    const LawRef ref = registry->Ref(old);
    EXPECT_EQ(ref.law, old);
    EXPECT_EQ(registry->Get(ref), old);
    // The record goes and the law stays, so the same address comes back
    // for certain, not only when the allocator happens to reuse it.
    registry->EraseAll();
    ASSERT_TRUE(registry->Add(old, "again", ""));
    EXPECT_EQ(registry->Get(registry->Ref(old)), old);
    EXPECT_NE(registry->Ref(old).id, ref.id);
    EXPECT_EQ(registry->Get(ref), nullptr);
    EXPECT_TRUE(registry->Holds(ref.law));
    EXPECT_EQ(registry->Ref(nullptr).id, 0u);
}

namespace {

// The names are looked up through an index: it follows every add, removal
// and clearing, so a name is refused exactly while a record still holds it
// cut, and found as the first surviving record's.
TEST_F(DistrManagerTest, NamesFollowRemovalsAndClearing)
{
    Distribution* cut = registry->CreateAndAdd("D1()", "ABCDEFGHIJKLMNOPQ", "");
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(registry->NameAllowed("ABCDEFGHIJKLMNO"));
    registry->Remove(cut);
    delete cut;
    // The cut record gone, the short name is free, and so is the long one
    // once nothing holds the short name.
    Distribution* whole = registry->CreateAndAdd("D9()", "ABCDEFGHIJKLMNO", "");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(registry->NameAllowed("ABCDEFGHIJKLMNOPQ"));
    Distribution* again = registry->CreateAndAdd("D2()", "ABCDEFGHIJKLMNO", "");
    ASSERT_NE(again, nullptr);
    registry->Remove(whole);
    delete whole;
    EXPECT_EQ(registry->FindByName("ABCDEFGHIJKLMNO"), again);
    EXPECT_EQ(Parse("ABCDEFGHIJKLMNO")->GetText(), "D2()");
    registry->Remove(again);
    delete again;
    EXPECT_EQ(registry->FindByName("ABCDEFGHIJKLMNO"), nullptr);
    EXPECT_TRUE(registry->NameAllowed("ABCDEFGHIJKLMNOPQ"));

    // EraseAll and Clear forget the names with the records.
    Distribution* kept = registry->CreateAndAdd("D1()", "kept", "");
    registry->EraseAll();
    EXPECT_EQ(registry->FindByName("kept"), nullptr);
    ASSERT_TRUE(registry->Add(kept, "kept", ""));
    EXPECT_EQ(registry->FindByName("kept"), kept);
    registry->Clear();
    EXPECT_EQ(registry->Create("kept"), nullptr);
    EXPECT_TRUE(registry->NameAllowed("kept"));
}

// Many laws naming earlier ones, as a large law file has them: each name
// finds its own law, and the order of listing is the order of reading.
TEST_F(DistrManagerTest, ManyLawsKeepTheirOrderAndNames)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back(i % 2 == 0 ? "L" + std::to_string(i) + "=Shift(D9()," + std::to_string(i) + ")"
                                   : "L" + std::to_string(i) + "=Left(L" + std::to_string(i - 1) + ",0.5)");
    lines.push_back("L0=D1()");
    EXPECT_EQ(registry->AddSettingsLines(lines, nullptr), 3001);
    std::vector<Distribution*> all;
    registry->GetAll(all);
    ASSERT_EQ(all.size(), 3001u);
    EXPECT_EQ(registry->SettingsLines()[2999].substr(0, 19), "L2999=Left(Shift(D9");
    EXPECT_EQ(registry->FindByName("L2998"), all[2998]);
    EXPECT_EQ(registry->FindByName("L0"), all[0]);
    EXPECT_EQ(registry->GetCurrent(), all[3000]);
}

}  // namespace

// The sample registry: names, the current sample, ownership, and the
// reading of sample texts, outside input included.

#include "samples/SScale.h"
#include "samples/SShift.h"
#include "samples/STrans.h"
#include "samples/SampleManager.h"
#include "tests/samples/SampleFormsTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace sampletest;

namespace {

// x = 3, -1, 4, 1, 5: mean 2.4, variance 5.8.
void WriteData() {
    WriteFile("a.dat", "A\n0 5\n3 -1 4 1 5\n");
    WriteFile("a(1).dat", "B\n0 2\n7 8\n");
}

Sample* Exact(std::vector<double> values) {
    return new Sample(HeaderOfType(SampleType::Exact), ExactRecords(values));
}

std::vector<double> Ordered(const Sample& s) {
    std::vector<double> values;
    for (int i = 0; i < s.Count(); ++i) values.push_back(s.OrderedXa(i));
    return values;
}

TEST(SampleManager, NamesCurrentAndOwnership) {
    LogConfig log;
    SampleManagerImpl registry;
    registry.SetLogConfig(&log);
    Sample* first = Exact({1});
    Sample* second = Exact({2});
    ASSERT_TRUE(registry.Add(first, "A", "note"));
    ASSERT_TRUE(registry.Add(second, "A", ""));
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.FindByName("A"), first);
    EXPECT_EQ(registry.Begin()->note, "note");
    EXPECT_EQ(first->GetLogConfig(), &log);
    EXPECT_EQ(registry.FindByName("a"), nullptr);

    Sample* third = Exact({3});
    registry.Add(third, "ABCDEFGHIJKLMNOPQRST", "");
    EXPECT_EQ(registry.FindByName("ABCDEFGHIJKLMNOPQRST"), nullptr);
    EXPECT_EQ(registry.FindByName("ABCDEFGHIJKLMNO"), third);

    // removing the current sample leaves it current and alive
    registry.SetCurrent(third);
    registry.Remove(third);
    EXPECT_EQ(registry.GetCurrent(), third);
    EXPECT_EQ(registry.Count(), 2);
    registry.Remove(third);  // no longer registered: nothing happens
    delete third;
    registry.SetCurrent(nullptr);

    // EraseAll leaves the samples alive, Clear destroys them (the sanitizer
    // build would report a leak or a double free otherwise)
    std::vector<Sample*> kept(2);
    std::transform(registry.Begin(), registry.End(), kept.begin(), [](const SampleRec& r) { return r.sample; });
    registry.EraseAll();
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(kept[1]->xa(0), 2);
    for (Sample* s : kept) registry.Add(s, "again", "");
    registry.Clear();
    EXPECT_EQ(registry.Count(), 0);

    // a sample that failed to load is refused with a log line and destroyed
    const std::size_t from = LogText().size();
    EXPECT_FALSE(registry.Add(new Sample("manager_absent.dat", true), "bad", ""));
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(LogCount("Выборка \"bad\" не загружена и не зарегистрирована", from), 1);
    EXPECT_EQ(&SampleManagerImpl::Instance(), &SampleManagerImpl::Instance());
}

// A window knows a listed sample by its record's number: a sample registered
// after the registry freed the old one, even at the old one's address, is
// not taken for it. Clear and EraseAll leave no current sample; EraseAll
// frees none, and a sample it set aside may be registered again.
TEST(SampleManager, RecordsAreKnownByNumbersNeverGivenTwice) {
    SampleManagerImpl registry;
    Sample* old = Exact({1, 2});
    ASSERT_TRUE(registry.Add(old, "old", ""));
    const SampleRef ref = registry.Ref(old);
    EXPECT_EQ(ref.sample, old);
    EXPECT_NE(ref.id, 0u);
    EXPECT_EQ(registry.Get(ref), old);
    registry.SetCurrent(old);
    registry.Clear();
    EXPECT_EQ(registry.GetCurrent(), nullptr);
    std::vector<Sample*> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(Exact({3}));
        ASSERT_TRUE(registry.Add(made.back(), "new", ""));
    }
    EXPECT_EQ(registry.Get(ref), nullptr);
    for (Sample* s : made) {
        EXPECT_EQ(registry.Get(registry.Ref(s)), s);
        EXPECT_NE(registry.Ref(s).id, ref.id);
    }
    EXPECT_EQ(registry.Ref(nullptr).id, 0u);
    EXPECT_EQ(registry.Get(SampleRef{}), nullptr);

    Sample* kept = made.front();
    const SampleRef keptRef = registry.Ref(kept);
    registry.SetCurrent(kept);
    registry.EraseAll();
    EXPECT_EQ(registry.GetCurrent(), nullptr);
    EXPECT_EQ(registry.Get(keptRef), nullptr);
    EXPECT_EQ(kept->xa(0), 3);
    // Registered again at the same address: the old reference still fails.
    ASSERT_TRUE(registry.Add(kept, "again", ""));
    EXPECT_TRUE(registry.Holds(keptRef.sample));
    EXPECT_EQ(registry.Get(keptRef), nullptr);
    EXPECT_EQ(registry.Get(registry.Ref(kept)), kept);
}

TEST(SampleManager, DerivedForms) {
    WriteData();
    SampleManagerImpl registry;
    Sample* nested = registry.CreateAndAdd("Shift(Scale(a.dat,2),1.5)", "nested", false, "");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(registry.FindByName("nested"), nested);
    EXPECT_DOUBLE_EQ(nested->Mean(), 2 * 2.4 + 1.5);
    EXPECT_DOUBLE_EQ(nested->Variance(), 4 * 5.8);
    EXPECT_EQ(Ordered(*nested), (std::vector<double>{-0.5, 3.5, 7.5, 9.5, 11.5}));
    auto* shift = dynamic_cast<SShift*>(nested);
    ASSERT_NE(shift, nullptr);
    EXPECT_NE(dynamic_cast<const SScale*>(&shift->Source()), nullptr);

    struct Case {
        const char* text;
        double value;
        int estimated;
    };
    const Case cases[] = {
        {"Shift(a.dat)", 0, 1},
        {"Shift(a.dat,2.5)", 2.5, 0},
        {"Shift(a.dat, -2.5e-1 )", -0.25, 0},
        {"Scale(a.dat,)", 1, 1},
        {"Scale(a.dat,3)", 3, 0},
        {"Scale(a.dat,-2)", 0.9, 0},  // a scale not above 0 becomes 0.9
    };
    for (const Case& c : cases) {
        std::unique_ptr<Sample> sample(registry.ParseSampleText(c.text, false));
        ASSERT_NE(sample, nullptr) << c.text;
        const auto* law = dynamic_cast<const WrapperWithParameter*>(sample.get());
        ASSERT_NE(law, nullptr) << c.text;
        EXPECT_EQ(law->Own(), c.value) << c.text;
        EXPECT_EQ(law->OwnEstimated(), c.estimated) << c.text;
    }
    std::unique_ptr<Sample> reflected(registry.ParseSampleText("Reflection(Reflection(a.dat))", false));
    ASSERT_NE(dynamic_cast<STrans*>(reflected.get()), nullptr);
    EXPECT_EQ(Ordered(*reflected), (std::vector<double>{-1, 1, 3, 4, 5}));

    // the file-name flag takes the whole text as the name
    EXPECT_EQ(registry.ParseSampleText("Shift", true), nullptr);
    std::unique_ptr<Sample> whole(registry.ParseSampleText("a(1).dat", true));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->xa(0), 7);
    // without it the text is split and the file "a" is looked for
    WriteFile("a", "C\n0 1\n9\n");
    std::unique_ptr<Sample> split(registry.ParseSampleText("a(1).dat", false));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->xa(0), 9);
}

TEST(SampleManager, TextsThatYieldNoSample) {
    WriteData();
    LogConfig log;
    SampleManagerImpl registry;
    registry.SetLogConfig(&log);
    std::string deep = "a.dat";
    for (int i = 0; i < kMaxSampleTextDepth + 1; ++i) deep = "Shift(" + deep + ",1)";
    const std::string bad[] = {
        "", "Reflection()", "Shift()", "Shift", "Scale(,2)", "absent.dat", "Shift(absent.dat,1)",
        "Shift(a.dat", "Shift(a.dat)x", "Shift(a.dat))", "Shift(a.dat,1,2)", "Shift(a.dat,1,)",
        "Scale(a.dat,1,2,3)", "Reflection(a.dat,2)", "Shift(a.dat,abc)", "Shift(a.dat,1.5x)",
        "Scale(a.dat,nan)", "Shift(a.dat,inf)", "Scale(a.dat,1e400)", "Shift(a.dat,0x10)", deep,
    };
    const std::size_t from = LogText().size();
    for (const std::string& text : bad) {
        EXPECT_EQ(registry.CreateAndAdd(text, "x", false, ""), nullptr) << text;
    }
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(LogCount("Выборка из файла \"absent.dat\" не загружена", from), 2);
    EXPECT_EQ(LogCount("Слишком глубокая вложенность", from), 1);
    EXPECT_EQ(LogCount("Неверное число в описании выборки", from), 6);
    // the deepest nesting allowed still reads
    std::string deepest = "a.dat";
    for (int i = 0; i < kMaxSampleTextDepth; ++i) deepest = "Shift(" + deepest + ",1)";
    std::unique_ptr<Sample> ok(registry.ParseSampleText(deepest, false));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->OrderedXa(0), kMaxSampleTextDepth - 1);

    // only regular files are read: a device would be read without end
    EXPECT_EQ(registry.ParseSampleText("/dev/zero", true), nullptr);
    EXPECT_EQ(registry.ParseSampleText("Shift(/dev/zero)", false), nullptr);
    EXPECT_EQ(registry.ParseSampleText(".", true), nullptr);

    // a very deep text is refused without descending into it
    std::string huge(200000, '(');
    huge = "Reflection" + huge + "a.dat" + std::string(200000, ')');
    EXPECT_EQ(registry.ParseSampleText(huge, false), nullptr);

    // random texts of the grammar's pieces: never a crash or a leak
    const char* pieces[] = {"Shift(", "Scale(", "Reflection(", "a.dat", ",", ")", "(", "2", "-1", "", " "};
    std::mt19937 generator(15);
    std::uniform_int_distribution<int> pick(0, 10), length(1, 12);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int k = length(generator); k > 0; --k) text += pieces[pick(generator)];
        delete registry.ParseSampleText(text, false);
    }
}

}  // namespace

namespace {

// Windows refill their lists when the number moved: a refused sample and a
// stranger's removal leave it, every change of the records moves it.
TEST(SampleManager, ChangeNumberMovesWithEveryChangeOfTheRecords) {
    SampleManagerImpl registry;
    unsigned long before = registry.ChangeNumber();
    EXPECT_FALSE(registry.Add(new Sample("manager_absent.dat", true), "bad", ""));
    std::unique_ptr<Sample> stranger(Exact({4}));
    registry.Remove(stranger.get());
    EXPECT_EQ(registry.ChangeNumber(), before);
    Sample* a = Exact({1});
    ASSERT_TRUE(registry.Add(a, "A", ""));
    EXPECT_GT(registry.ChangeNumber(), before);
    before = registry.ChangeNumber();
    registry.Remove(a);
    delete a;
    EXPECT_GT(registry.ChangeNumber(), before);
    registry.Add(Exact({2}), "B", "");
    before = registry.ChangeNumber();
    registry.Clear();
    EXPECT_GT(registry.ChangeNumber(), before);
}

}  // namespace

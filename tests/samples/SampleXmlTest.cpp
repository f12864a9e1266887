// The sample XML: the elements written, reading them back for every type,
// and malformed elements from peers.

#include "samples/Sample.h"
#include "tests/samples/SampleFormsTestUtil.h"

#include <gtest/gtest.h>

#include <random>

using namespace sampletest;

namespace {

// Stands for an unbounded side in the records and expected values below, so -inf here is the
// finite double -1e100 and not the IEEE infinity. It compares equal to itself, which lets
// EXPECT_EQ check open bounds directly.
constexpr double inf = 1e100;

// The "item" element of a sample list holding the sample's "value".
std::unique_ptr<TiXmlElement> ItemOf(const Sample& s) {
    // The item owns "value" once it is linked, so the raw pointer stays good only while the item
    // lives. A caller that writes *ItemOf(s) may use the element until the end of that full
    // expression and must copy out what it keeps.
    auto item = std::make_unique<TiXmlElement>("item");
    auto* value = static_cast<TiXmlElement*>(item->LinkEndChild(new TiXmlElement("value")));
    s.WriteXml(value);
    return item;
}

std::string Print(const TiXmlElement& e) {
    // Indent and line breaks are emptied so that the text comes out as one line that can be
    // compared with a literal. The returned string is a copy, made before the printer and its
    // buffer go away.
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    e.Accept(&printer);
    return printer.CStr();
}

// The texts of the children of "value" with the tag, in order.
std::vector<std::string> Texts(const TiXmlElement& item, const char* tag) {
    std::vector<std::string> texts;
    // The item must have a "value" child, since the result of the first lookup is dereferenced
    // unchecked. An element without text still adds an empty string, so the size of the result
    // equals the number of elements with the tag.
    for (const TiXmlElement* e = item.FirstChildElement("value")->FirstChildElement(tag); e != nullptr;
         e = e->NextSiblingElement(tag))
        texts.push_back(e->GetText() ? e->GetText() : "");
    return texts;
}

// Parses "<item><value>body</value></item>".
struct Parsed {
    // The elements belong to the document held here, so a Parsed object has to outlive every use
    // of the pointer that Item() returns.
    explicit Parsed(const std::string& body) { document.Parse(("<item><value>" + body + "</value></item>").c_str(), nullptr, TIXML_ENCODING_LEGACY); }
    const TiXmlElement* Item() const { return document.FirstChildElement("item"); }
    TiXmlDocument document;
};

TEST(SampleXml, WrittenElements) {
    // Two records go in, 1 with weight 2 and 3 with weight 1. This type writes one element per
    // unit of weight, so three observations come out and three records of weight 1 are read back:
    // the volume survives, the grouping into weights does not.
    Sample exact(HeaderOfType(SampleType::Exact, "E"), ExactRecords({1, 3}, {2, 1}));
    auto item = ItemOf(exact);
    EXPECT_EQ(Print(*item), "<item><value><title>E</title><type>0</type><volume_n>3</volume_n>"
                            "<observation>1</observation><observation>1</observation>"
                            "<observation>3</observation></value></item>");
    XmlSample back(item.get());
    ASSERT_EQ(back.result, 0);
    EXPECT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.xs(i), 1);

    // Three groups need only the two inner boundaries, 1 and 2, in the text. The outer bounds are
    // restored as -inf and inf on reading, which SameBounds checks group by group.
    const std::vector<Observation> groups{{0, -inf, 1, 5}, {1, 1, 2, 6}, {2, 2, inf, 7}};
    auto grouped = ItemOf(Sample(HeaderOfType(SampleType::Grouped, "G"), groups));
    EXPECT_EQ(Texts(*grouped, "volume_k"), std::vector<std::string>{"3"});
    EXPECT_EQ(Texts(*grouped, "n_i"), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(Texts(*grouped, "x_i"), (std::vector<std::string>{"1", "2"}));
    XmlSample groupedBack(grouped.get());
    ASSERT_EQ(groupedBack.result, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(groupedBack.xm(i), i);
        EXPECT_TRUE(Observation::SameBounds(groupedBack.xi(i), groups[i]));
    }

    // type 11: the boundary before widening goes out, the widened one is kept
    Parsed widened("<title>W</title><type>11</type><volume_k>2</volume_k><abs_err>0.5</abs_err>"
                   "<rel_err>0.1</rel_err><n_i>1</n_i><n_i>2</n_i><x_i>10</x_i>");
    // The widened boundary is 10 + 0.5 + 0.1 * 10 = 11.5. If 11.5 were written instead of 10, the
    // next reader would widen it again, to 11.5 + 0.5 + 1.15 = 13.15.
    XmlSample w(widened.Item());
    ASSERT_EQ(w.result, 0);
    EXPECT_EQ(w.xb(0), 11.5);
    EXPECT_EQ(w.xa(0), -inf);
    EXPECT_EQ(w.xb(1), inf);
    EXPECT_EQ(Texts(*ItemOf(w), "x_i"), std::vector<std::string>{"10"});

    // reals travel in full
    Sample third(HeaderOfType(SampleType::Exact, "3"), ExactRecords({1.0 / 3}));
    // Sixteen digits are enough to identify 1/3, while 0.1 + 0.2 needs seventeen: with sixteen it
    // would read back as 0.3, a different double. The pair therefore rules out one fixed number of
    // digits for both.
    EXPECT_EQ(Texts(*ItemOf(third), "observation"), std::vector<std::string>{"0.3333333333333333"});
    Sample tenth(HeaderOfType(SampleType::Exact, "3"), ExactRecords({0.1 + 0.2}));
    EXPECT_EQ(Texts(*ItemOf(tenth), "observation"), std::vector<std::string>{"0.30000000000000004"});
}

TEST(SampleXml, MissingObservationsAndDegenerateBodies) {
    Parsed missing("<title>M</title><type>0</type><volume_n>3</volume_n><observation>2e100</observation>"
                   "<observation>-5e100</observation><observation>4</observation>");
    // An observation above inf is dropped as missing, but -5e100 is kept although it lies below
    // -inf. The declared count of 3 still matches the elements present; Count and Volume fall to
    // 2, and the value 4 keeps its original zero-based place, 2, as its order.
    XmlSample s(missing.Item());
    ASSERT_EQ(s.result, 0);
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.xa(0), -5e100);
    EXPECT_EQ(s.xm(1), 2);
    EXPECT_EQ(s.Volume(), 2);

    // an empty title element and number elements without text read as empty and 0
    Parsed blank("<title /><type>0</type><volume_n>1</volume_n><observation></observation>");
    // Empty is not the same as absent or unreadable: the malformed cases expect result 3 when the
    // title element is missing or an observation reads "x1".
    XmlSample b(blank.Item());
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(b.Header().Title(), "");
    EXPECT_EQ(b.xa(0), 0);
}

TEST(SampleXml, EveryTypeReadsBackWhatWasWritten) {
    for (const TypeFixture& f : EveryTypeFixtures()) {
        const std::string what = "type " + std::to_string(f.type);
        Sample original(FixtureHeader(f), f.records);
        // through the printed text, as a peer receives it
        TiXmlDocument document;
        // The temporary item lives until the end of this statement, long enough for its text to be
        // printed and parsed into a separate document.
        document.Parse(Print(*ItemOf(original)).c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_FALSE(document.Error()) << what;
        XmlSample back(document.FirstChildElement("item"));
        ASSERT_EQ(back.result, 0) << what << "\n" << Print(*ItemOf(original));
        EXPECT_EQ(back.Header().Title(), "Выборка №1");
        EXPECT_EQ(back.Type(), f.type) << what;
        EXPECT_EQ(back.Volume(), original.Volume()) << what;
        EXPECT_EQ(back.Header().abs_err, f.absErr) << what;
        EXPECT_EQ(back.Header().rel_err, f.relErr) << what;
        // Stops the test before the loop indexes the fixture's records. It also limits the
        // fixtures: a record of weight 2 in a type that writes repeated observations would come
        // back as two records and fail here.
        ASSERT_EQ(back.Count(), original.Count()) << what;
        for (int i = 0; i < back.Count(); ++i) {
            EXPECT_EQ(back.xm(i), f.records[i].order) << what << " record " << i;
            EXPECT_EQ(back.xa(i), f.records[i].left) << what << " record " << i;
            EXPECT_EQ(back.xb(i), f.records[i].right) << what << " record " << i;
            EXPECT_EQ(back.xs(i), f.records[i].weight) << what << " record " << i;
        }
    }
}

// A sample without records writes its counts as 0 and reads back empty.
TEST(SampleXml, EmptySampleReadsBack) {
    // Not every type accepts an empty body: the malformed cases expect type 3 with a volume_k of 0
    // to give result 3.
    for (std::int32_t type : {SampleType::Exact, SampleType::Interval, SampleType::Segment,
                              SampleType::Cens_random_right}) {
        Sample empty(HeaderOfType(type, "E"), {});
        ASSERT_EQ(empty.Count(), 0);
        TiXmlDocument document;
        document.Parse(Print(*ItemOf(empty)).c_str(), nullptr, TIXML_ENCODING_LEGACY);
        XmlSample back(document.FirstChildElement("item"));
        ASSERT_EQ(back.result, 0) << type;
        EXPECT_TRUE(back.IsLoaded()) << type;
        EXPECT_EQ(back.Type(), type);
        EXPECT_EQ(back.Count(), 0) << type;
        EXPECT_EQ(back.Volume(), 0) << type;
        // Comparing the whole text also covers the elements that have no check of their own here,
        // the written counts among them.
        EXPECT_EQ(Print(*ItemOf(back)), Print(*ItemOf(empty))) << type;
        // As a law it has no mass anywhere.
        EXPECT_EQ(back.Cdf(0.5), 0) << type;
    }
}

TEST(SampleXml, MalformedElementsFailCleanly) {
    struct Case {
        const char* body;
        int result;
    };
    // Result 2 is expected when the type element is present but its text is no known type, as with
    // 13, -1 or "zero". A missing type gives 3, like the other missing elements, bad counts and
    // bad values. The two huge counts come with a single observation, one of them too large for 32
    // bits, and must be refused rather than believed.
    const Case cases[] = {
        {"<title>T</title><type>13</type><volume_n>1</volume_n><observation>1</observation>", 2},
        {"<title>T</title><type>-1</type><volume_n>1</volume_n><observation>1</observation>", 2},
        {"<title>T</title><type>zero</type><volume_n>1</volume_n><observation>1</observation>", 2},
        {"<type>0</type><volume_n>1</volume_n><observation>1</observation>", 3},
        {"<title>T</title><volume_n>1</volume_n><observation>1</observation>", 3},
        {"<title>T</title><type>0</type><observation>1</observation>", 3},
        {"<title>T</title><type>0</type><volume_n>-1</volume_n>", 3},
        {"<title>T</title><type>0</type><volume_n>2000000000</volume_n><observation>1</observation>", 3},
        {"<title>T</title><type>0</type><volume_n>99999999999</volume_n><observation>1</observation>", 3},
        {"<title>T</title><type>0</type><volume_n>2</volume_n><observation>1</observation>"
         "<observation>x1</observation>", 3},
        {"<title>T</title><type>0</type><volume_n>1</volume_n><observation>nan</observation>", 3},
        {"<title>T</title><type>1</type><volume_k>1</volume_k><abs_err>-1</abs_err><rel_err>0</rel_err>"
         "<observation>1</observation>", 3},
        {"<title>T</title><type>1</type><volume_k>1</volume_k><rel_err>0</rel_err><observation>1</observation>", 3},
        {"<title>T</title><type>3</type><volume_k>2</volume_k><n_i>1</n_i><n_i>2</n_i>", 3},
        {"<title>T</title><type>3</type><volume_k>2</volume_k><n_i>-1</n_i><n_i>2</n_i><x_i>0</x_i>", 3},
        {"<title>T</title><type>3</type><volume_k>0</volume_k>", 3},
        {"<title>T</title><type>4</type><volume_n>1</volume_n><n_i>1</n_i><observation>1</observation>", 3},
        {"<title>T</title><type>10</type><volume_k>1</volume_k><observation><a_i>3</a_i><b_i>2</b_i></observation>", 3},
        {"<title>T</title><type>10</type><volume_k>1</volume_k><observation><a_i>3</a_i></observation>", 3},
        {"<title>T</title><type>12</type><volume_k>2</volume_k><volume_n>0</volume_n><x_i>1</x_i>", 3},
    };
    for (const Case& c : cases) {
        Parsed parsed(c.body);
        XmlSample s(parsed.Item());
        EXPECT_EQ(s.result, c.result) << c.body;
        // A nonzero result has to go together with a sample that reports itself as not loaded.
        EXPECT_FALSE(s.IsLoaded());
    }
    // A null item is valid input with a defined result. The damaged-text test relies on this,
    // because FirstChildElement returns null when the damage has destroyed the "item" tag.
    XmlSample none(nullptr);
    EXPECT_EQ(none.result, 3);
    TiXmlElement empty("item");
    XmlSample noValue(&empty);
    EXPECT_EQ(noValue.result, 3);
}

// Written samples with random damage to their text: parsed or not, a sample
// read never crashes and holds no more records than the text has elements.
TEST(SampleXml, DamagedTextNeverCrashes) {
    std::vector<std::string> valid;
    for (const TypeFixture& f : EveryTypeFixtures()) valid.push_back(Print(*ItemOf(Sample(FixtureHeader(f), f.records))));
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing round
    // comes up again on the next run. Adding or reordering draws changes all the damage that
    // follows.
    std::mt19937 random(16122026);
    // Digits, signs and the point mostly alter values and counts, while the angle brackets, slash,
    // space and letters can break or rename tags.
    const std::string alphabet = "0123456789-.e<>/ abix_nvolume";
    for (int round = 0; round < 600; ++round) {
        // Each round damages a fresh copy, so edits do not build up from one round to the next.
        std::string text = valid[random() % valid.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        // An erase can remove the last of the text. The loop then has to stop, since the draw of a
        // position takes a remainder by text.size().
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            // The length drawn is 1 to 12 and may run past the end; std::string::erase cuts it off
            // there.
            case 0: text.erase(at, 1 + random() % 12); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text[at] = alphabet[random() % alphabet.size()]; break;
            }
        }
        TiXmlDocument document;
        // The parse error is deliberately not asserted: the reader gets whatever tree is left, or
        // null.
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        XmlSample s(document.FirstChildElement("item"));
        ASSERT_GE(s.result, 0);
        ASSERT_LE(s.result, 4);
        if (s.result == 0) {
            // Each record needs at least one element, hence at least one character, so the text
            // length is a loose ceiling. It catches a record count taken from a damaged number
            // instead of from the elements found.
            EXPECT_LE(static_cast<std::size_t>(s.Count()), text.size());
        }
    }
}

}  // namespace

// The set's element tree and one-line text: exact printed forms, bit-exact
// round trips, refusal of bad outside text, the result list of sets and the
// typed accessors.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "core/Exceptions.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ParametersSetList.h"
#include "params/ScalarParameters.h"

namespace {

// Compares the stored bytes, so -0.0 and 0.0 count as different although == calls them equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads into a fresh set and returns what that set prints. A refused text leaves the set empty and
// prints just like a valid empty one, so only ok can tell the two apart.
std::string Read(const std::string& text, bool* ok = nullptr) {
    ParametersSet set;
    const bool read = set.ReadText(text) != nullptr;
    if (ok) *ok = read;
    return set.ToText();
}

}  // namespace

TEST(ParametersSetText, ExactPrintedForms) {
    ParametersSet empty;
    EXPECT_EQ(empty.ToText(), "<parameters />");
    // The length confirms that nothing, such as a line end, follows the closing bracket.
    EXPECT_EQ(empty.ToText().size(), 14u);

    ParametersSet seed;
    seed.Set(new ParameterInt("RNGSeed", 1));
    EXPECT_EQ(seed.ToText(),
              "<parameters><parameter><name>RNGSeed</name><value type=\"0\">1</value></parameter></parameters>");

    // Ascending signed NameHash: "CriteriaList" wraps negative.
    ParametersSet ordered;
    // The names are stored in descending hash order, 1838407719, 114600, -176385859, so text in
    // insertion order would fail the comparisons below.
    ordered.Set(new ParameterInt("SamplesList", 3));
    ordered.Set(new ParameterInt("tau", 2));
    ordered.Set(new ParameterInt("CriteriaList", 1));
    const std::string text = ordered.ToText();
    const auto criteria = text.find("CriteriaList"), tau = text.find("tau"), samples = text.find("SamplesList");
    EXPECT_LT(criteria, tau);
    EXPECT_LT(tau, samples);
}

TEST(ParametersSetText, TextValuesCondenseBlanksAndKeepLineBreaks) {
    // Each row holds the stored value, its printed form and what is read back. Printing keeps
    // blanks as they are and the loss happens on reading; a line feed is written as an entity,
    // which keeps the text on one line and the break intact.
    struct Case {
        std::string value, printed, read;
    } cases[] = {
        {"a  b", "a  b", "a b"},
        {"  a ", "  a ", "a"},
        {"   ", "   ", ""},
        {"a\nb", "a&#x0A;b", "a\nb"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;", "<&>\"'"},
    };
    for (const Case& c : cases) {
        ParametersSet set;
        set.Set(new ParameterString("FinishedEvent", c.value));
        const std::string text = set.ToText();
        // The brackets on both sides make the match cover the whole value, so a dropped blank at
        // either end is noticed.
        EXPECT_NE(text.find(">" + c.printed + "<"), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos);
        ParametersSet back;
        ASSERT_NE(back.ReadText(text), nullptr) << text;
        EXPECT_EQ(back.Get("FinishedEvent")->GetString(), c.read);
    }
}

// Spaces the parser does not condense: one made by an entity, one left
// beside a bare '&' it drops. What is read once reads back the same.
TEST(ParametersSetText, OutsideTextReadOnceReadsBackTheSame) {
    const std::string head = "<parameters><parameter><name>FinishedEvent</name><value type=\"4\">";
    const std::string tail = "</value></parameter></parameters>";
    struct Case {
        std::string body, read;
    } cases[] = {
        {"    &             >", ">"},
        {"&#32;a&#32; &#32;b&#32;", "a b"},
        {"a&#9; b", "a\t b"},
    };
    for (const Case& c : cases) {
        ParametersSet once;
        ASSERT_NE(once.ReadText(head + c.body + tail), nullptr) << c.body;
        // In the second row the entity blanks at the ends vanish and the run in the middle shrinks
        // to one, giving a b. In the third row the tab made by an entity stays, next to its blank.
        EXPECT_EQ(once.Get("FinishedEvent")->GetString(), c.read) << c.body;
        const std::string text = once.ToText();
        // Printing, reading and printing again must give the same text. A refusal would fail here
        // too, since Read would then return the empty form.
        EXPECT_EQ(Read(text), text) << c.body;
    }
}

TEST(ParametersSetText, EveryParamsKindRoundTripsBitExact) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    // A third of the smallest normal double is subnormal, and with tiny and -0.0 it covers values
    // that careless number formatting would round to zero or strip of their sign.
    const std::vector<double> reals = {1e100, -1e100, tiny, -2.2250738585072014e-308 / 3, 0.1, -0.0};
    ParametersSet set;
    set.Set(new ParameterInt("RNGSeed", std::numeric_limits<int>::min()));
    set.Set(new ParameterVectorInt("sampleVolumeList", new std::vector<int>{0, -7, 2147483647}));
    set.Set(new ParameterDouble("xi1", tiny));
    set.Set(new ParameterVectorDouble("MeanList", new std::vector<double>(reals)));
    set.Set(new ParameterString("method", "Метод оценивания"));
    set.Set(new ParameterVectorString("NetIpList", new std::vector<std::string>{"Сеть", "", "a&b"}));
    set.Set(new ParameterStatisticOptions("StatisticOptions", new StatOpt()));
    set.Set(new ParameterVectorObservation(
        "CriteriaStatisticsList", new std::vector<Observation>{{1, -1e100, tiny, 3}, {-2, 0.1, 0.1, 1}}));
    set.Set(new ParameterGroupingSettings("GroupingSettings", new GroupingSettings(2, 5, -1e100, 1e100)));
    set.Set(new ParameterString("Имя", "Текст"));

    const std::string text = set.ToText();
    ParametersSet back;
    ASSERT_NE(back.ReadText(text), nullptr);
    EXPECT_EQ(back.Size(), set.Size());
    // Equal text already covers every value at once; the checks that follow read single values
    // through their getters, so an error common to both prints cannot hide.
    EXPECT_EQ(back.ToText(), text);
    // The loop has no step expression because Next returns the current parameter and moves the
    // cursor on. The lookups go to the other set, so they do not disturb this walk.
    for (set.First(); !set.AtEnd();) {
        Parameter* p = set.Next();
        ASSERT_NE(back.Get(p->GetName()), nullptr) << p->GetName();
        EXPECT_EQ(back.Get(p->GetName())->type, p->type);
        EXPECT_EQ(back.Get(p->GetName())->GetName(), p->GetName());
    }
    EXPECT_EQ(back.Get("RNGSeed")->GetInt(), std::numeric_limits<int>::min());
    EXPECT_TRUE(SameBits(back.Get("xi1")->GetDouble(), tiny));
    const auto& readReals = *back.Get("MeanList")->GetVectorDouble();
    ASSERT_EQ(readReals.size(), reals.size());
    for (std::size_t i = 0; i < reals.size(); ++i) EXPECT_TRUE(SameBits(readReals[i], reals[i])) << i;
    EXPECT_EQ(back.Get("method")->GetString(), "Метод оценивания");
    EXPECT_EQ(*back.Get("NetIpList")->GetVectorString(), (std::vector<std::string>{"Сеть", "", "a&b"}));
    EXPECT_TRUE(SameBits((*back.Get("CriteriaStatisticsList")->GetObservations())[0].right, tiny));
    EXPECT_EQ(back.Get("Имя")->GetString(), "Текст");
}

TEST(ParametersSetText, ReadingRules) {
    // Indented text, another root tag, a duplicate (the first wins) and
    // foreign children read like the one-line form.
    const std::string indented =
        "  <root a=\"1\">\n  <parameter>\n    <name>RNGSeed</name>\n    <value type=\"0\">5</value>\n"
        "  </parameter>\n  <other/>\n  <parameter><name>RNGSeed</name><value type=\"0\">6</value></parameter>\n"
        "</root>\n";
    ParametersSet set;
    ASSERT_NE(set.ReadText(indented), nullptr);
    // The foreign child adds nothing and the second RNGSeed is dropped, so one parameter remains.
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Get("RNGSeed")->GetInt(), 5);

    // A name already present keeps its value.
    ASSERT_NE(set.ReadText("<parameters><parameter><name>RNGSeed</name><value type=\"0\">9</value></parameter>"
                           "<parameter><name>tau</name><value type=\"0\">2</value></parameter></parameters>"),
              nullptr);
    EXPECT_EQ(set.Get("RNGSeed")->GetInt(), 5);
    EXPECT_EQ(set.Get("tau")->GetInt(), 2);
}

// Every text here is refused whole: null, and the set exactly as it was.
TEST(ParametersSetText, MalformedTextIsRefusedWhole) {
    ParametersSet valid;
    valid.Set(new ParameterInt("RNGSeed", 1));
    valid.Set(new ParameterVectorDouble("MeanList", new std::vector<double>{1.5, 2.5}));
    valid.Set(new ParameterString("method", "M_OLS"));
    // This valid text is the raw material below: it gets something put before or after it, it is
    // cut short, and its elements are counted.
    const std::string good = valid.ToText();

    // The text with a zero byte needs its length given, 12 + 1 + 13 = 26, or the string would end
    // at that byte. Type 13 is refused because the list of sets has no XML form.
    std::vector<std::string> bad = {
        "",
        "   ",
        "text",
        "<?xml version=\"1.0\"?>" + good,
        "<!-- c -->" + good,
        good + "<parameters />",
        good + "trailing",
        "<parameters><parameter><name>a</name><value type=\"0\">1</value></parameter></parametersX>",
        "<parameters><parameter><name>a</name><value type=\"13\" /></parameter></parameters>",
        "<parameters><parameter><name>a</name><value type=\"99\" /></parameter></parameters>",
        "<parameters><parameter><name>a</name><value>1</value></parameter></parameters>",
        "<parameters><parameter><value type=\"0\">1</value></parameter></parameters>",
        "<parameters><parameter><name>a</name><value type=\"3\"><item><index>0</index></item></value>"
        "</parameter></parameters>",
        std::string("<parameters>\0</parameters>", 26),
        // A good parameter ahead of a bad one is not kept.
        "<parameters><parameter><name>b</name><value type=\"0\">1</value></parameter>"
        "<parameter><name>c</name><value type=\"42\">1</value></parameter></parameters>",
    };
    // Every cut of a good text.
    for (std::size_t cut = 1; cut < good.size(); ++cut) bad.push_back(good.substr(0, cut));
    // Over-nested, also with levels hidden behind quoted "/>".
    std::string deep, deepQuoted;
    for (int i = 0; i < ParametersSet::kMaxTextDepth + 1; ++i) {
        deep += "<a>";
        // A scan that ignored quotes would take the closing mark inside the attribute for the end
        // of an empty element and never see the depth grow.
        deepQuoted += "<a x=\"/>\">";
    }
    for (int i = 0; i < ParametersSet::kMaxTextDepth + 1; ++i) {
        deep += "</a>";
        deepQuoted += "</a>";
    }
    bad.push_back("<parameters>" + deep + "</parameters>");
    bad.push_back(deepQuoted);
    // A long run of opening brackets without a single name has to come back as null, not as a deep
    // descent.
    std::string nested(100000, '<');
    bad.push_back(nested);
    // Longer than the limit, though well formed.
    std::string longText = "<parameters>";
    // The blanks alone use up the whole limit, so the two tags put the text 25 characters over it.
    longText.append(ParametersSet::kMaxTextLength, ' ');
    longText += "</parameters>";
    bad.push_back(longText);
    // More elements than the limit, empty ones and ones hidden in no quote.
    std::string many = "<parameters>", manyQuoted = "<parameters>";
    // The loop bound is inclusive, so the inner elements alone exceed the limit by one. They are
    // siblings, which keeps the nesting shallow and leaves the count as the thing under test.
    for (std::size_t i = 0; i <= ParametersSet::kMaxTextElements; ++i) {
        many += "<a/>";
        manyQuoted += "<a x='>'/>";
    }
    bad.push_back(many + "</parameters>");
    bad.push_back(manyQuoted + "</parameters>");

    for (const std::string& text : bad) {
        ParametersSet set;
        set.Set(new ParameterInt("RNGSeed", 7));
        // Some texts are huge, so a failure message shows only the first 200 characters.
        EXPECT_EQ(set.ReadText(text), nullptr) << text.substr(0, 200);
        // A size of 1 proves that no good parameter standing before the fault, such as b in the
        // last literal text, was left behind in the set.
        EXPECT_EQ(set.Size(), 1u) << text.substr(0, 200);
        EXPECT_EQ(set.Get("RNGSeed")->GetInt(), 7);
    }

    // Nesting up to the limit is fine.
    std::string ok = "<parameters>";
    // Starting at 1 opens one level less than the limit, and the outer element makes up the
    // difference, so the nesting reaches kMaxTextDepth exactly.
    for (int i = 1; i < ParametersSet::kMaxTextDepth; ++i) ok += "<a>";
    for (int i = 1; i < ParametersSet::kMaxTextDepth; ++i) ok += "</a>";
    ok += "</parameters>";
    bool read = false;
    EXPECT_EQ(Read(ok, &read), "<parameters />");
    EXPECT_TRUE(read);

    // The element bound counts every element, the outer one too.
    std::size_t elements = 0;
    // Counts opening brackets that do not start an end tag, which works because the values here
    // contain no bracket. The result is 16: 1 for the root, 3 each for RNGSeed and method, and 9
    // for MeanList with its two items.
    for (std::size_t i = 0; i + 1 < good.size(); ++i) elements += good[i] == '<' && good[i + 1] != '/';
    ParametersSet counted;
    // The second argument replaces the element limit and is inclusive: 16 elements pass with a
    // bound of 16 and are refused with 15.
    EXPECT_NE(counted.ReadText(good, elements), nullptr) << elements;
    ParametersSet refused;
    EXPECT_EQ(refused.ReadText(good, elements - 1), nullptr);
    EXPECT_EQ(refused.Size(), 0u);
}

TEST(ParametersSetText, ReadXmlIsAllOrNothingAndThrows) {
    TiXmlDocument doc;
    // The legacy encoding keeps TinyXML from treating the bytes as UTF-8. The first parameter is
    // complete and the second has no value, so a reader that stored as it went would leave b
    // behind.
    doc.Parse("<parameters><parameter><name>b</name><value type=\"0\">1</value></parameter>"
              "<parameter><name>c</name></parameter></parameters>",
              nullptr, TIXML_ENCODING_LEGACY);
    ParametersSet set;
    // Where ReadText reports a bad text by returning null, ReadXml throws, but both leave the set
    // as it was.
    EXPECT_THROW(set.ReadXml(doc.RootElement()), IllegalOperationException);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(ParametersSetList, ClonesShareOrCopyAndHaveNoXml) {
    auto makeSet = [](int seed) {
        auto* s = new ParametersSet();
        s->Set(new ParameterInt("RNGSeed", seed));
        return s;
    };
    auto source = std::make_unique<ParametersSetList>(
        "ParametersSetList", new std::vector<ParametersSet*>{makeSet(1), nullptr, makeSet(2)});
    EXPECT_EQ(source->type, 13);

    std::unique_ptr<Parameter> deep(source->Clone());
    // A deep clone drops null entries, so the three slots of the source become two and the set
    // with seed 2 moves from index 2 to index 1.
    ASSERT_EQ(deep->GetParametersSets()->size(), 2u);
    (*deep->GetParametersSets())[0]->Get("RNGSeed")->SetInt(10);
    EXPECT_EQ((*source->GetParametersSets())[0]->Get("RNGSeed")->GetInt(), 1);
    EXPECT_EQ((*deep->GetParametersSets())[1]->Get("RNGSeed")->GetInt(), 2);

    // Shared: the same vector, freed once whichever holder goes last (the
    // sanitizer build catches a second free or a leak).
    source->SetDeepClone(0);
    std::unique_ptr<Parameter> shallow(source->Clone());
    EXPECT_EQ(shallow->GetParametersSets(), source->GetParametersSets());
    EXPECT_EQ(shallow->GetDeepClone(), 1);
    source.reset();
    // The source is already gone, so this read works only if the clone keeps the shared vector
    // alive. The null entry is still there, which is why the second set sits at index 2.
    EXPECT_EQ((*shallow->GetParametersSets())[2]->Get("RNGSeed")->GetInt(), 2);
    shallow.reset();

    ParametersSet set;
    set.Set(new ParameterInt("RNGSeed", 1));
    // The set takes over the clone, and with it one parameter that cannot be written. Printing the
    // set must then throw and not leave that parameter out silently.
    set.Set(deep.release());
    EXPECT_THROW(set.ToText(), IllegalOperationException);
    // The delete frees the element if the call should return one, so a failing test does not also
    // leak.
    EXPECT_THROW(delete set.ToXml(), IllegalOperationException);
    EXPECT_THROW(set.Get("ParametersSetList")->WriteXml(), IllegalOperationException);

    // Reset forgets without freeing.
    auto* kept = makeSet(3);
    std::vector<ParametersSet*> sets{kept};
    {
        ParametersSetList list("x", new std::vector<ParametersSet*>(sets));
        // The pointer has to be fetched before Reset, which sets the list's own pointer to null
        // without freeing the vector. Deleting the vector afterwards frees only the pointers in
        // it, and kept stays valid until its own delete.
        std::vector<ParametersSet*>* vector = list.GetParametersSets();
        list.Reset();
        EXPECT_EQ(list.GetParametersSets(), nullptr);
        delete vector;
    }
    EXPECT_EQ(kept->Get("RNGSeed")->GetInt(), 3);
    delete kept;
}

TEST(ParametersSetAccess, IntsDoublesAndOptions) {
    ParametersSet set;
    // An absent name gives the caller's default, index 0 or null, depending on the accessor.
    // GetDoubleAt has no such neutral answer and throws.
    EXPECT_EQ(ParametersSet::GetInt(set, "ElementsPerThread", 10), 10);
    EXPECT_EQ(set.GetSampleToTestIndex(), 0);
    EXPECT_EQ(set.GetSampleToTest("SamplesList"), nullptr);
    EXPECT_EQ(set.GetDistributionAt("DistributionsList", 0), nullptr);
    EXPECT_EQ(set.GetStatisticOptions("StatisticOptions"), nullptr);
    EXPECT_EQ(set.GetGroupingSettings("GroupingSettings"), nullptr);
    EXPECT_THROW(set.GetDoubleAt("MeanList", 0), IllegalOperationException);

    set.Set(new ParameterDouble("ElementsPerThread", 1.0));
    // The default applies only to an absent name. A parameter that is present with the wrong type
    // throws, even though 1.0 would convert to an int.
    EXPECT_THROW(ParametersSet::GetInt(set, "ElementsPerThread", 10), IllegalOperationException);
    set.Set(new ParameterInt("SampleToTestIndex", 2));
    EXPECT_EQ(set.GetSampleToTestIndex(), 2);

    set.Set(new ParameterVectorDouble("MeanList", new std::vector<double>{1.5, -2.5}));
    EXPECT_EQ(set.GetDoubleAt("MeanList", 1), -2.5);
    // The vector has two elements, so 0 and 1 are the valid indexes. Both the first index past the
    // end and a negative one throw.
    EXPECT_THROW(set.GetDoubleAt("MeanList", 2), IllegalOperationException);
    EXPECT_THROW(set.GetDoubleAt("MeanList", -1), IllegalOperationException);

    auto* options = new StatOpt();
    set.Set(new ParameterStatisticOptions("StatisticOptions", options));
    // The accessor returns the very object the parameter holds, not a copy, so changes made
    // through it reach the set.
    EXPECT_EQ(set.GetStatisticOptions("StatisticOptions"), options);
    EXPECT_THROW(set.GetGroupingSettings("StatisticOptions"), IllegalOperationException);

    EXPECT_TRUE(set.AddObservations("CriteriaStatisticsList", new std::vector<Observation>{{0, 1, 1, 1}}));
    // A taken name is refused: the empty vector does not replace the first one, which keeps its
    // single record.
    EXPECT_FALSE(set.AddObservations("CriteriaStatisticsList", new std::vector<Observation>{}));
    EXPECT_EQ(set.Get("CriteriaStatisticsList")->GetObservations()->size(), 1u);
}

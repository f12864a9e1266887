/*
 * Checks that parameters survive the trip to a TinyXML element and back, and that bad elements are
 * refused. Most tests build a parameter, pass it through RoundTrip, which gives back the reread
 * parameter and on request the printed line, then compare value, type code and exact text. Others
 * hand-write XML and feed it to CreateParameterFromXml or ReadXml to pin the reading rules: child
 * order, lenient numbers, missing parts. Parameters take over the vectors given to them with new,
 * and the reread ones are tested for null before use.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ParamsTestUtil.h"
#include "core/Exceptions.h"
#include "core/TextUtils.h"
#include "params/ScalarParameters.h"

using params_test::ParseElement;
using params_test::PrintOneLine;
using params_test::RoundTrip;

namespace {

// In C++20 a u8 literal is made of char8_t and does not convert to std::string, hence the cast.
// The bytes are copied unchanged up to the first zero byte.
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(ParameterXml, IntegerEnvelopePrintsOnOneLine) {
    ParameterInt p("SampleNumber", 1000);
    std::string printed;
    auto back = RoundTrip(p, &printed);
    EXPECT_EQ(printed, "<parameter><name>SampleNumber</name><value type=\"0\">1000</value></parameter>");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, 0);
    EXPECT_EQ(back->GetName(), "SampleNumber");
    EXPECT_EQ(back->GetInt(), 1000);
}

TEST(ParameterXml, RenamedParameterWritesItsNewName) {
    ParameterDouble p("a", 1.5);
    p.SetName("x");
    // WriteXml hands over a new element that the caller must free, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<TiXmlElement> e(p.WriteXml());
    EXPECT_EQ(PrintOneLine(*e), "<parameter><name>x</name><value type=\"2\">1.5</value></parameter>");
}

TEST(ParameterXml, IntegersRoundTrip) {
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int: its
    // negation would have a wider type, and the braced list needs one common type.
    for (int v : {0, -7, 1, 2147483647, -2147483647 - 1}) {
        ParameterInt p("i", v);
        std::string printed;
        auto back = RoundTrip(p, &printed);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetInt(), v) << printed;
    }
    ParameterInt minus("i", -7);
    std::string printed;
    RoundTrip(minus, &printed);
    // The angle brackets tie the match to the whole content of the value, so extra digits or
    // blanks around -7 would fail.
    EXPECT_NE(printed.find(">-7<"), std::string::npos);
}

// Expected texts: the fewest digits that read back exactly (1/3 needs all 16,
// 0.1 + 0.2 needs 17) in %.16g's notation. They are Python's repr of each
// value with a trailing ".0" dropped, which uses that very rule.
TEST(ParameterXml, RealsReadBackBitForBit) {
    // These are the hard cases for decimal text: the ends of the range, the smallest subnormal
    // 5e-324, the signed zero, a value one step above 1 and both infinities.
    std::vector<double> values = {1e100,
                                  -1e100,
                                  5e-324,
                                  -5e-324,
                                  2.2250738585072009e-308,  // largest subnormal
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  -0.0,
                                  1.0 / 3.0,
                                  std::nextafter(1.0, 2.0),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Random bit patterns cover every exponent, subnormals included.
    std::mt19937_64 rng(20261216);
    // Magnitudes around the switch between plain and exponent notation.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // This gives 26 powers of ten with 40 values each, 1040 in all. With %.16g, exponent form
    // starts below 1e-4 and from 1e16 up, so the range from about 1e-7 to 1e19 crosses both
    // switches.
    for (int k = -7; k <= 18; ++k) {
        for (int i = 0; i < 40; ++i) values.push_back(mantissa(rng) * std::pow(10.0, k));
    }
    // Infinities are already in the list and NaN has its own test, so patterns that are not finite
    // are drawn again until 4000 values are present.
    while (values.size() < 4000) {
        double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) values.push_back(d);
    }
    for (double v : values) {
        ParameterDouble p("d", v);
        auto back = RoundTrip(p);
        ASSERT_TRUE(back);
        // Bits are compared because -0.0 == 0.0 holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back->GetDouble()), std::bit_cast<std::uint64_t>(v))
            << ToExactString(v);
    }
    // The parameter takes over the vector it gets, so it is given a copy and values stays
    // available for the comparison below.
    ParameterVectorDouble vector("MeanList", new std::vector<double>(values));
    auto back = RoundTrip(vector);
    ASSERT_TRUE(back);
    // The sizes must match before the loop indexes both vectors, so a mismatch has to stop the
    // test here.
    ASSERT_EQ(back->GetVectorDouble()->size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>((*back->GetVectorDouble())[i]),
                  std::bit_cast<std::uint64_t>(values[i]));
    }
}

TEST(ParameterXml, NanTravelsAsNan) {
    ParameterDouble p("d", std::numeric_limits<double>::quiet_NaN());
    auto back = RoundTrip(p);
    ASSERT_TRUE(back);
    // NaN is unequal even to itself, so isnan is used where EXPECT_EQ would fail on a correct
    // result.
    EXPECT_TRUE(std::isnan(back->GetDouble()));
}

TEST(ParameterXml, RealVectorForm) {
    ParameterVectorDouble p("MeanList", new std::vector<double>{0.5, 2});
    std::string printed;
    auto back = RoundTrip(p, &printed);
    // Each item carries its zero-based index next to its value, and the whole number 2 prints
    // without a decimal part.
    EXPECT_EQ(printed,
              "<parameter><name>MeanList</name><value type=\"3\">"
              "<item><index>0</index><value>0.5</value></item>"
              "<item><index>1</index><value>2</value></item></value></parameter>");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->GetVectorDouble(), (std::vector<double>{0.5, 2}));
}

TEST(ParameterXml, EmptyVectorsReadBackEmptyNotNull) {
    ParameterVectorDouble d("d", new std::vector<double>());
    std::string printed;
    auto back = RoundTrip(d, &printed);
    // An empty vector still writes its value element with the type code, closed in place. That is
    // enough for the reader to build an empty vector.
    EXPECT_EQ(printed, "<parameter><name>d</name><value type=\"3\" /></parameter>");
    ASSERT_TRUE(back);
    ASSERT_NE(back->GetVectorDouble(), nullptr);
    EXPECT_TRUE(back->GetVectorDouble()->empty());

    ParameterVectorObservation o("o", new std::vector<Observation>());
    auto ob = RoundTrip(o);
    ASSERT_TRUE(ob);
    ASSERT_NE(ob->GetObservations(), nullptr);
    EXPECT_TRUE(ob->GetObservations()->empty());
}

TEST(ParameterXml, IntegerAndStringVectorsRoundTrip) {
    ParameterVectorInt vi("sampleVolumeList", new std::vector<int>{20, -3, 2147483647, 0});
    auto bi = RoundTrip(vi);
    ASSERT_TRUE(bi);
    EXPECT_EQ(bi->type, 1);
    EXPECT_EQ(*bi->GetVectorInt(), (std::vector<int>{20, -3, 2147483647, 0}));

    // Cyrillic (CP1251 bytes, passed through unchanged), a line feed, markup
    // characters and an empty text.
    const std::vector<std::string> texts = {"Выборка №1", "две\nстроки", "a<b & c>\"d'", "", "Ёё яЯ"};
    ParameterVectorString vs("NetIpList", new std::vector<std::string>(texts));
    std::string printed;
    auto bs = RoundTrip(vs, &printed);
    ASSERT_TRUE(bs);
    // One text holds a line feed, so this shows that it is written in an escaped form and the
    // output stays on one line.
    EXPECT_EQ(printed.find('\n'), std::string::npos);
    EXPECT_EQ(*bs->GetVectorString(), texts);
}

TEST(ParameterXml, StringsRoundTripWithCyrillicLineFeedsAndMarkup) {
    struct Case {
        std::string value;
        std::string expected;
    };
    // Only the last two rows expect a change. The row with ready-made entities must come back as
    // typed and not as A&, so the writer has to escape the ampersand itself.
    const Case cases[] = {
        {"Список выборок", "Список выборок"},
        {"FinishedTaskSim", "FinishedTaskSim"},
        {"", ""},
        {"first\nsecond\tthird\x01", "first\nsecond\tthird\x01"},
        {"x < y && y > z \"q\" 'a'", "x < y && y > z \"q\" 'a'"},
        {"&#x41;&amp;", "&#x41;&amp;"},
        // White space condensing of the parser: inner runs become one blank,
        // the ends are dropped, and blanks alone read as empty.
        {"  a   b ", "a b"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        ParameterString p("FinishedEvent", c.value);
        std::string printed;
        auto back = RoundTrip(p, &printed);
        ASSERT_TRUE(back) << printed;
        EXPECT_EQ(back->type, 4);
        EXPECT_EQ(back->GetString(), c.expected) << printed;
        EXPECT_EQ(printed.find('\n'), std::string::npos);
    }
    // The bytes are CP1251, not UTF-8.
    ParameterString p("s", "Выборка");
    std::string printed;
    RoundTrip(p, &printed);
    // CP1251 takes one byte for each of the seven letters, while UTF-8 would take two, 14 in all.
    // The two searches together show that no conversion took place on the way out.
    EXPECT_NE(printed.find("\xC2\xFB\xE1\xEE\xF0\xEA\xE0"), std::string::npos);
    EXPECT_EQ(printed.find(Utf8(u8"Выборка")), std::string::npos);
}

TEST(ParameterXml, EmptyStringPrintsAsStartAndEndTag) {
    ParameterString p("e", "");
    std::unique_ptr<TiXmlElement> e(p.WriteXml());
    // Unlike an empty vector, whose value element closes itself, an empty string gets separate
    // start and end tags.
    EXPECT_EQ(PrintOneLine(*e), "<parameter><name>e</name><value type=\"4\"></value></parameter>");
}

TEST(ParameterXml, ObservationsRoundTrip) {
    // Despite its name this is a finite number that stands for an open bound, so it prints as
    // 1e+100 and reads back as an ordinary double.
    const double inf = 1e100;
    std::vector<Observation> records = {
        Observation(1, -inf, 3.0, 5),
        Observation(2, 0.1, 0.1, 1),
        Observation(3, 2.5, inf, 2147483647),
        Observation(-4, -inf, inf, 0),
        Observation(5, 5e-324, 1.0 / 3.0, 7),
        Observation(6, 1.0, 2.0, (std::int64_t{1} << 40) + 3),  // beyond 32 bits, read in full
    };
    ParameterVectorObservation p("CriteriaStatisticsList", new std::vector<Observation>(records));
    std::string printed;
    auto back = RoundTrip(p, &printed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, 11);
    EXPECT_NE(printed.find("<item><index>0</index><order>1</order><left>-1e+100</left><right>3</right>"
                           "<weight>5</weight></item>"),
              std::string::npos)
        << printed;
    const auto& got = *back->GetObservations();
    ASSERT_EQ(got.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(got[i].order, records[i].order);
        // Exact equality is enough for the bounds here, because the records hold neither NaN nor a
        // negative zero.
        EXPECT_EQ(got[i].left, records[i].left);
        EXPECT_EQ(got[i].right, records[i].right);
        EXPECT_EQ(got[i].weight, records[i].weight);
    }
}

TEST(ParameterXml, ObservationChildrenAreFoundByName) {
    TiXmlDocument doc;
    // The children stand in reverse order and the index is left out. A reader going by position
    // would put 5 into order and 2 into weight.
    const TiXmlElement* e = ParseElement(
        doc,
        "<parameter><name>o</name><value type=\"11\"><item><weight>5</weight><right>3</right>"
        "<left>-1e+100</left><order>2</order></item></value></parameter>");
    std::unique_ptr<Parameter> p(CreateParameterFromXml(e));
    ASSERT_EQ(p->GetObservations()->size(), 1u);
    const Observation& o = p->GetObservations()->front();
    EXPECT_EQ(o.order, 2);
    EXPECT_EQ(o.left, -1e100);
    EXPECT_EQ(o.right, 3.0);
    EXPECT_EQ(o.weight, 5);
}

// The first item claims index 5 and the last index 0, yet the result is 10, 20, 30. The element
// that is not an item is skipped along with its 99, and an item without an index is accepted.
TEST(ParameterXml, IndexIsNotReadItemsComeInDocumentOrder) {
    TiXmlDocument doc;
    const TiXmlElement* e = ParseElement(
        doc,
        "<parameter><name>v</name><value type=\"1\">"
        "<item><index>5</index><value>10</value></item>"
        "<other><value>99</value></other>"
        "<item><value>20</value></item>"
        "<item><index>0</index><value>30</value></item>"
        "</value></parameter>");
    std::unique_ptr<Parameter> p(CreateParameterFromXml(e));
    EXPECT_EQ(*p->GetVectorInt(), (std::vector<int>{10, 20, 30}));
}

TEST(ParameterXml, FactoryReadsNumbersAsTheTextHelpersDo) {
    struct Case {
        const char* xml;
        int type;
        double number;
    };
    // Reading is lenient: leading blanks are skipped, parsing stops at the first character that
    // does not fit, and text without digits gives 0. So -12abc reads as -12 and 2.5xyz as 2.5.
    const Case cases[] = {
        {"<parameter><name>a</name><value type=\"0\">  -12abc</value></parameter>", 0, -12},
        {"<parameter><name>a</name><value type=\"0\"></value></parameter>", 0, 0},
        {"<parameter><name>a</name><value type=\"0\" /></parameter>", 0, 0},
        {"<parameter><name>a</name><value type=\"0\">4294967297</value></parameter>", 0, 1},  // wraps
        {"<parameter><name>a</name><value type=\"2\">1e-3</value></parameter>", 2, 0.001},
        {"<parameter><name>a</name><value type=\"2\">abc</value></parameter>", 2, 0},
        {"<parameter><name>a</name><value type=\"2\">2.5xyz</value></parameter>", 2, 2.5},
        // A type made of letters reads as 0: an integer parameter.
        {"<parameter><name>a</name><value type=\"abc\">17</value></parameter>", 0, 17},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        std::unique_ptr<Parameter> p(CreateParameterFromXml(ParseElement(doc, c.xml)));
        ASSERT_EQ(p->type, c.type) << c.xml;
        EXPECT_EQ(p->GetName(), "a");
        // The type code picks the getter, so it is asserted first. An int result widens to double
        // without loss, which lets one column hold both kinds of expected number.
        EXPECT_EQ(c.type == 0 ? p->GetInt() : p->GetDouble(), c.number) << c.xml;
    }
}

TEST(ParameterXml, StringWithoutTextReadsEmpty) {
    TiXmlDocument doc;
    std::unique_ptr<Parameter> p(
        CreateParameterFromXml(ParseElement(doc, "<parameter><name></name><value type=\"4\"></value></parameter>")));
    // A name element that is present but empty is accepted and gives an empty name, whereas an
    // element with no name child at all is refused.
    EXPECT_EQ(p->GetString(), "");
    EXPECT_EQ(p->GetName(), "");
}

TEST(ParameterXml, FactoryRefusesUnknownCodesAndMalformedElements) {
    // The first group has well-formed elements with codes the factory does not build, the next
    // lacks a required child or attribute, and the last two have items with a part missing. One
    // incomplete item is enough to refuse the whole parameter.
    const char* bad[] = {
        "<parameter><name>a</name><value type=\"13\" /></parameter>",
        "<parameter><name>a</name><value type=\"14\" /></parameter>",
        "<parameter><name>a</name><value type=\"99\" /></parameter>",
        "<parameter><name>a</name><value type=\"-1\" /></parameter>",
        "<parameter><value type=\"0\">1</value></parameter>",                 // no name
        "<parameter><name>a</name></parameter>",                             // no value
        "<parameter><name>a</name><value>1</value></parameter>",             // no type
        "<parameter><name>a</name><value type=\"3\"><item><index>0</index></item></value></parameter>",
        "<parameter><name>a</name><value type=\"11\"><item><order>1</order><left>0</left>"
        "<right>1</right></item></value></parameter>",                      // no weight
    };
    for (const char* xml : bad) {
        TiXmlDocument doc;
        const TiXmlElement* e = ParseElement(doc, xml);
        // A null element makes the factory throw too, so without this check a text that failed to
        // parse would pass the test for the wrong reason.
        ASSERT_NE(e, nullptr) << xml;
        EXPECT_THROW(CreateParameterFromXml(e), IllegalOperationException) << xml;
    }
    EXPECT_THROW(CreateParameterFromXml(nullptr), IllegalOperationException);
}

TEST(ParameterXml, FailedReadLeavesTheParameterUnchanged) {
    ParameterVectorInt p("v", new std::vector<int>{1, 2});
    TiXmlDocument doc;
    const TiXmlElement* value = ParseElement(doc, "<value type=\"1\"><item><value>5</value></item><item /></value>");
    // The first item is good and the second has no value, so the failure comes after 5 could
    // already have been read. The held vector must still be 1, 2, which means a reader may replace
    // it only once all items are read.
    EXPECT_THROW(p.ReadXml(value), IllegalOperationException);
    EXPECT_EQ(*p.GetVectorInt(), (std::vector<int>{1, 2}));
    // A good value replaces the held vector (the old one is freed).
    const TiXmlElement* good = ParseElement(doc, "<value type=\"1\"><item><value>5</value></item></value>");
    // On success ReadXml returns the parameter itself, so a caller can use the result directly.
    EXPECT_EQ(p.ReadXml(good), &p);
    EXPECT_EQ(*p.GetVectorInt(), (std::vector<int>{5}));
}

}  // namespace

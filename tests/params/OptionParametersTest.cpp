/*
 * Checks the parameters that carry grouping settings and statistic options, mainly by writing them
 * as XML, reading the text back and comparing the fields exactly. Text with a missing, surplus or
 * contradictory element must be refused with IllegalOperationException. Other tests follow
 * ownership through Clone, the setters and Reset. A fresh StatOpt copies the program-wide
 * GlobalOptions, so the tests that build one hold an OptionsGuard, which restores the start values
 * when the test ends.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "OptionsTestUtil.h"
#include "ParamsTestUtil.h"
#include "core/Exceptions.h"
#include "params/GlobalOptions.h"
#include "params/OptionParameters.h"

using params_test::OptionsGuard;
using params_test::ParseElement;
using params_test::PrintOneLine;
using params_test::RoundTrip;

namespace {

// Doubles of most magnitudes (inside the system's infinity), nearly all of
// which 15 or 16 digits would change.
std::vector<double> AwkwardReals(int n) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rng(4101);
    std::vector<double> out;
    while (static_cast<int>(out.size()) < n) {
        // Taking 64 random bits as a double spreads the values over nearly the whole range of
        // exponents and both signs, with all digits in use.
        const double x = std::bit_cast<double>(rng());
        // NaN fails both comparisons and is dropped here together with zero, the infinities and
        // the extremes. The loop therefore runs until n values have passed, not n times.
        if (std::fabs(x) > 1e-300 && std::fabs(x) < 1e99) out.push_back(x);
    }
    return out;
}

// The "value" element of the printed parameter, as text.
std::string Printed(Parameter& p) {
    // WriteXml returns an element that the caller owns. The print starts at the parameter element
    // itself, with the name ahead of the value.
    std::unique_ptr<TiXmlElement> e(p.WriteXml());
    return PrintOneLine(*e);
}

// The written form with one element's text replaced by another.
std::string WithElement(const std::string& text, const std::string& tag, const std::string& replacement) {
    // The opening is matched by prefix, so the first element whose name begins with tag is taken:
    // eps would also match epsf if that stood first. The tag has to occur in the text.
    const std::size_t from = text.find("<" + tag);
    std::size_t to = text.find("</" + tag + ">", from);
    // A self-closing element has no closing tag of its own, so it is recognised by a slash and
    // bracket that come before the next closing tag, or by there being none. It ends 2 characters
    // after that slash. Otherwise the closing tag is skipped, which is tag.size() + 3 characters
    // long: 4 for W.
    to = to == std::string::npos || text.find("/>", from) < to ? text.find("/>", from) + 2 : to + tag.size() + 3;
    return text.substr(0, from) + replacement + text.substr(to);
}

// Gives null when the text yields no element, while an element that the reader refuses shows up as
// an exception. The document ends with this function, so the parameter returned must not depend on
// it.
std::unique_ptr<Parameter> ReadText(const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* e = ParseElement(doc, text);
    if (e == nullptr) return nullptr;
    return std::unique_ptr<Parameter>(CreateParameterFromXml(e));
}

// ---- ReadDoubleVectorElement ----

TEST(OptionElements, VectorCountMustMatchItsItems) {
    // Volumes of -1 and 0 both read as an empty vector, and blanks ahead of the count are skipped.
    // A row is refused when count and items disagree in either direction, or when there is no
    // count.
    struct Case {
        const char* xml;
        bool ok;
        std::vector<double> values;
    } cases[] = {
        {"<v volume=\"  2\"><item>1.5</item><item>-2</item></v>", true, {1.5, -2}},
        {"<v volume=\"-1\" />", true, {}},
        {"<v volume=\"         0\" />", true, {}},
        // The count comes from a file or a peer: a disagreeing one is refused
        // before anything is allocated for it.
        {"<v volume=\"4\"><item>1</item><item>2</item></v>", false, {}},
        {"<v volume=\"1\"><item>1</item><item>2</item></v>", false, {}},
        {"<v volume=\"0\"><item>1</item></v>", false, {}},
        {"<v volume=\"-1\"><item>1</item></v>", false, {}},
        {"<v volume=\"2000000000\" />", false, {}},
        {"<v><item>1</item></v>", false, {}},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        const TiXmlElement* e = ParseElement(doc, c.xml);
        ASSERT_NE(e, nullptr) << c.xml;
        if (!c.ok) {
            EXPECT_THROW(ReadDoubleVectorElement(e), IllegalOperationException) << c.xml;
            continue;
        }
        // The vector returned belongs to the caller.
        std::unique_ptr<std::vector<double>> v(ReadDoubleVectorElement(e));
        EXPECT_EQ(*v, c.values) << c.xml;
    }
}

TEST(OptionElements, NumbersAreRightAlignedAndExact) {
    // The text is filled up with blanks on the left to ten characters: 7 gets nine of them and -35
    // gets seven.
    EXPECT_EQ(ToOptionNumberText(7), "         7");
    EXPECT_EQ(ToOptionNumberText(-35), "       -35");
    EXPECT_EQ(ToOptionNumberText(-1e100), "   -1e+100");
    EXPECT_EQ(ToOptionNumberText(0.1), "       0.1");
    // Wider than 10: not cut. 17 digits where 15 would lose the value.
    EXPECT_EQ(ToOptionNumberText(0.1 + 0.2), "0.30000000000000004");
    // The lowest 32-bit int needs 11 characters, one more than the width, and must be written out
    // without an exponent.
    EXPECT_EQ(ToOptionNumberText(-2147483648.0), "-2147483648");
}

// ---- ParameterGroupingSettings ----

TEST(GroupingSettingsParameter, WrittenFormOfTheDefault) {
    ParameterGroupingSettings p("GroupingSettings", new GroupingSettings());
    // The whole string is compared, which fixes the names, order and padding of the elements at
    // once. The default has no own points, so its list is written as a self-closing element with
    // volume 0.
    EXPECT_EQ(Printed(p),
              "<parameter><name>GroupingSettings</name><value type=\"12\">"
              "<n_intervals>         7</n_intervals><own_points volume=\"         0\" />"
              "<grouping_type>         3</grouping_type><left_bound>       -35</left_bound>"
              "<right_bound>        35</right_bound></value></parameter>");
}

TEST(GroupingSettingsParameter, RoundTripKeepsEveryFieldExactly) {
    const std::vector<double> r = AwkwardReals(3);
    // Own points have to rise, so the two random values are put in order between the two
    // infinities. That makes four points, and type 6 needs one interval more than points, hence
    // the 5 passed to Set.
    std::vector<double> points = {-1e100, r[0] < r[1] ? r[0] : r[1], r[0] < r[1] ? r[1] : r[0], 1e100};
    auto* own = new GroupingSettings();
    // Set reports success as 0. Going on after a failure would compare settings that were never
    // stored.
    ASSERT_EQ(own->Set(6, 5, r[2], -r[2], &points), 0);
    ParameterGroupingSettings p("g", own);
    std::string printed;
    auto back = RoundTrip(p, &printed);
    ASSERT_TRUE(back) << printed;
    EXPECT_EQ(back->type, kParamGroupingSettings);
    // These settings belong to back, so the pointer must not be used once back is replaced further
    // down.
    const GroupingSettings* s = back->GetGroupingSettings();
    EXPECT_EQ(s->Type(), 6);
    EXPECT_EQ(s->Intervals(), 5);
    EXPECT_EQ(s->LeftBound(), r[2]);
    EXPECT_EQ(s->RightBound(), -r[2]);
    EXPECT_EQ(s->OwnPoints(), points);
    EXPECT_NE(printed.find("<item>   -1e+100</item>"), std::string::npos) << printed;

    ParameterGroupingSettings bounds("b", new GroupingSettings(4, 6, -1e100, 1e100));
    // Clearing the string keeps the text of the first record out of the search below.
    printed.clear();
    back = RoundTrip(bounds, &printed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetGroupingSettings()->LeftBound(), -1e100);
    EXPECT_NE(printed.find("<right_bound>    1e+100</right_bound>"), std::string::npos) << printed;
}

TEST(GroupingSettingsParameter, UnsoundRecordsAreRefused) {
    const char* head = "<parameter><name>g</name><value type=\"12\">";
    // Each body breaks one rule and keeps the others, so a record that gets through points to the
    // check that failed.
    const char* bad[] = {
        // own points falling
        "<n_intervals>3</n_intervals><own_points volume=\"2\"><item>2</item><item>1</item></own_points>"
        "<grouping_type>6</grouping_type><left_bound>0</left_bound><right_bound>1</right_bound>",
        // type 6 with k not one more than the points
        "<n_intervals>7</n_intervals><own_points volume=\"2\"><item>1</item><item>2</item></own_points>"
        "<grouping_type>6</grouping_type><left_bound>0</left_bound><right_bound>1</right_bound>",
        // more items than the volume
        "<n_intervals>3</n_intervals><own_points volume=\"1\"><item>1</item><item>2</item></own_points>"
        "<grouping_type>3</grouping_type><left_bound>0</left_bound><right_bound>1</right_bound>",
        // no right bound
        "<n_intervals>3</n_intervals><own_points volume=\"0\" />"
        "<grouping_type>3</grouping_type><left_bound>0</left_bound>",
    };
    for (const char* body : bad) {
        TiXmlDocument doc;
        const TiXmlElement* e = ParseElement(doc, std::string(head) + body + "</value></parameter>");
        ASSERT_NE(e, nullptr) << body;
        EXPECT_THROW(CreateParameterFromXml(e), IllegalOperationException) << body;
    }
}

TEST(GroupingSettingsParameter, CloneCopiesWhateverTheFlagAndResetForgets) {
    auto* settings = new GroupingSettings(std::vector<double>{1, 2});
    auto p = std::make_unique<ParameterGroupingSettings>("g", settings);
    // With the flag at 0 the clone must still get settings of its own, and its own flag starts at
    // 1 instead of being copied.
    p->SetDeepClone(0);
    std::unique_ptr<Parameter> clone(p->Clone());
    EXPECT_NE(clone->GetGroupingSettings(), settings);
    EXPECT_EQ(clone->GetDeepClone(), 1);
    // The source goes first, so the points read next can only be the clone's own.
    p.reset();
    EXPECT_EQ(clone->GetGroupingSettings()->OwnPoints(), (std::vector<double>{1, 2}));

    ParameterGroupingSettings holder("h", new GroupingSettings());
    // The setter does not free the settings it replaces. The caller has to fetch the old pointer
    // beforehand and delete it, or it would leak.
    GroupingSettings* old = holder.GetGroupingSettings();
    holder.SetGroupingSettings(new GroupingSettings(0, 4));
    delete old;
    EXPECT_EQ(holder.GetGroupingSettings()->Type(), 0);
    // Reset forgets without freeing: the settings belong elsewhere then.
    std::unique_ptr<GroupingSettings> elsewhere(holder.GetGroupingSettings());
    // The pointer must be handed to its new owner before this call, because Reset sets the
    // holder's copy to null and nothing else would know the settings.
    holder.Reset();
    EXPECT_EQ(holder.GetGroupingSettings(), nullptr);
    EXPECT_THROW(holder.GetStatisticOptions(), IllegalOperationException);
}

// ---- StatOpt and ParameterStatisticOptions ----

TEST(StatisticOptions, FreshRecordCopiesTheProgramOptions) {
    // The guard's destructor also runs when an ASSERT leaves the test early, so changed options do
    // not reach the next test.
    OptionsGuard guard;
    GlobalOptionsRecord& o = GlobalOptions;
    o.EstimateMethod = 4;
    o.EstPointType = 3;
    o.GroupType = 6;
    o.GroupNumb = 9;
    o.GrDelta = 2.5;
    o.W4 = 0.75;
    o.SignLevel = 0.05;
    o.UseSmirnovTransform = 1;
    o.NetTaskService = 1;
    SetOwnGroupPoints({-1, 0, 1});
    const StatOpt s;
    EXPECT_EQ(s.est_meth, 4);
    EXPECT_EQ(s.est_subj, 3);
    EXPECT_EQ(s.gr_type, 6);
    EXPECT_EQ(s.gr_numb, 9);
    EXPECT_EQ(s.gr_delta, 2.5);
    EXPECT_EQ(s.W[4], 0.75);
    // W[0] was not changed above and shows the start value, while W[4] shows that each weight
    // lands at its own index.
    EXPECT_EQ(s.W[0], 0.3);
    EXPECT_EQ(s.significance, 0.05);
    EXPECT_EQ(s.DoSmirnovTransform, 1);
    EXPECT_EQ(s.NetTaskService, 1);
    EXPECT_EQ(s.fixed, 1);
    EXPECT_EQ(s.search, 4);
    // gr_numb_own counts intervals, not points: three points give 3 + 1 = 4.
    EXPECT_EQ(s.gr_numb_own, 4);
    ASSERT_TRUE(s.X_set);
    EXPECT_EQ(*s.X_set, (std::vector<double>{-1, 0, 1}));

    // A count above the points held copies only the points there are.
    o.OwnGroupNumb = 9;
    // A count of 9 would call for eight points, but only three are held, so the record takes those
    // three and sets its count to 3 + 1 = 4.
    const StatOpt short_;
    EXPECT_EQ(short_.gr_numb_own, 4);
    EXPECT_EQ(short_.X_set->size(), 3u);
}

// Two states must stay apart. With gr_numb_own 0 there is no X_set, and it is written as volume
// -1. With gr_numb_own 1 there is an X_set without points, written as volume 0.
// ReadDoubleVectorElement gives an empty vector for both volumes, so its result alone cannot tell
// them apart.
TEST(StatisticOptions, NoOwnPointsWritesVolumeMinusOneAndReadsBackNone) {
    OptionsGuard guard;
    ParameterStatisticOptions p("StatisticOptions", new StatOpt());
    ASSERT_EQ(p.GetStatisticOptions()->gr_numb_own, 0);
    EXPECT_FALSE(p.GetStatisticOptions()->X_set);
    std::string printed;
    auto back = RoundTrip(p, &printed);
    ASSERT_TRUE(back) << printed;
    EXPECT_NE(printed.find("<X_set volume=\"        -1\" />"), std::string::npos) << printed;
    EXPECT_FALSE(back->GetStatisticOptions()->X_set);
    std::unique_ptr<Parameter> clone(back->Clone());
    EXPECT_FALSE(clone->GetStatisticOptions()->X_set);

    SetOwnGroupPoints({});
    // The count is set after the points, since SetOwnGroupPoints changes it as well.
    GlobalOptions.OwnGroupNumb = 1;  // one interval: an array of no points
    ParameterStatisticOptions one("s", new StatOpt());
    ASSERT_TRUE(one.GetStatisticOptions()->X_set);
    printed.clear();
    back = RoundTrip(one, &printed);
    ASSERT_TRUE(back) << printed;
    EXPECT_NE(printed.find("<X_set volume=\"         0\" />"), std::string::npos) << printed;
    ASSERT_TRUE(back->GetStatisticOptions()->X_set);
    EXPECT_TRUE(back->GetStatisticOptions()->X_set->empty());
}

TEST(StatisticOptions, EveryFieldTravelsExactlyThroughTheOneLineForm) {
    OptionsGuard guard;
    // The sixteen values are shared out in order: r[0] to r[2] for the bounds and the delta, r[3]
    // to r[5] for the points, r[6] to r[12] for the weights, and the last three for significance,
    // eps and epsf. No value is used twice, so fields swapped in writing or reading show up.
    const std::vector<double> r = AwkwardReals(16);
    auto* o = new StatOpt();
    o->est_meth = 5;
    o->est_type = 1;
    o->est_subj = 2;
    o->est_init = 0;
    o->est_init_q = 0;
    o->gr_type = 6;
    o->gr_numb = 4;
    o->gr_numb_own = 4;
    o->gr_left = r[0];
    o->gr_right = r[1];
    o->gr_delta = r[2];
    o->robust = 1;
    o->fixed = 0;
    // Three points agree with the gr_numb_own of 4 above. The reader refuses a record in which the
    // two differ.
    o->X_set = std::vector<double>{r[3], r[4], r[5]};
    o->hypothesis = 1;
    for (int i = 0; i < 7; ++i) o->W[i] = r[static_cast<std::size_t>(6 + i)];
    o->Nik = 1;
    o->GenTestDistr = 1;
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    // With the next line, both ends of the range are covered.
    o->NumberSamples = -2147483647 - 1;
    o->MaxSampleSize = 2147483647;
    o->significance = r[13];
    o->search = 2;
    o->VisualSearch = 1;
    o->eps = r[14];
    o->epsf = r[15];
    o->newton = 1;
    o->approx = 0;
    o->DoSmirnovTransform = 1;
    o->NetServiceDiscover = 1;
    o->NetTaskService = 1;
    // The copy is made before the parameter takes the record over, so the comparison does not rely
    // on the object that was written.
    const StatOpt sent(*o);

    ParameterStatisticOptions written("StatisticOptions", o);
    std::unique_ptr<TiXmlElement> element(written.WriteXml());
    const std::string text = PrintOneLine(*element);
    // The receiver's own options are overwritten field by field.
    GlobalOptions.EstimateMethod = 2;
    // Reading starts from a record filled from GlobalOptions. If the reader skipped a field,
    // est_meth would come out as 2 instead of 5, or W[6] as 0.9 instead of r[12].
    GlobalOptions.W6 = 0.9;
    std::unique_ptr<Parameter> p = ReadText(text);
    ASSERT_NE(p, nullptr) << text;
    // This refers into the record held by p, which must stay alive for the comparisons below.
    const StatOpt& got = *p->GetStatisticOptions();
    EXPECT_EQ(got.est_meth, sent.est_meth);
    EXPECT_EQ(got.est_type, sent.est_type);
    EXPECT_EQ(got.est_subj, sent.est_subj);
    EXPECT_EQ(got.est_init, sent.est_init);
    EXPECT_EQ(got.est_init_q, sent.est_init_q);
    EXPECT_EQ(got.gr_type, sent.gr_type);
    EXPECT_EQ(got.gr_numb, sent.gr_numb);
    EXPECT_EQ(got.gr_numb_own, sent.gr_numb_own);
    EXPECT_EQ(got.gr_left, sent.gr_left);
    EXPECT_EQ(got.gr_right, sent.gr_right);
    EXPECT_EQ(got.gr_delta, sent.gr_delta);
    EXPECT_EQ(got.robust, sent.robust);
    EXPECT_EQ(got.fixed, sent.fixed);
    // Comparing the two as a whole covers both whether points are present and what they are.
    EXPECT_EQ(got.X_set, sent.X_set);
    EXPECT_EQ(got.hypothesis, sent.hypothesis);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got.W[i], sent.W[i]) << i;
    EXPECT_EQ(got.Nik, sent.Nik);
    EXPECT_EQ(got.GenTestDistr, sent.GenTestDistr);
    EXPECT_EQ(got.NumberSamples, sent.NumberSamples);
    EXPECT_EQ(got.MaxSampleSize, sent.MaxSampleSize);
    EXPECT_EQ(got.significance, sent.significance);
    EXPECT_EQ(got.search, sent.search);
    EXPECT_EQ(got.VisualSearch, sent.VisualSearch);
    EXPECT_EQ(got.eps, sent.eps);
    EXPECT_EQ(got.epsf, sent.epsf);
    EXPECT_EQ(got.newton, sent.newton);
    EXPECT_EQ(got.approx, sent.approx);
    EXPECT_EQ(got.DoSmirnovTransform, sent.DoSmirnovTransform);
    EXPECT_EQ(got.NetServiceDiscover, sent.NetServiceDiscover);
    EXPECT_EQ(got.NetTaskService, sent.NetTaskService);
}

TEST(StatisticOptions, ShortWeightListKeepsTheReceiversValues) {
    OptionsGuard guard;
    ParameterStatisticOptions p("s", new StatOpt());
    const std::string text =
        WithElement(Printed(p), "W", "<W volume=\"3\"><item>1</item><item>2</item><item>3</item></W>");
    // These are changed only after the text was printed, so 0.25 and 0.5 can come from nowhere but
    // the options in force when the text is read.
    GlobalOptions.W3 = 0.25;
    GlobalOptions.W6 = 0.5;
    auto back = ReadText(text);
    ASSERT_TRUE(back) << text;
    const double* w = back->GetStatisticOptions()->W;
    // The three items fill W[0] to W[2]. W[3] and W[6] keep the values just set, and W[4] and W[5]
    // keep the start value 0.1.
    const double expected[] = {1, 2, 3, 0.25, 0.1, 0.1, 0.5};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w[i], expected[i]) << i;
}

TEST(StatisticOptions, UnsoundRecordsAreRefused) {
    OptionsGuard guard;
    ParameterStatisticOptions p("s", new StatOpt());
    const std::string text = Printed(p);  // gr_numb_own 0, no X_set
    // Here the volume does agree with the items. The record must be refused because there are only
    // seven weights to fill.
    const std::string eight = "<W volume=\"8\"><item>1</item><item>1</item><item>1</item><item>1</item>"
                              "<item>1</item><item>1</item><item>1</item><item>1</item></W>";
    // The nested call sets gr_numb_own to 5, which calls for four points, and then supplies two.
    // An empty replacement removes the element altogether, which must be refused as well instead
    // of falling back on the program options.
    const std::string bad[] = {
        WithElement(text, "W", eight),
        WithElement(text, "X_set", "<X_set volume=\"4\"><item>1</item><item>2</item></X_set>"),
        // points where gr_numb_own says there are none
        WithElement(text, "X_set", "<X_set volume=\"2\"><item>1</item><item>2</item></X_set>"),
        WithElement(WithElement(text, "gr_numb_own", "<gr_numb_own>5</gr_numb_own>"), "X_set",
                    "<X_set volume=\"2\"><item>1</item><item>2</item></X_set>"),
        WithElement(text, "X_set", "<X_set volume=\"2000000000\" />"),
        WithElement(text, "eps", ""),
        WithElement(text, "hypothesis", ""),
    };
    for (const std::string& t : bad) EXPECT_THROW(ReadText(t), IllegalOperationException) << t;

    // The unchanged text reads.
    EXPECT_NO_THROW(ReadText(text));
}

TEST(StatisticOptions, CloneOwnsItsPoints) {
    OptionsGuard guard;
    SetOwnGroupPoints({3, 4});
    auto p = std::make_unique<ParameterStatisticOptions>("s", new StatOpt());
    p->SetDeepClone(0);
    std::unique_ptr<Parameter> clone(p->Clone());
    EXPECT_NE(clone->GetStatisticOptions(), p->GetStatisticOptions());
    // Ending the source before the points are read shows that the clone does not share them.
    p.reset();
    EXPECT_EQ(*clone->GetStatisticOptions()->X_set, (std::vector<double>{3, 4}));
    EXPECT_EQ(clone->type, kParamStatisticOptions);
    EXPECT_THROW(clone->GetGroupingSettings(), IllegalOperationException);
    // The options get their new owner first; after Reset the clone no longer holds the pointer.
    std::unique_ptr<StatOpt> elsewhere(clone->GetStatisticOptions());
    clone->Reset();
    EXPECT_EQ(clone->GetStatisticOptions(), nullptr);
}

}  // namespace

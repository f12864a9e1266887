/*
 * Checks that a modelling record and its sample type are copied deeply, and what a copy
 * deliberately does not take over. TwoLawRecord fills a record with values other than the
 * defaults, so that a field which was lost or reset can be told from one that was kept. The tests
 * then copy, clone or clear it and compare both values and addresses: equal values at different
 * addresses mean a deep copy. Cloned laws keep their text, while the numbers stored beside them
 * fall back to their defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "engine/ParametrsForModeling.h"
#include "params/StatOpt.h"

namespace {

// Returns a raw pointer, which the callers hand straight to a ModDistrCont.
Distribution* Law(const char* text) { return ParseDistribution(text, nullptr); }

// A record with two laws whose entries carry values other than the defaults.
std::unique_ptr<ParametrsForModeling> TwoLawRecord() {
    auto record = std::make_unique<ParametrsForModeling>();
    record->trueHypothesis = 1;
    // Does not fit into 32 bits, so a copy through a narrower type would show.
    record->sampleSize = 5000000000LL;
    record->sampleCount = 7;
    record->seed = 11;
    record->checkpoints = 1;
    record->resume = 1;
    record->startNumber = 37;
    record->checkpointName = std::make_unique<std::string>("run.datsr");
    record->sampleType = std::make_unique<MPSampleType>();
    record->options = std::make_unique<StatOpt>();
    record->options->gr_numb = 13;
    // The numbers 5, 2.5 and 9 differ from the defaults 0, 1.0 and 0 that a copied entry must
    // have.
    record->distributions.push_back(std::make_unique<ModDistrCont>(Law("Normal(0?,1)"), 5, 2.5, 9));
    record->distributions.push_back(std::make_unique<ModDistrCont>(Law("D14(2?)"), 6, 3.5, 8));
    return record;
}

TEST(ParametrsForModeling, DefaultRecordCopiesEmpty) {
    const ParametrsForModeling empty;
    const ParametrsForModeling copy(empty);
    EXPECT_EQ(copy.checkpointName, nullptr);
    EXPECT_EQ(copy.sampleType, nullptr);
    EXPECT_EQ(copy.options, nullptr);
    EXPECT_TRUE(copy.distributions.empty());
    EXPECT_EQ(copy.sampleCount, 0);
    EXPECT_EQ(copy.startNumber, 0);
}

TEST(ParametrsForModeling, CopyIsDeepAndResetsEntryValues) {
    auto record = TwoLawRecord();
    const ParametrsForModeling copy(*record);
    EXPECT_EQ(copy.trueHypothesis, 1);
    EXPECT_EQ(copy.sampleSize, 5000000000LL);
    EXPECT_EQ(copy.startNumber, 37);
    ASSERT_NE(copy.checkpointName, nullptr);
    // Different addresses with equal text show that the name was duplicated and is not shared.
    EXPECT_NE(copy.checkpointName.get(), record->checkpointName.get());
    EXPECT_EQ(*copy.checkpointName, "run.datsr");
    ASSERT_NE(copy.options, nullptr);
    EXPECT_NE(copy.options.get(), record->options.get());
    EXPECT_EQ(copy.options->gr_numb, 13);
    ASSERT_NE(copy.sampleType, nullptr);
    ASSERT_EQ(copy.distributions.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const ModDistrCont& entry = *copy.distributions[k];
        EXPECT_NE(entry.law, record->distributions[k]->law);
        EXPECT_EQ(entry.law->GetText(), record->distributions[k]->law->GetText());
        EXPECT_EQ(entry.number, 0);
        EXPECT_EQ(entry.real, 1.0);
        EXPECT_EQ(entry.further, 0);
    }
    // Changes a parameter through the copy; the original must keep the 0 of "Normal(0?,1)". This
    // would reveal a law shared at a deeper level than the pointers compared above.
    copy.distributions[0]->law->SetParameter(1, 4.25);
    EXPECT_EQ(record->distributions[0]->law->GetParameter(1), 0.0);

    // AddDistribution clones as well and leaves the given entry alone.
    ModDistrCont temporary(Law("D0()"), 3, 7.0, 1);
    record->AddDistribution(temporary);
    ASSERT_EQ(record->distributions.size(), 3u);
    EXPECT_NE(record->distributions[2]->law, temporary.law);
    EXPECT_EQ(record->distributions[2]->number, 0);
    EXPECT_EQ(record->distributions[2]->real, 1.0);
    EXPECT_EQ(temporary.number, 3);
}

// The count is read as a limit and written back as the number delivered. With two laws stored, 1
// gives one clone, 5 is cut to 2, and 0 or a null pointer gives both.
TEST(ParametrsForModeling, CloneDistributionsByCount) {
    const auto record = TwoLawRecord();
    struct Case {
        bool given;
        int count;
        int laws;
        int countAfter;
    };
    for (const Case c : {Case{true, 2, 2, 2}, Case{true, 5, 2, 2}, Case{true, 0, 2, 2}, Case{false, 0, 2, 0},
                         Case{true, 1, 1, 1}}) {
        // A fresh variable for each case, because the call may overwrite it.
        int count = c.count;
        const auto clones = record->CloneDistributions(c.given ? &count : nullptr);
        ASSERT_EQ(static_cast<int>(clones.size()), c.laws) << c.count;
        if (c.given) {
            EXPECT_EQ(count, c.countAfter);
        }
        for (std::size_t k = 0; k < clones.size(); ++k) {
            EXPECT_NE(clones[k]->law, record->distributions[k]->law);
            EXPECT_EQ(clones[k]->law->GetText(), record->distributions[k]->law->GetText());
            EXPECT_EQ(clones[k]->number, 0);
            EXPECT_EQ(clones[k]->real, 1.0);
        }
    }
}

TEST(ParametrsForModeling, ClearKeepsNumbersAndFlags) {
    auto record = TwoLawRecord();
    // Drops what the record owns through pointers, including the laws, but leaves the plain
    // numbers, so a record reused after this still has its old counts and flags.
    record->Clear();
    EXPECT_EQ(record->checkpointName, nullptr);
    EXPECT_EQ(record->sampleType, nullptr);
    EXPECT_EQ(record->options, nullptr);
    EXPECT_TRUE(record->distributions.empty());
    EXPECT_EQ(record->trueHypothesis, 1);
    EXPECT_EQ(record->sampleCount, 7);
    EXPECT_EQ(record->resume, 1);
    EXPECT_EQ(record->startNumber, 37);
}

TEST(MPSampleType, CopiesItsPointsByCount) {
    struct Case {
        int type;
        int count;
        int points;
    };
    // A count of k intervals has k - 1 points between them: 7 gives 6 and 3 gives 2. A count of 0
    // gives none, and the copy then holds a null pointer although the original has an array.
    for (const Case c : {Case{3, 7, 6}, Case{6, 3, 2}, Case{0, 0, 0}, Case{1, 0, 0}}) {
        MPSampleType original;
        original.type = c.type;
        original.count = c.count;
        original.absError = 0.5;
        // A type without intervals may still hold points of an earlier choice.
        original.points = std::make_unique<double[]>(6);
        for (int i = 0; i < 6; ++i) original.points[static_cast<std::size_t>(i)] = 1.5 * i;
        const MPSampleType copy(original);
        EXPECT_EQ(copy.type, c.type);
        EXPECT_EQ(copy.absError, 0.5);
        EXPECT_EQ(copy.lower, -1e100);
        EXPECT_EQ(copy.upper, 1e100);
        if (c.points == 0) {
            EXPECT_EQ(copy.points, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(copy.points, nullptr);
        EXPECT_NE(copy.points.get(), original.points.get());
        // Runs only to the expected number of points, since the copy need not hold the original's
        // six: for a count of 3 just 0 and 1.5 are compared.
        for (int i = 0; i < c.points; ++i) EXPECT_EQ(copy.points[static_cast<std::size_t>(i)], 1.5 * i);
    }
}

}  // namespace

// The randomness and trend classes that the hypothesis-test task tells
// apart by run-time type: each stands on its deciding base and can be made.

#include <gtest/gtest.h>

#include <type_traits>

#include "criteria/randomness/RandomnessCriteria.h"

namespace {

// Proves at compile time that each listed criterion is concrete, default constructible and derived
// from the base that decides it. Every condition is a type trait, so a class that gains an
// unimplemented pure virtual or moves to the other base stops the build instead of failing a run.
template <class Criterion, class Base>
constexpr bool DeclaredOn() {
    return !std::is_abstract_v<Criterion> && std::is_base_of_v<Base, Criterion> &&
           std::is_default_constructible_v<Criterion>;
}

using Law = Criterion_StatisticDistributionBased;
using Tables = Criterion_QuantilesTableBased;

// Twelve classes stand on the law base and three on the table base; moving one between them
// changes how its decision is reached.
TEST(RandomnessClasses, FifteenClassesOnTheirDecidingBases) {
    static_assert(DeclaredOn<Criterion_CoxStuartMean, Law>());
    static_assert(DeclaredOn<Criterion_CoxStuartDisp, Law>());
    static_assert(DeclaredOn<Criterion_Bartels, Law>());
    static_assert(DeclaredOn<Criterion_InversionNorm, Law>());
    static_assert(DeclaredOn<Criterion_RankDispKlotz, Law>());
    static_assert(DeclaredOn<Criterion_RankDispSavage, Law>());
    static_assert(DeclaredOn<Criterion_Moran, Law>());
    static_assert(DeclaredOn<Criterion_HsuH, Law>());
    static_assert(DeclaredOn<Criterion_DuforRoy, Law>());
    static_assert(DeclaredOn<Criterion_WaldWolfowitzParam, Law>());
    static_assert(DeclaredOn<Criterion_Autocorrelation, Law>());
    static_assert(DeclaredOn<Criterion_FosterStuartMean, Tables>());
    static_assert(DeclaredOn<Criterion_FosterStuartDisp, Tables>());
    static_assert(DeclaredOn<Criterion_WaldWolfowitzSerial, Law>());
    static_assert(DeclaredOn<Criterion_WaldWolfowitzRank, Tables>());
    // Reaching this point only records a success, since the assertions above were settled by the
    // compiler.
    SUCCEED();
}

}  // namespace

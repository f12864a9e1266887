#pragma once
// The base of the criteria decided from tables of percentage points, stored
// under the criterion's name and looked up by the sizes of the tested
// samples.

#include <cstdint>

#include "criteria/framework/CriterionBase.h"

class Criterion_QuantilesTableBased : public CriterionBase {
public:
    ~Criterion_QuantilesTableBased() override;

    // A new result owned by the caller, never null: the row of levels and
    // points found for the record counts of the request's "SamplesList", in
    // list order, turned into a result; or a failed result holding the
    // statistic when there is no table, no row for these sizes, or (for the
    // parametric tests of means, scale, trend and randomness) a hypothetical
    // law that is not normal. Without a table or row for samples of over
    // kStatisticWithoutRowRecords records in all, the statistic is not
    // computed. Guarded as GuardedDecision says.
    TestingResult* Test(ParametersSet* request) override;

protected:
    // Test's work inside the guard, for a Test of a derived criterion that
    // adds checks of its own within the same guard.
    TestingResult* DecideByTable(ParametersSet* request);
};

// Up to this many records in all, a failed lookup still computes the
// statistic, which its failed result shows.
inline constexpr std::int64_t kStatisticWithoutRowRecords = 5000;

// Messages of the table decision's failed results.
inline constexpr char kOnlyNormalTablesMessage[] =
    "Отсутствуют таблицы для данного критерия в случае принадлежности выборок закону, отличному от нормального";
inline constexpr char kNoQuantilesTableMessage[] = "Не найдена таблица процентных точек для данного критерия";
inline constexpr char kNoQuantilesForSizesMessage[] =
    "Отсутствуют процентные точки для данного объёма выборки (выборок)";

// Registration of the thirty randomness and trend criteria, in the order
// the windows list them; the registry keeps the first prototype of a name.
#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessCriteria.h"

namespace {

// Runs once, during static initialisation.
bool RegisterFileCriteria() {
    // The array is a function-local static, so the registrars are built on the first call and last
    // until the program ends. Elements of a braced list are initialised from left to right, which
    // makes the order written here the order of registration: inserting or moving an entry changes
    // the listing.
    static CriterionRegistrar registrar[] = {
        CriterionRegistrar(new Criterion_FosterStuartMean),
        CriterionRegistrar(new Criterion_FosterStuartDisp),
        CriterionRegistrar(new Criterion_CoxStuartMean),
        CriterionRegistrar(new Criterion_CoxStuartDisp),
        CriterionRegistrar(new Criterion_HsuH),
        CriterionRegistrar(new Criterion_HsuG),
        CriterionRegistrar(new Criterion_RankDispKlotz),
        CriterionRegistrar(new Criterion_RankDispSavage),
        CriterionRegistrar(new Criterion_Autocorrelation),
        CriterionRegistrar(new Criterion_LjungBox),
        CriterionRegistrar(new Criterion_Moran),
        CriterionRegistrar(new Criterion_DuforRoy),
        CriterionRegistrar(new Criterion_AutocorrelationSum),
        CriterionRegistrar(new Criterion_WaldWolfowitzRank),
        CriterionRegistrar(new Criterion_WaldWolfowitzParam),
        CriterionRegistrar(new Criterion_Bartels),
        CriterionRegistrar(new Criterion_Cochran),
        CriterionRegistrar(new Criterion_WaldWolfowitzSerial),
        CriterionRegistrar(new Criterion_Inversion),
        CriterionRegistrar(new Criterion_InversionT),
        CriterionRegistrar(new Criterion_InversionK),
        CriterionRegistrar(new Criterion_InversionNorm),
        CriterionRegistrar(new Criterion_Runs),
        CriterionRegistrar(new Criterion_RunsNorm),
        CriterionRegistrar(new Criterion_RamachandranRanganathan),
        CriterionRegistrar(new Criterion_CumulativeSum),
        CriterionRegistrar(new Criterion_Hollin),
        CriterionRegistrar(new Criterion_HollinMod),
        CriterionRegistrar(new Criterion_Serial1),
        CriterionRegistrar(new Criterion_Serial2),
    };
    // The size of a non-empty array is a positive constant, so the result is true whatever the
    // registrars did. It reports no success and exists to give the initialiser below a value.
    return sizeof registrar > 0;
}

// Initialising this constant is what calls the function; without it no registrar in the list would
// be constructed. Nothing reads the value, hence the attribute against an unused-variable warning.
[[maybe_unused]] const bool registered = RegisterFileCriteria();

}  // namespace

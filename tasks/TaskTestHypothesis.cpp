/*
 * Runs each criterion of a request that accepts its parameters and gathers the answers in a list
 * with one slot per criterion. Start puts the empty list in place first, fills the slots as the
 * criteria answer, and overrides an answer when the small-sample table says so. GetResult then
 * hands out a set that shares the criteria and results instead of copying them. Progress and the
 * stop request cross threads through atomics, but the result list has no lock, so GetResult
 * belongs after Start has returned.
 */
#include "tasks/TaskTestHypothesis.h"

#include <memory>

#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/TestingResultList.h"
#include "criteria/randomness/RandomnessCriteria.h"
#include "distributions/D9Normal.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "tasks/EventDispatcher.h"

const char* const kNoPercentagePointsMessage = "Не найдена таблица процентных точек для данного критерия";

namespace {

// One row of the small-sample rules: the class, the size below which the
// rule fires (0: never by size, a huge bound: always), and whether a law
// other than the normal one makes it fire.
struct SmallSampleRule {
    bool (*isOfClass)(const CriterionBase&);
    int minSize;
    bool needsNormalLaw;
};

// The cast also accepts classes derived from C, so a subclass falls under its base's row unless an
// earlier row claims it.
template <class C>
bool IsA(const CriterionBase& c) {
    return dynamic_cast<const C*>(&c) != nullptr;
}

constexpr int kAlways = 0x7fffffff;

const SmallSampleRule kRules[] = {
    {IsA<Criterion_CoxStuartMean>, 100, false},
    {IsA<Criterion_CoxStuartDisp>, 100, false},
    {IsA<Criterion_Bartels>, 10, false},
    {IsA<Criterion_InversionNorm>, 30, false},
    {IsA<Criterion_RankDispKlotz>, 20, false},
    {IsA<Criterion_RankDispSavage>, 29, false},
    {IsA<Criterion_Moran>, 40, true},
    {IsA<Criterion_HsuH>, 30, true},
    {IsA<Criterion_DuforRoy>, 17, true},
    {IsA<Criterion_WaldWolfowitzParam>, 20, true},
    {IsA<Criterion_Autocorrelation>, 32, true},
    {IsA<Criterion_FosterStuartMean>, kAlways, false},
    {IsA<Criterion_FosterStuartDisp>, kAlways, false},
    {IsA<Criterion_WaldWolfowitzSerial>, kAlways, false},
    {IsA<Criterion_WaldWolfowitzRank>, 11, true},
};

}  // namespace

TaskTestHypothesis::TaskTestHypothesis(ParametersSet* request) : results_(nullptr) {
    parameters_ = request ? request->Clone() : new ParametersSet;
}

TaskTestHypothesis::~TaskTestHypothesis() { delete results_; }

const std::string& TaskTestHypothesis::NormalLawName() {
    static const std::string name = D9().GetName(0);
    return name;
}

bool TaskTestHypothesis::SmallSampleRuleFires(const CriterionBase& criterion, int n, const std::string& lawName) {
    // The first row whose class matches decides alone; later rows are not consulted. For the row
    // {Moran, 40, true}, a non-normal law fires at any size, while under the normal law n = 39
    // fires and n = 40 does not.
    for (const SmallSampleRule& rule : kRules) {
        if (!rule.isOfClass(criterion)) continue;
        if (rule.needsNormalLaw && lawName != NormalLawName()) return true;
        return n < rule.minSize;
    }
    return false;
}

void TaskTestHypothesis::KeepResults(std::vector<TestingResult*>* results) {
    // Results handed out earlier live on with their holders.
    delete results_;
    results_ = new TestingResultList(ParamKey::TestingResultList, results);
}

int TaskTestHypothesis::Start() {
    Parameter* criteriaParameter = parameters_->Get(ParamKey::CriteriaList);
    CriteriaVector* criteria = criteriaParameter ? criteriaParameter->GetCriteria() : nullptr;
    const std::size_t count = criteria ? criteria->size() : 0;
    // Slots start null, so a criterion that is skipped, or not reached because of a stop, leaves a
    // null entry and the indexes still match the criteria list.
    auto* results = new std::vector<TestingResult*>(count, nullptr);
    KeepResults(results);
    // Zeroed before the new count is stored, so that a reader between the two sees 0 percent and
    // not the previous run's tally over the new count.
    tested_ = 0;
    count_ = count;

    // Without a size or a law the rules cannot be told to hold: they fire.
    int n = 0;
    if (Parameter* sizes = parameters_->Get(ParamKey::sampleVolumeList))
        if (std::vector<int>* v = sizes->GetVectorInt(); v && !v->empty()) n = v->front();
    std::string lawName;
    if (Parameter* laws = parameters_->Get(ParamKey::DistributionsList))
        if (DistributionsList* v = laws->GetDistributions(); v && !v->empty() && v->front())
            lawName = v->front()->GetName(0);

    // The counter advances in the loop's step, which continue also reaches, so skipped criteria
    // count as progress: with 4 criteria, 2 passed over or tested give 50 percent.
    for (std::size_t i = 0; i < count && !stopped_; tested_ = ++i) {
        CriterionBase* criterion = (*criteria)[i];
        if (!criterion || !criterion->AcceptsParameters(*parameters_)) continue;
        TestingResult* result = criterion->Test(parameters_);
        (*results)[i] = result;
        if (result && SmallSampleRuleFires(*criterion, n, lawName)) {
            result->failed = true;
            result->message = kNoPercentagePointsMessage;
            result->errorCode = 0;
        }
    }
    return 1;
}

int TaskTestHypothesis::Stop() {
    stopped_ = true;
    return Task::Stop();
}

double TaskTestHypothesis::GetProgress() {
    // Read once, so that the zero check and the division use the same value even if Start changes
    // the count in between.
    const std::size_t count = count_;
    return count == 0 ? 0.0 : 100.0 * static_cast<double>(tested_) / static_cast<double>(count);
}

ParametersSet* TaskTestHypothesis::GetResult() {
    if (!results_) return nullptr;
    auto set = std::make_unique<ParametersSet>();
    if (Parameter* criteria = parameters_->Get(ParamKey::CriteriaList)) {
        // A holder sharing the very criteria of the task, not copies.
        const int flag = criteria->GetDeepClone();
        // The flag is switched off just for this Clone and then put back, because the parameter
        // stays in the task's own request.
        criteria->SetDeepClone(0);
        set->Add(criteria->Clone());
        criteria->SetDeepClone(flag);
    }
    results_->SetDeepClone(0);
    set->Add(results_->Clone());
    return set.release();
}

int TaskTestHypothesis::Notify(const std::string& event) { return EventDispatcher::Instance()->Fire(event, this); }

/*
 * Keeps the sample rows of a test window in step across the check list, volumes_ and ids_. Row i
 * means the same sample in all three, so single rows come in through Add and go out through Erase.
 * The counting and picking methods first call DropStale, which removes rows whose registered
 * sample is gone, so even asking for a count can shorten the list.
 */
#include "ui/hypotheses/ListedSamples.h"

#include "core/Log.h"
#include "criteria/framework/CriterionBase.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TextControls.h"

namespace hypothesesui {

ListedSamples::ListedSamples(toolkit::CheckListBox* list, toolkit::Memo* sizes) : list_(list), sizes_(sizes) {
    sizes_->FollowRows(*list_);
}

void ListedSamples::ShowSizes() {
    std::string text;
    for (std::size_t i = 0; i < volumes_.size(); ++i) text += (i ? "\n" : "") + std::to_string(volumes_[i]);
    sizes_->SetText(text);
}

void ListedSamples::Add(Sample* sample, bool registered) {
    list_->AddItem(sample->Header().title, sample);
    volumes_.push_back(sample->Volume());
    // Id 0 marks a sample listed without registration. DropStale keeps such a row, so the sample
    // must outlive it.
    ids_.push_back(registered ? SampleManagerImpl::Instance().Ref(sample).id : 0);
    ShowSizes();
}

void ListedSamples::Replace(ParametersSet* set) {
    list_->Clear();
    volumes_.clear();
    ids_.clear();
    Parameter* samples = set ? set->Get(ParamKey::SamplesList) : nullptr;
    if (samples && samples->type == kParamSamplesList && samples->GetSamples())
        for (Sample* sample : *samples->GetSamples())
            if (sample) Add(sample, false);
    // Needed when no sample was added: Add has not run then, and the old sizes would stay in the
    // memo.
    ShowSizes();
}

void ListedSamples::Load(const std::vector<std::string>& files) {
    for (const std::string& file : files)
        if (Sample* sample = SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "")) Add(sample, true);
}

void ListedSamples::Erase(int i) {
    list_->Delete(i);
    volumes_.erase(volumes_.begin() + i);
    ids_.erase(ids_.begin() + i);
}

void ListedSamples::DeleteChecked() {
    // The index stays put after an erase because the next row slides into it: with rows 0 and 1
    // checked, both go at i = 0.
    for (int i = 0; i < list_->Count();) {
        if (list_->Checked(i))
            Erase(i);
        else
            ++i;
    }
    ShowSizes();
}

void ListedSamples::DropStale() {
    const SampleManagerImpl& registry = SampleManagerImpl::Instance();
    bool dropped = false;
    for (int i = 0; i < list_->Count();) {
        // The listed pointer is only compared, not followed, as its sample may already be deleted.
        if (ids_[i] == 0 || registry.Get(SampleRef{nullptr, ids_[i]}) == list_->Object(i)) {
            ++i;
            continue;
        }
        Erase(i);
        dropped = true;
    }
    if (dropped) ShowSizes();
}

void ListedSamples::SetAllChecked(bool checked) {
    for (int i = 0; i < list_->Count(); ++i) list_->SetChecked(i, checked);
}

int ListedSamples::Count() {
    DropStale();
    return list_->Count();
}

int ListedSamples::CheckedCount() {
    DropStale();
    int k = 0;
    for (int i = 0; i < list_->Count(); ++i)
        if (list_->Checked(i)) ++k;
    return k;
}

std::vector<Sample*> ListedSamples::Checked() {
    DropStale();
    std::vector<Sample*> checked;
    for (int i = 0; i < list_->Count(); ++i)
        if (list_->Checked(i)) checked.push_back(static_cast<Sample*>(list_->Object(i)));
    return checked;
}

// Last by row, not by time of ticking: with rows 1 and 4 checked it gives row 4.
Sample* ListedSamples::LastChecked() {
    DropStale();
    for (int i = list_->Count() - 1; i >= 0; --i)
        if (list_->Checked(i)) return static_cast<Sample*>(list_->Object(i));
    return nullptr;
}

// The result is either the manager's current law or the object held by fallback, so the caller
// must not delete it and must keep fallback alive while using it.
Distribution* CurrentLawOrStandard(std::unique_ptr<Distribution>& fallback) {
    if (Distribution* law = DistrManagerImpl::Instance()->GetCurrent()) return law;
    fallback.reset(DistrManagerImpl::Instance()->Create("Shift(Scale(D9(),1),0)"));
    Logger::Instance()->Log("Закон распределения не выбран: взят стандартный нормальный закон");
    return fallback.get();
}

bool Declares(const void* criterion, const std::string& key) {
    // The cast is unchecked: the pointer must have started as a CriterionBase pointer.
    const auto* c = static_cast<const CriterionBase*>(criterion);
    return c && c->declaredParameters.Has(key);
}

}  // namespace hypothesesui

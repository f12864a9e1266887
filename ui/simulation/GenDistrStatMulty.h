#pragma once
// The batch of older simulations of goodness-of-fit statistics: a step of
// one parameter of H0 or H1, several sample sizes (by count and step, or
// from a list) and several seeds, one engine run each; optionally writing
// checkpoints, resuming from a chosen checkpoint file and running at the
// lowest priority. Every field is checked before anything starts. The batch
// runs on a worker thread that steps a copy of the law (the registered laws
// are not touched) and lowers its own priority; "Отмена" or closing stops
// it within the run under way, which then writes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/simulation/GenDistrStatBase.h"

class MPSampleType;
struct Checkpoint;

namespace toolkit {
class CheckBox;
class Edit;
class Memo;
class OpenDialog;
}  // namespace toolkit

namespace simui {

// What a batch runs, read from the window's fields.
struct BatchPlan {
    int steps = 1;
    double step = 0;
    int parameter = 0;
    bool stepH1 = false;
    std::vector<std::int64_t> sizes;
    std::vector<int> seeds;
    std::int64_t firstNumber = 0;
};

// A checkpoint's values that the window takes over must fit its fields;
// false with the reason otherwise.
bool CheckpointFitsWindow(const Checkpoint& c, std::string& why);

class TGenDistrStatMulty : public TGenDistrStatBase {
public:
    explicit TGenDistrStatMulty(toolkit::Form* owner = nullptr);
    ~TGenDistrStatMulty() override;

    MPSampleType& SampleType() { return *sampleType_; }
    // The checkpoint file that the next resumed run goes on from.
    const std::string& RestoreFile() const { return restoreFile_; }

    toolkit::CheckBox* SaveRestore;
    toolkit::Button* LoadRestore;
    toolkit::OpenDialog* OpenDialogSR;
    toolkit::CheckBox* Restore;
    toolkit::CheckBox* ChangePriority;
    toolkit::Button* Button10;
    toolkit::Button* Button8;
    toolkit::Button* Button9;
    toolkit::GroupBox* GroupBox5;
    toolkit::ComboBox* TrueHypothesisModeling;
    toolkit::SpinEdit* SamplesNumber;
    toolkit::Edit* ParametrStep;
    toolkit::SpinEdit* ParametrNumEdit;
    toolkit::SpinEdit* RNDnum;
    toolkit::Edit* RNDstep;
    toolkit::SpinEdit* nNum;
    toolkit::Edit* nStep;
    toolkit::CheckBox* ListVisible;
    toolkit::Memo* nSamleList;
    toolkit::Edit* FromRndNum;

protected:
    void FormActivate() override;
    void Simulate() override;
    // Bounds the stepped parameter's number by the stepped law.
    void LawChanged() override;
    void RunControlsEnabled(bool enabled) override;
    void RunEnded(const OldSimulationRun& run) override;

private:
    void LoadRestoreClick();
    void ListVisibleClick();
    void Button8Click();
    void Button10Click();
    // False, with the message shown, when a field does not read.
    bool ReadPlan(BatchPlan& plan);

    std::unique_ptr<MPSampleType> sampleType_;
    std::string restoreFile_;
    bool panelShown_ = false;
};

void OpenGenDistrStatMulty(toolkit::Form* owner);

}  // namespace simui

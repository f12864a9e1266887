#pragma once
// What the two older windows simulating goodness-of-fit statistics share:
// the hypotheses H0 and H1 as laws of the registry with their estimated
// parameters, the sample count, size and seed, and the test, grouping and
// estimation choices, which go straight into the program's options where
// the engine reads them. Activation keeps H0 and H1 while they are still
// registered; a law that went is replaced by the current one.
//
// A simulation runs on a worker thread on copies of H0 and H1 and of the
// options (OldSimulationRun), its progress shown at the bottom; while it
// runs the commands and choices are disabled, "Отмена" stops it and
// closing stops it too. Fitting a law to a law runs on the GUI thread and
// lets messages through: the window neither closes nor starts meanwhile.

#include <memory>
#include <string>

#include "distributions/DistrManager.h"
#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class CheckBox;
class CheckListBox;
class ComboBox;
class GroupBox;
class ProgressBar;
class SpinEdit;
class StatusBar;
}  // namespace toolkit

namespace simui {

class OldSimulationRun;
class RunView;

// The estimation methods in item order, with their option codes.
inline constexpr int kOldEstimatorCount = 5;
extern const char* const kOldEstimatorCaptions[kOldEstimatorCount];
extern const int kOldEstimatorCodes[kOldEstimatorCount];

class TGenDistrStatBase : public toolkit::Form {
public:
    Distribution* H0() const { return h0_.law; }
    Distribution* H1() const { return h1_.law; }
    // A simulation or a fit is under way.
    bool Running() const;
    ~TGenDistrStatBase() override;

    toolkit::GroupBox* GroupBoxH0;
    toolkit::ComboBox* DistrListH0;
    toolkit::CheckListBox* ParametersH0;
    toolkit::Button* Button3;
    toolkit::Button* Button5;
    toolkit::GroupBox* GroupBoxH1;
    toolkit::ComboBox* DistrListH1;
    toolkit::CheckListBox* ParametersH1;
    toolkit::Button* Button4;
    toolkit::Button* Button6;
    toolkit::SpinEdit* Number;
    toolkit::SpinEdit* Volume;
    toolkit::SpinEdit* RandomInit;
    toolkit::ComboBox* TrueHypothesis;
    toolkit::CheckListBox* TestList;
    toolkit::CheckBox* Nik;
    toolkit::CheckBox* UseSmirnovTransform;
    toolkit::SpinEdit* GroupNumb;
    toolkit::ComboBox* GroupType;
    toolkit::ComboBox* EstimateMethod;
    toolkit::Button* Button7;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    // Stops the simulation under way.
    toolkit::Button* CancelCommand;
    toolkit::ProgressBar* Progress;
    toolkit::StatusBar* StatusBar1;

protected:
    // Builds the shared controls; `numberDefault` and `volumeDefault` are
    // the windows' own defaults, `hypotheses` the items of TrueHypothesis.
    TGenDistrStatBase(const std::string& name, toolkit::Form* owner, int clientWidth, int clientHeight,
                      int numberDefault, int volumeDefault, bool bothHypotheses);

    virtual void FormActivate();
    // The seventh test item of the one-run window.
    virtual void AddExtraTests() {}
    virtual void Simulate() = 0;
    // After a change of the H0 or H1 law.
    virtual void LawChanged() {}
    // After a simulation ended, its end shown.
    virtual void RunEnded(const OldSimulationRun&) {}
    // The window's own controls that a run disables.
    virtual void RunControlsEnabled(bool) {}
    // Starts the simulation and follows it.
    void StartRun(const std::shared_ptr<OldSimulationRun>& run);

    void FillParameters();
    void FillLawLists();
    void ShowGroupType();
    void ShowEstimateMethod();
    void FillTests();
    // H0 and H1 when the registry still holds them (null otherwise).
    bool LawsListed() const;
    // Makes the law H0 (or H1), known also by its registry record: a law
    // registered later at its address, once it is freed, is not taken for it.
    void SetHypothesis(bool h0, Distribution* law);
    // The law chosen as H0 (or H1) still holds its registry record.
    bool HypothesisKept(bool h0) const;
    // The weight of test i (0..5) among the options.
    static double& Weight(int i);
    // With grouping type 6 the group number is the own points' number.
    void UseOwnGroupNumber();
    // Disables the commands for a fit and keeps closing off.
    class RunScope {
    public:
        explicit RunScope(TGenDistrStatBase& form);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        TGenDistrStatBase& form_;
    };

    // H0 and H1 with the numbers of their registry records (see SetHypothesis).
    LawRef h0_;
    LawRef h1_;
    unsigned long listed_ = 0;
    // Controls are being filled from the options: no option is written.
    bool filling_ = false;
    bool fitting_ = false;
    std::unique_ptr<RunView> view_;

public:
    // One of the methods the windows offer (kOldEstimatorCodes).
    static bool KnownEstimateMethod(int code);

private:
    void UpdateCommands();
    void FormClose(toolkit::CloseAction& action);
    void DistrListChange(bool h0);
    void ParametersClickCheck(bool h0);
    void ParametersClick(bool h0);
    void FitClick(bool toH1);
    void TestListClickCheck();
    void EstimateMethodChange();
    void GroupTypeChange();
    void GroupNumbChange();
    void Button7Click();
    void Button1Click();
};

}  // namespace simui

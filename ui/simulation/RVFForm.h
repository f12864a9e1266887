#pragma once
// Functions of independent random variables: each variable X[i] takes a
// copy of a registered law, the expression over them is drawn N times and
// the values can be saved as a text sample file. A variable's copy stays
// the window's: later changes of the registry do not reach it.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Distribution;
class RandomVariableFunction;

namespace toolkit {
class Button;
class Edit;
class Label;
class ListBox;
class OpenDialog;
class ScrollBox;
class SpinEdit;
}  // namespace toolkit

namespace simui {

class TRVFForm : public toolkit::Form {
public:
    explicit TRVFForm(toolkit::Form* owner = nullptr);
    ~TRVFForm() override;

    toolkit::ListBox* Distributions;
    toolkit::Button* LoadDistr;
    toolkit::OpenDialog* OpenDistr;
    toolkit::Button* ChangeDistrParam;
    toolkit::ListBox* RandomVariables;
    toolkit::Button* add;
    toolkit::Button* back;
    toolkit::ListBox* Correspondence;
    toolkit::ScrollBox* ParameterRI;
    toolkit::SpinEdit* NumberVariables;
    toolkit::SpinEdit* SampleSize;
    toolkit::Edit* Expression;
    toolkit::Button* run;
    toolkit::Edit* FileName;
    toolkit::Button* SaveToFile;

    // The seed editor of variable i ("Seed" + i, its label "SeedLabel" + i),
    // null while the variable has no law.
    toolkit::SpinEdit* SeedEditor(int i) const;

private:
    struct Variable {
        std::unique_ptr<Distribution> law;  // the window's copy
        std::string lawName;                // the registered law it was copied from
        toolkit::SpinEdit* seed = nullptr;
        toolkit::Label* label = nullptr;
    };

    void init();
    void DistributionsClick();
    void addClick();
    void backClick();
    void runClick();
    void SaveToFileClick();
    void NumberVariablesChange();
    void ChangeDistrParamClick();
    void LoadDistrClick();

    void FillLaws();
    // Refills the law list when the registry changed since it was filled.
    void FollowRegistry();
    void MakeVariables(int n);
    void DropSeedEditor(Variable& v);
    std::string DisplayName(int i) const;
    void FillRandomVariables();
    void FillCorrespondence();
    void RenumberSeeds();

    std::vector<std::string> lawNames_;
    Distribution* chosen_ = nullptr;
    unsigned long listed_ = 0;
    std::vector<Variable> variables_;
    std::unique_ptr<RandomVariableFunction> function_;
};

void OpenRVFForm(toolkit::Form* owner);

}  // namespace simui

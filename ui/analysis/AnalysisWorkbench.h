#pragma once
// What the two statistical analysis windows share: the sample and law
// lists over the registries, the law parameter list, the graph and
// calculator buttons, the options the windows set directly, opening
// sample files and law lists, the identification law list and the search
// for anomalous observations. The windows name their controls each in its
// own way and hand them over here.
//
// The lists hold pointers into the registries, which other windows may
// empty meanwhile: every use of a listed object first compares the
// registry's change number with the one listed under and refills.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Distribution;
class Sample;

namespace toolkit {
class CheckBox;
class CheckListBox;
class ComboBox;
class Edit;
class Label;
class OpenDialog;
class SaveDialog;
class StaticText;
}  // namespace toolkit

namespace analysisui {

inline constexpr char kSampleFilter[] = "Выборки в текстовом формате|*.dat|Выборки в двоичном формате|*.obs|Все файлы|*.*";
inline constexpr char kLawFilter[] = "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*";

// The file's name without its folder, " (", the folder with its closing
// separator, ")".
std::string SampleItemText(const std::string& fileName);

// A name for the cleaned copy of a sample file: "_clean" before the
// extension of the file-name part, so that it never is the source's own.
std::string CleanSampleFileName(const std::string& source);

class AnalysisWorkbench : public toolkit::Form {
public:
    // The laws an identification runs over (registry pointers, not owned).
    const std::vector<Distribution*>& IdentificationLaws() const { return identificationLaws_; }

protected:
    AnalysisWorkbench(const std::string& name, toolkit::Form* owner);

    // The law's text in the law list.
    virtual std::string LawItemText(const Distribution& law) const = 0;

    // ---- lists ----
    // firstCurrent: with no current sample the first registered one becomes
    // current; folderInText: item texts as SampleItemText gives them.
    void FillSampleList(bool firstCurrent, bool folderInText);
    void FillLawList();
    void FillParameterList();
    // The selected item's sample, after a refill when the registry changed
    // (then null: the user chooses again).
    Sample* SelectedSample();
    Distribution* SelectedLaw();
    void ShowSampleTexts(Sample* sample);
    // Shows a modal window made here; the activation that follows keeps
    // the window's own choices.
    void RunModal(const std::function<void()>& show);
    // True once per activation that follows RunModal.
    bool TakeReturnFromModal();

    // ---- shared handlers ----
    void SamplesListChange();
    void AllSamplesClick();
    void DistrListChange();
    void ParametersClickCheck();
    void UseSmirnovTransformClick();
    void CreateGraphicsClick();
    void VisualSearchClick();
    void OpenSampleBtnClick(bool folderInText);
    void ShowSampleClick();
    void ShowResultsClick();
    void CDFClick();
    void HistogramClick();
    void NuclearEstimatorClick();
    void LawGraphClick(int plotType);
    void GraphCommandClick();
    void LawParametersClick();
    // The parameter editor, then the law list (refillLaws) or only the
    // parameter list refilled.
    void SetParametersClick(bool refillLaws);
    void LawCalculatorClick(bool quantiles);
    void SampleCalculatorClick(bool quantiles);
    void SmoothedTailClick();
    void CalcMomentsClick();
    void CleanSamplesClick();
    void OpenLawListClick();
    void IdentificationClick();
    void AnomalousObservationsClick();
    // The options the window shows, as activation reloads them.
    void ShowOptions();

    toolkit::ComboBox* sampleList_ = nullptr;
    toolkit::Label* countSample_ = nullptr;
    toolkit::CheckBox* allSamples_ = nullptr;
    toolkit::StaticText* title_ = nullptr;
    toolkit::CheckBox* smirnov_ = nullptr;
    toolkit::ComboBox* lawList_ = nullptr;
    toolkit::CheckBox* identification_ = nullptr;
    toolkit::CheckListBox* parameters_ = nullptr;
    toolkit::Edit* resultsName_ = nullptr;
    toolkit::CheckBox* createGraphics_ = nullptr;
    toolkit::CheckBox* visualSearch_ = nullptr;
    toolkit::OpenDialog* openSample_ = nullptr;
    toolkit::OpenDialog* openDistr_ = nullptr;

    std::vector<Distribution*> identificationLaws_;
    unsigned long listedSamples_ = 0;
    unsigned long listedLaws_ = 0;
    bool folderInText_ = false;
    bool firstCurrent_ = true;
    bool returnFromModal_ = false;
};

}  // namespace analysisui

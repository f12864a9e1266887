#pragma once
// The statistical analysis window: samples, laws and goodness-of-fit
// criteria are chosen, the laws' parameters estimated and the fit of every
// chosen law to every chosen sample tested with every checked criterion in
// one batch; the results open in the identification results window, from
// which missing p-values are simulated. Around it the workbench of graphs,
// calculators, own grouping points and anomalous observations.
//
// "Оценить и проверить" runs the batch on a worker thread
// (EstimateAndTestRun): the memo under the commands tells its progress,
// "Отмена" or closing the window stops it, and a stopped run neither opens
// the results nor changes a law; the memo says it was stopped.
//
// Made once, at the first use of its main-window item, and shown again at
// later uses; closing hides it.

#include <memory>
#include <string>
#include <vector>

#include "ui/analysis/AnalysisWorkbench.h"

class CriterionBase;
class GroupingSettings;
class ParametersSet;
class StatOpt;

namespace toolkit {
class Button;
class GroupBox;
class Memo;
class PageControl;
class PictureButton;
class RadioButton;
class RadioGroup;
class SpinEdit;
class Timer;
class ValueListEditor;
}  // namespace toolkit

namespace analysisui {

class EstimateAndTestRun;

inline constexpr char kRunStopped[] = "Оценивание и проверка остановлены до конца; результаты не показаны";

// The estimation methods in list order and their codes.
inline constexpr int kMethodCount = 5;
extern const char* const kMethodCaptions[kMethodCount];
extern const int kMethodCodes[kMethodCount];
// The grouping types in list order and their codes.
inline constexpr int kGroupTypeCount = 6;
extern const char* const kGroupTypeCaptions[kGroupTypeCount];
extern const int kGroupTypeCodes[kGroupTypeCount];

inline constexpr char kUnknownGroupingType[] = "Тип группирования не известен обработчику";

}  // namespace analysisui

class TStatisticalAnalysisF : public analysisui::AnalysisWorkbench {
public:
    explicit TStatisticalAnalysisF(toolkit::Form* owner = nullptr);
    ~TStatisticalAnalysisF() override;

    // The window of the main window's item: made at the first use, owned by
    // the main window, shown modeless.
    static void Open(toolkit::Form& mainWindow);

    const std::vector<double>& OwnPoints() const { return OwnPoints_; }
    const ParametersSet* CriteriaParameters() const { return CriteriaParameters_; }

    // "Выборка"
    toolkit::ComboBox* SamplesList;
    toolkit::Label* CountSample;
    toolkit::CheckBox* AllSamples;
    toolkit::StaticText* Title;
    toolkit::CheckBox* UseSmirnovTransform;
    toolkit::PictureButton* OpenSampleBtn;
    toolkit::PictureButton* ShowSample;
    toolkit::PictureButton* CDF;
    toolkit::PictureButton* Histogram;
    toolkit::PictureButton* NuclearEstimator;
    toolkit::Button* SampleQuantiles;
    toolkit::Button* OrderQuantilesBySmothenedTail;
    toolkit::Button* Frequences;
    toolkit::PictureButton* CleanSamples;
    toolkit::PictureButton* CalcMoments;
    // "Закон распределения"
    toolkit::ComboBox* DistrList;
    toolkit::CheckBox* Identification;
    toolkit::CheckListBox* Parameters;
    toolkit::PictureButton* BitBtn5;
    toolkit::PictureButton* BitBtn6;
    toolkit::PictureButton* BitBtn7;
    toolkit::PictureButton* BitBtn8;
    toolkit::Button* BitBtn12;
    toolkit::Button* Button3;
    toolkit::Button* BitBtn15;
    // "Критерии"
    toolkit::CheckListBox* CriteriaList;
    toolkit::ValueListEditor* ValuesList;
    // "Метод оценивания"
    toolkit::ComboBox* EstimationMethodList;
    toolkit::RadioButton* EstimateByPunctualSample;
    toolkit::RadioButton* EstimateByGroupedSample;
    toolkit::CheckBox* VisualSearch;
    // "Результаты"
    toolkit::CheckBox* FileResults;
    toolkit::Edit* FileResultsName;
    toolkit::PictureButton* ShowResults;
    toolkit::CheckBox* CreateGraphics;
    // Grouping and censoring
    toolkit::PageControl* GroupCensor;
    toolkit::ComboBox* GrType;
    toolkit::SpinEdit* IntervalsCount;
    toolkit::Button* OwnerPoints;
    toolkit::Label* LabelUniformGrouping;
    toolkit::Label* LabelLeftBound;
    toolkit::Label* LabelRightBound;
    toolkit::Edit* GroupingLeftBound;
    toolkit::Edit* GroupingRightBound;
    toolkit::RadioGroup* ViewCens;
    toolkit::PageControl* CensType;
    toolkit::Edit *LeftI, *RightI, *LeftII, *RightII;
    // Bottom
    toolkit::Button* EstimateAndTestBtn;
    toolkit::Button* AnomalousObservations;
    toolkit::Button* GraphCommand;
    toolkit::Button* CloseBtn;
    // Stops the estimation and tests under way.
    toolkit::Button* CancelBtn;
    // The run's progress, or that it was stopped.
    toolkit::Memo* Results;
    // Shows the run's progress and takes its end.
    toolkit::Timer* RunTimer;
    toolkit::OpenDialog* OpenSample;
    toolkit::OpenDialog* OpenDistr;

protected:
    std::string LawItemText(const Distribution& law) const override;

private:
    void FormActivate();
    void FormDestroy();
    void FillEstimationMethods();
    void FillGroupingTypes();
    void FillCriteriaList(bool keepChecks);
    void FreeCriteria();
    void GrTypeChange();
    void CriteriaListClickCheck();
    void ValuesListEnter();
    void ValuesListExit();
    void OwnerPointsClick();
    void EstimateAndTestBtnClick();
    void CancelBtnClick();
    void RunTimerTick();
    void RunFinished();
    // A run that ended: logs the results, gives the estimates to the laws
    // and opens the results window.
    void ShowRunResults(analysisui::EstimateAndTestRun& run);
    void UpdateCommands();
    // The request's parts; false stops the run silently.
    bool RequestSamples(std::vector<Sample*>& samples);
    bool RequestLaws(std::vector<Distribution*>& laws);
    bool CheckedCriteria(std::vector<CriterionBase*>& criteria);
    std::unique_ptr<StatOpt> MakeStatOpt();
    // Throws the error text for no type, the conversion error for a bound.
    std::unique_ptr<GroupingSettings> MakeGroupingSettings();
    void ShowOwnPointsCaption();

    std::vector<CriterionBase*> criteria_;  // the items' copies, owned
    ParametersSet* CriteriaParameters_ = nullptr;
    std::string EnteredValue_;
    std::vector<double> OwnPoints_;
    // Points chosen in the window's own dialog; the options' points then
    // no longer replace them.
    bool ownPointsChosen_ = false;
    std::shared_ptr<analysisui::EstimateAndTestRun> run_;
    // The run identifies over the chosen laws ("Идентификация" checked).
    bool runIdentifies_ = false;
};

#pragma once
// The older statistical analysis window: the same sample, law and graph
// workbench as the analysis window, but estimation, goodness of fit and
// identification are the identification engine's, on the registries'
// current sample and law, with the fit statistics the options W0 to W6
// weigh. Made at start-up and kept for the whole run; the engine looks up
// its save dialog "SaveClr" here.
//
// "Оценить и проверить" runs the identification on a worker thread
// (IdentificationRun): the status bar tells its progress, "Отмена" or
// closing the window stops it, and only a run that ended changes the laws,
// the current sample and law and the reports. An engine run of another
// window on the GUI thread, which lets messages through, disables the
// commands and puts closing off until it returns.

#include <memory>
#include <string>

#include "ui/analysis/AnalysisWorkbench.h"

namespace toolkit {
class Action;
class Button;
class PictureButton;
class StatusBar;
class Timer;
}  // namespace toolkit

namespace analysisui {
class IdentificationRun;
}

// The engine's method codes of the items of "Метод оценивания".
namespace analysisui {
inline constexpr int kStatAnMethodCodes[] = {0, 2, 4, 5, 6};
}

class TStatAn : public analysisui::AnalysisWorkbench {
public:
    explicit TStatAn(toolkit::Form* owner = nullptr);

    // "Выборка"
    toolkit::ComboBox* SampleList;
    toolkit::Label* CountSample;
    toolkit::CheckBox* AllSample;
    toolkit::StaticText* Title;
    toolkit::CheckBox* UseSmirnovTransform;
    toolkit::PictureButton* BitBtn1;
    toolkit::PictureButton* BitBtn2;
    toolkit::PictureButton* BitBtn3;
    toolkit::PictureButton* BitBtn4;
    toolkit::PictureButton* BitBtn10;
    toolkit::Button* BitBtn14;
    toolkit::Button* Button5;
    toolkit::Button* Button4;
    toolkit::PictureButton* CalcMoments;
    toolkit::PictureButton* BitBtn9;
    // "Закон распределения"
    toolkit::ComboBox* DistrList;
    toolkit::CheckListBox* Parameters;
    toolkit::CheckBox* AllDistr;
    toolkit::PictureButton* BitBtn5;
    toolkit::PictureButton* BitBtn6;
    toolkit::PictureButton* BitBtn7;
    toolkit::PictureButton* BitBtn8;
    toolkit::Button* BitBtn12;
    toolkit::Button* Button3;
    toolkit::Button* BitBtn15;
    // "Критерии согласия": W0 to W6
    toolkit::CheckBox* W[7];
    // "Метод оценивания"
    toolkit::ComboBox* EstimateMethod;
    toolkit::CheckBox* VisualSearch;
    // "Результаты"
    toolkit::CheckBox* FileResults;
    toolkit::Edit* FileResultsName;
    toolkit::PictureButton* BitBtn11;
    toolkit::CheckBox* CreateGraphics;
    // Bottom
    toolkit::Button* StatCommand;
    toolkit::Button* Button2;
    toolkit::Button* GraphCommand;
    toolkit::Button* Button6;
    // Stops the identification under way.
    toolkit::Button* CancelCommand;
    toolkit::StatusBar* StatusBar1;
    // Shows the run's progress and takes its end.
    toolkit::Timer* RunTimer;
    toolkit::OpenDialog* OpenSample;
    toolkit::OpenDialog* OpenDistr;
    // Enables the commands by the engine's state, and closes once a run
    // that put closing off is over.
    toolkit::Action* BusyAction;

    // The goodness-of-fit boxes W0..W6 as the options have them.
    void ShowFitStatistics();

protected:
    std::string LawItemText(const Distribution& law) const override;

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void EstimateMethodChange();
    void StatCommandClick();
    void CancelCommandClick();
    void RunTimerTick();
    void RunFinished();
    void UpdateCommands();

    bool closePending_ = false;
    std::shared_ptr<analysisui::IdentificationRun> run_;
};

#pragma once
// A new sample simulated from a registered law, of any type the pages
// choose (exact, grouped, interval, censored), optionally distorted by the
// current transform and written to a sample file. The sample exists only
// as that file: the sample registry does not get it.
//
// The simulation runs on a thread of its own, its stage in the status bar
// and the window's commands disabled; "Отмена" (or closing the window) stops
// it at the end of the stage it is in, with nothing written unless the
// writing had begun, which writes the file whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "ui/analysis/SampleTypePages.h"
#include "ui/toolkit/Form.h"

class Distribution;
class Transform;

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Memo;
class OpenDialog;
class PageControl;
class PopupMenu;
class SpinEdit;
}  // namespace toolkit

namespace analysisui {

// What one simulation needs. The laws and the transform stay the caller's.
struct NewSampleRequest {
    std::string title;
    std::string fileName;
    SampleTypeChoice choice;
    std::int64_t n = 0;
    int seed = 1;
    Distribution* law = nullptr;
    // Used for random censoring (type 12) only.
    Distribution* censoringLaw = nullptr;
    const Transform* transform = nullptr;
};

// Seeds the law's generator, simulates the sample and writes it as a text
// sample file; false, with the message to show, when the sample could not
// be made (nothing is written then) or its file not written (the old one
// stays). `stopped`, asked between the stages (simulation, transform,
// writing), gives up before the next one: false with no message, nothing
// written.
bool WriteSimulatedSample(const NewSampleRequest& request, std::string& message,
                          const std::function<bool()>& stopped = nullptr);

class TNewSample : public toolkit::Form {
public:
    explicit TNewSample(toolkit::Form* owner = nullptr);
    // Stops a run still going and waits for its thread.
    ~TNewSample() override;

    toolkit::PageControl* SampleType;
    toolkit::Memo* Memo1;
    toolkit::SpinEdit* n;
    toolkit::SpinEdit* RandomInit;
    toolkit::Edit* FileName;
    toolkit::Edit* Title;
    toolkit::ComboBox* DistrList;
    toolkit::Button* LoadDistr;
    toolkit::Button* ChangeDistrParam;
    toolkit::Button* BitBtn4;
    toolkit::CheckBox* UseTransform;
    toolkit::ComboBox* TransformList;
    toolkit::Button* ChangeTransformParam;
    SampleTypePages pages;
    toolkit::ComboBox* CensDistrList;
    toolkit::Button* ChangeCDistrParam;
    toolkit::Button* DistrGraph;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Button* BitBtn1;
    toolkit::Button* BitBtn2;
    toolkit::Button* BitBtn3;
    toolkit::PopupMenu* PMenuStrGrid;
    toolkit::OpenDialog* OpenDistr;

    // The chosen laws while they are registered, else null.
    Distribution* GeneratingLaw() const;
    Distribution* CensoringLaw() const;
    // True from "Моделирование" until the run's end is handled.
    bool Simulating() const { return run_ != nullptr; }

private:
    class Simulation;
    void FormActivate();
    void FillLaws();
    void FillTransforms();
    void ShowLawNames();
    void DistrListChange();
    void CensDistrListChange();
    void BitBtn4Click();
    void ChangeDistrParamClick();
    void ChangeCDistrParamClick();
    void LoadDistrClick();
    void DistrGraphClick();
    void CensTypeChange();
    void UseTransformClick();
    void TransformListChange();
    void ChangeTransformParamClick();
    void AfterPaste();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose(toolkit::CloseAction& action);
    // On the GUI thread once the run's thread is done.
    void RunEnded();
    void SetCommandsEnabled(bool enabled);
    // The law while its record is registered: one another window removed
    // is never used, nor one registered later at its address.
    static Distribution* Live(const LawRef& law);

    LawRef law_;
    LawRef censoringLaw_;
    // The registry's records of the laws of either list (they list the
    // same laws), item by item.
    std::vector<LawRef> listed_;
    bool activated_ = false;
    unsigned long lawsListed_ = 0;
    unsigned long transformsListed_ = 0;
    std::unique_ptr<Simulation> run_;
    // The window was closed during the run: it closes once the run is over.
    bool closeAfterRun_ = false;
    // False once the window goes: the run's last post then finds no window.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analysisui

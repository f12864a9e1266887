/*
 * Drives an analysis window over samples and laws that live in two process-wide registries. The
 * lists hold pointers to the registries' objects and the change number they were filled under; a
 * selection is handed out only while that number still holds. Choosing an item makes it current in
 * its registry, and the graph commands read it from there. Windows opened from here run inside
 * RunModal, whose flag tells a refill of the laws to keep those chosen for identification. During
 * the search for anomalies the engine's user interface is wrapped, then put back.
 */
#include "ui/analysis/AnalysisWorkbench.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/SettingsReader.h"
#include "ui/analysis/LawCalculators.h"
#include "ui/analysis/SampleCalculators.h"
#include "ui/analysis/SmoothQuantilsForm.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/DistrList.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/FileViewer.h"
#include "ui/shell/FrequencyForm.h"
#include "ui/shell/MainWindowEngineUi.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SetParmForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace analysisui {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Compares the files meant, not the spelling: data/../a.dat and a.dat are the same. An empty name
// matches nothing, not even another empty one.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    const std::filesystem::path osA = platform::ToOsPath(a), osB = platform::ToOsPath(b);
    // The weak form also resolves a path whose last parts do not exist yet, as is usual for a file
    // about to be saved.
    const auto left = std::filesystem::weakly_canonical(std::filesystem::absolute(osA, error), error);
    const auto right = std::filesystem::weakly_canonical(std::filesystem::absolute(osB, error), error);
    // With an error still set there are no paths to rely on, and only identical texts count as the
    // same file.
    return error ? a == b : left == right;
}

// Keeps a cleaned sample off its source's file: a view carries its source's
// name, and the engine would write the cleaned records over the source.
class CleanFileUi : public EngineUi {
public:
    // The wrapped interface is held by reference and must outlive this object; the source name is
    // a copy of its own.
    CleanFileUi(EngineUi& inner, std::string source) : inner_(inner), source_(std::move(source)) {}
    void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) override {
        inner_.ShowFit(sample, law, lawIntervals);
    }
    bool ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) override {
        if (!inner_.ConfirmRemoval(question, fileName, filterIndex)) return false;
        // Tested after the inner dialog has answered, because only then is fileName the user's
        // choice. An empty source matches nothing, so the choice then passes unchanged.
        if (SameFile(fileName, source_)) {
            fileName = CleanSampleFileName(source_);
            Logger::Instance()->Log("Чистая выборка записана в " + fileName + ", а не поверх исходной выборки");
        }
        return true;
    }
    void ProcessMessages() override { inner_.ProcessMessages(); }

private:
    EngineUi& inner_;
    std::string source_;
};

}  // namespace

// Puts the bare name first and the folder after it: runs/a.dat becomes a.dat (runs/), and a name
// without a folder ends in empty parentheses.
std::string SampleItemText(const std::string& fileName) {
    std::size_t cut = fileName.size();
    while (cut > 0 && !IsSeparator(fileName[cut - 1])) --cut;
    return fileName.substr(cut) + " (" + fileName.substr(0, cut) + ")";
}

std::string CleanSampleFileName(const std::string& source) {
    std::size_t nameStart = source.size();
    while (nameStart > 0 && !IsSeparator(source[nameStart - 1])) --nameStart;
    const std::size_t point = source.find_last_of('.');
    // A point before the file name belongs to a folder and is no extension: runs.1/data becomes
    // runs.1/data_clean, while runs/a.dat becomes runs/a_clean.dat.
    const std::size_t cut = point == std::string::npos || point < nameStart ? source.size() : point;
    return source.substr(0, cut) + "_clean" + source.substr(cut);
}

AnalysisWorkbench::AnalysisWorkbench(const std::string& name, Form* owner) : Form(name, owner) {}

void AnalysisWorkbench::FillSampleList(bool firstCurrent, bool folderInText) {
    // Both choices are remembered, so that a refill started by SelectedSample gives the list the
    // same form.
    firstCurrent_ = firstCurrent;
    folderInText_ = folderInText;
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    sampleList_->Clear();
    for (auto it = registry.Begin(); it != registry.End(); ++it)
        if (it->sample)
            sampleList_->AddItem(folderInText ? SampleItemText(it->sample->FileName()) : it->sample->FileName(),
                                 it->sample);
    listedSamples_ = registry.ChangeNumber();
    Sample* current = registry.GetCurrent();
    // A current sample the registry no longer holds is none.
    if (current && sampleList_->IndexOfObject(current) < 0) current = nullptr;
    if (!current && firstCurrent && sampleList_->Count() > 0) {
        current = static_cast<Sample*>(sampleList_->Object(0));
        registry.SetCurrent(current);
    }
    shellui::SelectComboItemByObject(sampleList_, current);
    if (current) ShowSampleTexts(current);
}

void AnalysisWorkbench::ShowSampleTexts(Sample* sample) {
    if (!sample) return;
    title_->SetCaption(sample->GetName(0));
    resultsName_->SetText(sample->ResultsFileName());
}

void AnalysisWorkbench::FillLawList() {
    DistrManagerImpl& registry = *DistrManagerImpl::Instance();
    lawList_->Clear();
    std::vector<Distribution*> all;
    registry.GetAll(all);
    // After a window of its own the identification keeps the laws chosen,
    // those still registered.
    const bool keep = returnFromModal_;
    std::vector<Distribution*> kept;
    // A set, not a scan per law: a law file may bring 10^5 laws.
    const std::unordered_set<Distribution*> registered(all.begin(), all.end());
    for (Distribution* law : identificationLaws_)
        if (registered.count(law) != 0) kept.push_back(law);
    // Rebuilt in registry order with every law, which is the choice when nothing is to be kept.
    identificationLaws_.clear();
    for (Distribution* law : all) {
        lawList_->AddItem(LawItemText(*law), law);
        identificationLaws_.push_back(law);
    }
    // With A and C chosen and A and B registered now, the choice becomes A alone; without the flag
    // it would be A and B.
    if (keep) identificationLaws_ = kept;
    listedLaws_ = registry.ChangeNumber();
    shellui::SelectComboItemByObject(lawList_, registry.GetCurrent());
    FillParameterList();
}

// Shows the registry's current law, not the list's selection. Item i is parameter i, and
// ParametersClickCheck relies on that when it writes the marks back.
void AnalysisWorkbench::FillParameterList() {
    parameters_->Clear();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        parameters_->AddItem("t[" + ToString(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                             ParameterKindText(law->GetParameterKind(i)));
        parameters_->SetChecked(i, law->IsEstimated(i) != 0);
    }
}

// A changed registry may have freed the objects listed, so no stored pointer is used then: the
// list is refilled and the call reports no selection. Callers must take null as nothing to do,
// which drops the user's choice once.
Sample* AnalysisWorkbench::SelectedSample() {
    if (SampleManagerImpl::Instance().ChangeNumber() != listedSamples_) {
        FillSampleList(firstCurrent_, folderInText_);
        return nullptr;
    }
    const int i = sampleList_->ItemIndex();
    return i < 0 ? nullptr : static_cast<Sample*>(sampleList_->Object(i));
}

Distribution* AnalysisWorkbench::SelectedLaw() {
    // As with the samples, a stale list is refilled instead of read. Unless a modal return is
    // pending, that refill also resets the laws chosen for identification to all of them.
    if (DistrManagerImpl::Instance()->ChangeNumber() != listedLaws_) {
        FillLawList();
        return nullptr;
    }
    const int i = lawList_->ItemIndex();
    return i < 0 ? nullptr : static_cast<Distribution*>(lawList_->Object(i));
}

void AnalysisWorkbench::RunModal(const std::function<void()>& show) {
    // The activation may come inside the modal loop, as the window closes.
    returnFromModal_ = true;
    show();
}

// Reads and clears in one step, so that one stretch of modal windows is counted as one return.
bool AnalysisWorkbench::TakeReturnFromModal() {
    const bool back = returnFromModal_;
    returnFromModal_ = false;
    return back;
}

void AnalysisWorkbench::SamplesListChange() {
    Sample* sample = SelectedSample();
    if (!sample) return;
    SampleManagerImpl::Instance().SetCurrent(sample);
    ShowSampleTexts(sample);
}

void AnalysisWorkbench::AllSamplesClick() {
    // Only checking acts. It leaves no current sample, so the commands for a single sample return
    // at once while CDFClick draws every sample.
    if (!allSamples_->Checked()) return;
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    sampleList_->SetItemIndex(-1);
}

void AnalysisWorkbench::DistrListChange() {
    Distribution* law = SelectedLaw();
    if (!law) return;
    DistrManagerImpl::Instance()->SetCurrent(law);
    FillParameterList();
}

void AnalysisWorkbench::ParametersClickCheck() {
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    // The list may have been filled for another law than the current one, so both counts bound the
    // loop. All marks are written back, not just the one clicked.
    for (int i = 0; i < law->GetParameterCount() && i < parameters_->Count(); ++i)
        law->SetEstimated(i, parameters_->Checked(i) ? 1 : 0);
}

void AnalysisWorkbench::UseSmirnovTransformClick() { GlobalOptions.UseSmirnovTransform = smirnov_->Checked() ? 1 : 0; }
void AnalysisWorkbench::CreateGraphicsClick() { GlobalOptions.IdentGraph = createGraphics_->Checked() ? 1 : 0; }
void AnalysisWorkbench::VisualSearchClick() { GlobalOptions.VisualSearch = visualSearch_->Checked() ? 1 : 0; }

void AnalysisWorkbench::ShowOptions() {
    createGraphics_->SetChecked(GlobalOptions.IdentGraph != 0);
    // Only the value 1 shows as checked here, whereas the other two switches show any value but 0.
    visualSearch_->SetChecked(GlobalOptions.VisualSearch == 1);
    countSample_->SetCaption(ToString(SampleManagerImpl::Instance().Count()));
    smirnov_->SetChecked(GlobalOptions.UseSmirnovTransform != 0);
}

void AnalysisWorkbench::OpenSampleBtnClick(bool folderInText) {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    if (openSample_->Execute()) {
        // A stale list is refilled before new items are appended, because the number recorded in
        // the loop would otherwise pass its old pointers off as valid.
        if (registry.ChangeNumber() != listedSamples_) FillSampleList(firstCurrent_, folderInText_);
        for (const std::string& file : openSample_->Files) {
            // A file that gives no sample is told in the log by the registry.
            Sample* sample = registry.CreateAndAdd(file, "", true, "");
            // Recorded after each file, since the new sample is added to the list by hand below;
            // without this SelectedSample would take the addition for a foreign change and refill.
            listedSamples_ = registry.ChangeNumber();
            if (!sample) continue;
            sampleList_->SetItemIndex(sampleList_->AddItem(SampleItemText(file), sample));
            // Each file read becomes current in turn, so the last one that gives a sample stays
            // so.
            registry.SetCurrent(sample);
            ShowSampleTexts(sample);
        }
    }
    (void)folderInText;
    countSample_->SetCaption(ToString(registry.Count()));
}

namespace {

void ShowFile(Form* owner, const std::string& fileName) {
    Application* app = Application::Instance();
    // The cast gives null both when no such form exists and when a form of that name has another
    // class; a viewer of its own, gone on return, then serves.
    if (auto* viewer = app ? dynamic_cast<shellui::TFileViewer*>(app->FindForm("FileViewer")) : nullptr) {
        viewer->FileName = fileName;
        viewer->ShowModal();
        return;
    }
    shellui::TFileViewer viewer(owner);
    viewer.FileName = fileName;
    viewer.ShowModal();
}

}  // namespace

void AnalysisWorkbench::ShowSampleClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    if (!sample) return;
    // Copied, so that the viewer needs nothing from the sample while its window is open.
    const std::string name = sample->FileName();
    RunModal([&] { ShowFile(this, name); });
}

void AnalysisWorkbench::ShowResultsClick() {
    // Taken from the field as it stands, so a name typed there by the user is the one opened.
    const std::string name = resultsName_->Text();
    RunModal([&] { ShowFile(this, name); });
}

void AnalysisWorkbench::CDFClick() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // The form lives on this stack frame; the lambda may refer to it because RunModal returns only
    // after show has.
    Graphs::TGraphForm graph;
    if (allSamples_->Checked()) {
        for (auto it = registry.Begin(); it != registry.End(); ++it) {
            if (!it->sample) continue;
            graph.AddSample(it->sample);
            graph.Graph().SetPlotType(0);
        }
        // With no sample in any record there is nothing to draw and no window opens.
        if (graph.Graph().Objects().empty()) return;
    } else {
        Sample* sample = registry.GetCurrent();
        if (!sample) return;
        graph.AddSample(sample);
        graph.Graph().SetPlotType(0);
    }
    RunModal([&] { graph.ShowModal(); });
}

void AnalysisWorkbench::HistogramClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    if (!sample) return;
    Graphs::TGraphForm graph;
    graph.AddSample(sample);
    graph.Graph().SetPlotType(1);
    RunModal([&] { graph.ShowModal(); });
}

void AnalysisWorkbench::NuclearEstimatorClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    if (!sample) return;
    Graphs::TGraphForm graph;
    graph.AddSample(sample);
    graph.ShowKernelEstimates();
    graph.Graph().SetPlotType(1);
    RunModal([&] { graph.ShowModal(); });
}

void AnalysisWorkbench::LawGraphClick(int plotType) {
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    Graphs::TGraphForm graph;
    graph.AddDistribution(law);
    graph.Graph().SetPlotType(plotType);
    RunModal([&] { graph.ShowModal(); });
}

void AnalysisWorkbench::GraphCommandClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    // IdentificationClick clears the current law when it is checked, so this command then does
    // nothing until a law is current again.
    if (!sample || !law) return;
    Graphs::TGraphForm graph;
    graph.AddSampleWithDistribution(sample, law);
    graph.AddDistribution(law);
    RunModal([&] { graph.ShowModal(); });
}

void AnalysisWorkbench::LawParametersClick() {
    RunModal([this] {
        shellui::TDistrPar window(this);
        window.ShowModal();
    });
    // Filled again after the window closes, so that parameters changed there show in the list.
    FillParameterList();
}

void AnalysisWorkbench::SetParametersClick(bool refillLaws) {
    RunModal([this] {
        shellui::TSetParmForm window(this);
        window.ShowModal();
    });
    // The item texts of the laws are made when the list is filled, so changed laws need the full
    // refill. FillLawList ends by filling the parameters too, so they are fresh in both branches.
    if (refillLaws)
        FillLawList();
    else
        FillParameterList();
}

void AnalysisWorkbench::LawCalculatorClick(bool quantiles) {
    RunModal([this, quantiles] {
        if (quantiles)
            OpenQuantilForm(this);
        else
            OpenProbabilityForm(this);
    });
    Distribution* current = DistrManagerImpl::Instance()->GetCurrent();
    // The number is checked before the selection, because after a change the listed pointers say
    // nothing about the registry. If the number holds and the selected item is already the current
    // law, nothing is rebuilt.
    if (DistrManagerImpl::Instance()->ChangeNumber() != listedLaws_) {
        FillLawList();
        return;
    }
    const int i = lawList_->ItemIndex();
    if (i < 0 || lawList_->Object(i) != current) {
        shellui::SelectComboItemByObject(lawList_, current);
        FillParameterList();
    }
}

void AnalysisWorkbench::SampleCalculatorClick(bool quantiles) {
    RunModal([this, quantiles] {
        if (quantiles)
            OpenProcentForm(this);
        else
            shellui::OpenFrequencyForm(this);
    });
    // Here the window's selection wins over a current sample set meanwhile by the calculator, the
    // reverse of LawCalculatorClick. If the registry has changed, SelectedSample refills the list
    // and returns null, and the current sample is left as the refill set it.
    if (Sample* sample = SelectedSample()) {
        SampleManagerImpl::Instance().SetCurrent(sample);
        ShowSampleTexts(sample);
    }
}

void AnalysisWorkbench::SmoothedTailClick() {
    // The calculator formats its numbers itself: the process's separator
    // stays as it is.
    RunModal([this] { OpenSmoothQuantilsForm(this); });
}

void AnalysisWorkbench::CalcMomentsClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    if (!sample) return;
    RunModal([this, sample] { OpenMomentsCalc(this, sample); });
}

void AnalysisWorkbench::CleanSamplesClick() {
    sampleList_->SetItemIndex(-1);
    // Emptied before the registry, so that no item points at a freed sample in between.
    sampleList_->Clear();
    // The registry frees what it held; no current sample is left to point
    // at a freed one. Other windows refill by the change number.
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    registry.SetCurrent(nullptr);
    registry.Clear();
    // The empty list matches the empty registry, so it is marked as up to date and needs no
    // refill.
    listedSamples_ = registry.ChangeNumber();
    countSample_->SetCaption("0");
}

void AnalysisWorkbench::OpenLawListClick() {
    if (!openDistr_->Execute()) return;
    // The files chosen replace the laws instead of adding to them. Clearing comes before the
    // unchecking below, whose handler would otherwise make the first old law current just before
    // it is deleted.
    DistrManagerImpl::Instance()->Clear();
    // Unchecking runs its click handler when it was checked.
    identification_->SetChecked(false);
    for (const std::string& file : openDistr_->Files) ReadInitializationFile(file);
    FillLawList();
}

void AnalysisWorkbench::IdentificationClick() {
    DistrManagerImpl& registry = *DistrManagerImpl::Instance();
    if (identification_->Checked()) {
        // Cleared before the possible refill below, which selects the registry's current law and
        // would bring the old selection back.
        registry.SetCurrent(nullptr);
        lawList_->SetItemIndex(-1);
        parameters_->Clear();
        if (registry.ChangeNumber() != listedLaws_) FillLawList();
        // The picker works on a copy, so leaving it without a choice keeps the earlier set.
        std::vector<Distribution*> laws = identificationLaws_;
        bool picked = false;
        RunModal([&] { picked = shellui::PickDistributions(laws); });
        if (picked) identificationLaws_ = laws;
        return;
    }
    if (registry.ChangeNumber() != listedLaws_) FillLawList();
    std::vector<Distribution*> all;
    registry.GetAll(all);
    // Back to a single law: the first registered one becomes current. With no laws the current one
    // is not touched.
    if (!all.empty()) {
        registry.SetCurrent(all.front());
        shellui::SelectComboItemByObject(lawList_, all.front());
    }
    FillParameterList();
}

void AnalysisWorkbench::AnomalousObservationsClick() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    Ident* ident = GetIdent();
    if (!ident) return;
    // The engine looks the dialog up in the older analysis window.
    Application* app = Application::Instance();
    Form* host = app ? app->FindForm("StatAn") : nullptr;
    if (!host) host = this;
    // Owned by the host window so that it can be found there under its name, and destroyed at the
    // end of this call.
    auto dialog = std::make_unique<SaveDialog>(host, "SaveClr");
    dialog->Filter = shellui::kSaveCleanFilter;
    dialog->Title = shellui::kSaveCleanTitle;
    const std::string source = sample ? sample->FileName() : std::string();
    // Without a current sample the source is empty and the dialog gets no suggested name.
    if (!source.empty()) dialog->FileName = CleanSampleFileName(source);
    EngineUi* previous = &GetEngineUi();
    CleanFileUi ui(*previous, source);
    SetEngineUi(&ui);
    // Declared after ui and so destroyed before it: the engine is given back its former interface
    // while the wrapper still exists, also when the search throws.
    struct Restore {
        EngineUi* previous;
        // If the null interface was in place, a null pointer is set again instead of that object's
        // address.
        ~Restore() { SetEngineUi(previous == &GetNullEngineUi() ? nullptr : previous); }
    } restore{previous};
    // The search may put questions to the user through ui, so it runs like a window and a refill
    // of the laws during it keeps the laws chosen.
    RunModal([&] { ident->DetectAnomaliesInCurrentSample(); });
}

}  // namespace analysisui

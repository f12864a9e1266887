/*
 * Answers the engine's requests to the user interface through the toolkit's application object and
 * the table of windows. Each answer has a way out when its window or the application is absent: a
 * fit goes to the log, a removal gets a dialog of its own, and message handling does nothing.
 */
#include "ui/shell/MainWindowEngineUi.h"

#include <memory>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Form.h"

namespace shellui {

void WindowEngineUi::ShowFit(Sample& sample, Distribution& law, bool lawIntervals) {
    if (const FitWindowOpener* open = FindFitWindow()) {
        (*open)(sample, law, lawIntervals);
        return;
    }
    Logger::Instance()->Log("График закона " + law.GetName(1) + " над выборкой " + sample.GetName(1) +
                            " не показан: окна графиков в программе нет");
}

bool WindowEngineUi::ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) {
    toolkit::Application* app = toolkit::Application::Instance();
    // The asking window, before the box takes the activation.
    toolkit::Form* asking = app ? app->ActiveForm() : nullptr;
    const std::string title = app ? app->Title() : std::string();
    if (toolkit::MessageBox(question, title, toolkit::mbOKCancel | toolkit::miWarning) != toolkit::idOK) return false;
    toolkit::SaveDialog* dialog = nullptr;
    // The asking window may have been destroyed while the box was open, so its pointer is used
    // only once IsLive confirms it. A non-null asking implies a non-null app.
    if (asking && app->IsLive(asking)) dialog = asking->Find<toolkit::SaveDialog>("SaveClr");
    if (!dialog && app)
        if (toolkit::Form* statAn = app->FindForm("StatAn")) dialog = statAn->Find<toolkit::SaveDialog>("SaveClr");
    // Declared outside the branch so that a dialog made here outlives Execute and the reads of its
    // fields.
    std::unique_ptr<toolkit::SaveDialog> own;
    if (!dialog) {
        own = std::make_unique<toolkit::SaveDialog>(nullptr, "SaveClr");
        own->Title = kSaveCleanTitle;
        own->Filter = kSaveCleanFilter;
        dialog = own.get();
    }
    // On either cancel the two output arguments keep the caller's values.
    if (!dialog->Execute()) return false;
    fileName = dialog->FileName;
    filterIndex = dialog->FilterIndex;
    return true;
}

void WindowEngineUi::ProcessMessages() {
    if (toolkit::Application* app = toolkit::Application::Instance()) app->ProcessMessages();
}

}  // namespace shellui

/*
 * Decides which interface the engine talks to: the calling thread's own, else the process's, else
 * the recording null one, so callers always get a usable reference. The null interface stores each
 * request and replies from its answer fields, which a caller sets beforehand.
 */
#include "engine/EngineUi.h"

#include "distributions/Distribution.h"

namespace {

NullEngineUi g_nullUi;
EngineUi* g_ui = nullptr;
thread_local EngineUi* t_ui = nullptr;
// Per thread: a worker's run neither lets the GUI thread's messages through
// nor holds its windows.
thread_local int t_busy = 0;

}  // namespace

void NullEngineUi::ShowFit(Sample& sample, Distribution& law, bool lawIntervals) {
    fits.push_back({&sample, law.GetDescription(1), lawIntervals});
}

bool NullEngineUi::ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) {
    questions.push_back(question);
    // On Cancel the caller's file name and filter index stay untouched.
    if (!answerOk) return false;
    fileName = answerFileName;
    filterIndex = answerFilterIndex;
    return true;
}

void NullEngineUi::Reset() {
    fits.clear();
    questions.clear();
    messagePasses = 0;
    answerOk = false;
    answerFileName.clear();
    answerFilterIndex = 1;
}

EngineUi& GetEngineUi() {
    if (t_ui != nullptr) return *t_ui;
    return g_ui != nullptr ? *g_ui : g_nullUi;
}
void SetEngineUi(EngineUi* ui) { g_ui = ui; }
void SetThreadEngineUi(EngineUi* ui) { t_ui = ui; }
NullEngineUi& GetNullEngineUi() { return g_nullUi; }

bool EngineBusy() { return t_busy > 0; }
// A count, not a flag: when an inner scope ends, 2 drops to 1 and the thread is still busy.
EngineBusyScope::EngineBusyScope() { ++t_busy; }
EngineBusyScope::~EngineBusyScope() { --t_busy; }

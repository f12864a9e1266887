#include "engine/EngineUi.h"

#include "distributions/Distribution.h"

namespace {

NullEngineUi g_nullUi;
EngineUi* g_ui = nullptr;
int g_busy = 0;

}  // namespace

void NullEngineUi::ShowFit(Sample& sample, Distribution& law, bool lawIntervals) {
    fits.push_back({&sample, law.GetDescription(1), lawIntervals});
}

bool NullEngineUi::ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) {
    questions.push_back(question);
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

EngineUi& GetEngineUi() { return g_ui != nullptr ? *g_ui : g_nullUi; }
void SetEngineUi(EngineUi* ui) { g_ui = ui; }
NullEngineUi& GetNullEngineUi() { return g_nullUi; }

bool EngineBusy() { return g_busy > 0; }
EngineBusyScope::EngineBusyScope() { ++g_busy; }
EngineBusyScope::~EngineBusyScope() { --g_busy; }

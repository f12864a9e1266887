#pragma once
// What the older engine needs of the windows, behind one small interface
// that the engine declares and the user interface installs: the modal graph
// window that shows a fitted law over its sample, the question before
// anomalous observations are removed together with the save dialog of the
// window that asked, and the processing of pending window messages during
// long runs.
//
// Without an installed interface the engine talks to the process's null one,
// which shows nothing, answers Cancel unless told otherwise and records every
// call, so that a run can be checked without windows.
//
// While a run lets messages through, the engine reports itself busy: the
// windows that start it disable their commands and put off closing until it
// returns. The interface and the busy count are the GUI thread's; a worker
// thread that runs the engine installs an interface of its own for itself
// (SetThreadEngineUi) and its runs leave the GUI thread's count alone.

#include <cstdint>
#include <string>
#include <vector>

class Distribution;
class Sample;

class EngineUi {
public:
    virtual ~EngineUi() = default;
    // Shows the law's curve over the sample and returns when the window is
    // closed; with lawIntervals the histogram takes its intervals from the
    // law, otherwise from the program's grouping options.
    virtual void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) = 0;
    // Asks the question with OK and Cancel; after OK shows the calling
    // window's save dialog "SaveClr" (filter 1 text sample, 2 binary sample,
    // 3 any file). True, with the chosen name and filter index, only when
    // both were confirmed.
    virtual bool ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) = 0;
    // Lets the toolkit handle the messages waiting for the GUI thread.
    virtual void ProcessMessages() = 0;
    // A simulation has done `done` of its `total` samples.
    virtual void Progress(std::int64_t done, std::int64_t total) {
        (void)done;
        (void)total;
    }
};

class NullEngineUi : public EngineUi {
public:
    struct Fit {
        const Sample* sample;
        std::string law;  // the law's short description when it was shown
        bool lawIntervals;
    };

    void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) override;
    bool ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) override;
    void ProcessMessages() override { ++messagePasses; }

    // Forgets the calls and goes back to answering Cancel.
    void Reset();

    std::vector<Fit> fits;
    std::vector<std::string> questions;
    int messagePasses = 0;
    // The answer ConfirmRemoval gives.
    bool answerOk = false;
    std::string answerFileName;
    int answerFilterIndex = 1;
};

// The installed interface, or the null one.
EngineUi& GetEngineUi();
// Installs the windows' interface (not owned); nullptr goes back to the null one.
void SetEngineUi(EngineUi* ui);
// Installs an interface for the calling thread only (not owned), which
// GetEngineUi then gives on it; nullptr goes back to the process's.
void SetThreadEngineUi(EngineUi* ui);
// The process's null interface, to read what it recorded.
NullEngineUi& GetNullEngineUi();

// True while an engine run is in progress on the calling thread.
bool EngineBusy();

// Marks the engine busy for its lifetime; runs may nest.
class EngineBusyScope {
public:
    EngineBusyScope();
    ~EngineBusyScope();
    EngineBusyScope(const EngineBusyScope&) = delete;
    EngineBusyScope& operator=(const EngineBusyScope&) = delete;
};

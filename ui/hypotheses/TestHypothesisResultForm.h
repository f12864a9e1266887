#pragma once
// The result window of a run of hypothesis tests: one row per criterion with
// its statistic, p-value and verdict against the significance level; after
// the table-based run it offers to simulate the laws of the statistics and
// leaves a simulation request for its opener. Made per event by the test
// windows, shown modally, read and deleted; it frees its own sets.

#include <string>
#include <vector>

#include "params/Observation.h"
#include "ui/toolkit/Form.h"

class CriterionBase;
class ParametersSet;
class TestingResult;

namespace toolkit {
class Button;
class CheckListBox;
class Label;
class PictureButton;
class StringGrid;
}  // namespace toolkit

namespace hypothesesui {

inline constexpr char kVerdictRejected[] = "ОТКЛОНЯЕТСЯ";
inline constexpr char kVerdictNotRejected[] = "НЕ ОТКЛОНЯЕТСЯ";
inline constexpr char kVerdictNotTested[] = "НЕ ПРОВЕРЕНА";

// What one row shows of a result. A p-value below 1e-7 is shown as 0; one
// that is not a finite number decides nothing, like a statistic that could
// not be computed (-1e100) or a failed result.
struct ResultRow {
    std::string verdict;
    std::string statistic;  // empty for a statistic not computed
    // Empty likewise, for a p-value not finite, and for a failed result,
    // whose p-value was never computed.
    std::string pValue;
    // Why a row reads kVerdictNotTested; for a decided row what its result
    // warns of (an estimation that fell short), else empty.
    std::string note;
    double shownP = 0;
    // Enters the table results: a result that is neither failed nor of a
    // p-value that is not a number.
    bool kept = false;
};
// A null result is a criterion that was not run.
ResultRow MakeResultRow(const TestingResult* result, double level);

// Reasons of rows not decided whose result does not say why.
inline constexpr char kNotRunReason[] = "Критерий не выполнялся: в запросе нет нужных ему данных";
inline constexpr char kPValueNotComputedReason[] = "Достигнутый уровень значимости не вычислен";
inline constexpr char kNoDecisionReason[] = "Критерий не смог принять решение";
// Heads the names of the ticked criteria left out of a simulation.
inline constexpr char kNotSimulatedText[] =
    "Статистика следующих критериев по выборке не вычислена, и моделирование не даст по ним решения; "
    "они не моделируются:";

// Picture files of the test windows' buttons.
std::string TestPicturePath(const std::string& file);

}  // namespace hypothesesui

class TTestHypothesisResultForm : public toolkit::Form {
public:
    explicit TTestHypothesisResultForm(toolkit::Form* owner = nullptr);
    ~TTestHypothesisResultForm() override;

    // The opener's copy of its request; not owned, kept for the simulation
    // parameters.
    void SetCriteriaParameters(ParametersSet* request) { Request = request; }
    // The request that was tested, not owned: a simulation it could not run
    // is refused before it is asked for. Without one, the request given to
    // SetCriteriaParameters is that request.
    void SetTestedRequest(const ParametersSet* request) { Tested = request; }
    // Fills the window from the table-based run: the set's "CriteriaList"
    // and "TestingResultList", which the opener keeps alive while the
    // window is open.
    void ShowResults(ParametersSet* result);
    // Fills the rows from the run against the simulated laws; the table
    // results are not used.
    void ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults);

    // Read by the opener after the modal showing; null when none was made.
    // The window keeps and frees them.
    ParametersSet* SimulationRequestSet() const { return SimulationRequest; }
    ParametersSet* TableResultsSet() const { return TableResults; }

    toolkit::Label* SignificanceLevelLabel;
    toolkit::StringGrid* TableResult;
    toolkit::Label* CriteriaForSimLabel;
    toolkit::CheckListBox* CriteriaForSimList;
    toolkit::PictureButton* SimParams;
    toolkit::Button* SimulateButton;
    toolkit::Button* CancelButton;
    // Closes a window that offers no simulation.
    toolkit::Button* CloseButton;

    int SimSampleCount = 1000;
    int SimThreadCount = 1;
    int SimSaveSamples = 0;
    bool SimUseTransforms = false;

private:
    void FormCreate();
    void TableResultKeyPress(char& key);
    void CriteriaForSimListClickCheck();
    void SimParamsClick();
    void SimulateButtonClick();
    void CancelButtonClick();
    // Fits the criterion and note columns to their texts and the window
    // to its columns.
    void Arrange();
    // Whether the statistic of criterion i was computed for the sample, so
    // that a simulated law of it may decide.
    bool Simulable(int i) const;
    // Writes row i + 1, and the reason of a row not decided to the log;
    // grows the grid when needed.
    hypothesesui::ResultRow ShowRow(int i, CriterionBase* criterion, const TestingResult* result);

    ParametersSet* TransformSet = nullptr;
    ParametersSet* Request = nullptr;
    const ParametersSet* Tested = nullptr;
    ParametersSet* SimulationRequest = nullptr;
    ParametersSet* TableResults = nullptr;
    std::vector<Observation> SimStatistics;
    int createdRows_ = 5;
};

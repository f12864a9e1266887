#pragma once
// The law calculators: probabilities F(x) = P{X < x} at five points and
// quantiles at five levels of the law registry's current law. Each hands
// its results to the other ("P->Q", "Q->P"), so going there and back gives
// the inputs again. Their first columns start from the options' tables and
// keep the values last computed. Results are shown only beside the inputs
// and the law they were computed from.

#include <memory>

#include "ui/shell/CalculatorGrid.h"
#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
enum class ComboStyle;
class StringGrid;
}  // namespace toolkit

namespace analysisui {

// Common to both: the law list, the grid and the two buttons.
class TLawCalculatorForm : public toolkit::Form {
public:
    toolkit::ComboBox* DistrList;
    toolkit::StringGrid* Tab;
    toolkit::Button* Button1;

protected:
    TLawCalculatorForm(const std::string& name, toolkit::Form* owner, toolkit::ComboStyle listStyle);
    void FormActivate();
    void DistrListChange();
    virtual void WriteCaptions() = 0;
    // The registry's current law, the source of the results.
    static shellui::CalculatorCells::Source CurrentLaw();

    std::unique_ptr<shellui::CalculatorCells> cells_;
    unsigned long listed_ = 0;
};

class TProbabilityForm : public TLawCalculatorForm {
public:
    explicit TProbabilityForm(toolkit::Form* owner = nullptr);
    void SetPoints(const shellui::FiveValues& points);
    toolkit::Button* PtoQ;

private:
    void WriteCaptions() override;
    void Button1Click();
    void PtoQClick();
};

class TQuantilForm : public TLawCalculatorForm {
public:
    explicit TQuantilForm(toolkit::Form* owner = nullptr);
    void SetLevels(const shellui::FiveValues& levels);
    toolkit::Button* QtoP;

private:
    void WriteCaptions() override;
    void Button1Click();
    void QtoPClick();
};

// Each makes its window, shows it modally and deletes it.
void OpenProbabilityForm(toolkit::Form* owner, const shellui::FiveValues* points = nullptr);
void OpenQuantilForm(toolkit::Form* owner, const shellui::FiveValues* levels = nullptr);

}  // namespace analysisui

/*
 * Shows the current model's coefficients in a two-column editor and one combo of noise laws per
 * equation, then writes both back as a unit. FormShow builds the rows and combos and remembers the
 * registry's law names and change number. Commit relies on that snapshot: it parses and checks
 * everything into local lists first, and only then takes the lock and changes the model. Closing
 * by the button or otherwise goes through Commit, and committed_ keeps it from running twice.
 */
#include "ui/models/FormParameter.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ErrorNoise.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/FormReduce.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormParameter::TFormParameter(Form* owner) : Form("FormParameter", owner) {
    SetCaption("Ввод значений параметров");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(604, 300);

    Label1 = new Label(this, "Label1", "Параметры, гипотеза H0");
    Label1->SetBounds(8, 8, 160, 16);
    ValueListEditor1 = new ValueListEditor(this, "ValueListEditor1");
    ValueListEditor1->SetBounds(8, 26, 244, 230);
    ValueListEditor1->SetTitleCaptions("Параметр", "Значение");
    // Wide enough for the 15 digits of an estimate.
    ValueListEditor1->SetColWidth(0, 60);
    ValueListEditor1->SetColWidth(1, 160);
    // One empty row to begin with, which the first parameter fills.
    ValueListEditor1->SetRowCount(2);
    Label3 = new Label(this, "Label3", "Распределение случайных составляющих");
    Label3->SetBounds(264, 8, 330, 16);
    ScrollBox1 = new ScrollBox(this, "ScrollBox1");
    ScrollBox1->SetBounds(264, 26, 332, 230);
    Button1 = new Button(this, "Button1", "Закрыть");
    Button1->SetBounds(496, 266, 100, 27);
    Button2 = new Button(this, "Button2", "Приведенная форма");
    Button2->SetBounds(8, 266, 244, 27);

    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

void TFormParameter::Open(Form* owner) {
    TFormParameter form(owner);
    form.ShowModal();
}

void TFormParameter::FormShow() {
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    const std::vector<std::string> names = model->ParameterNames();
    const std::vector<double> values = model->ParameterValues();
    for (std::size_t r = 0; r < names.size(); ++r) {
        const std::string value = FormatGeneral(values[r]);
        // Grid row 0 holds the titles, and the blank row 1 takes the first parameter. Later ones
        // are inserted, so parameter r, counted from 0, stands in grid row r + 1.
        if (r == 0) {
            ValueListEditor1->SetCells(0, 1, names[r]);
            ValueListEditor1->SetCells(1, 1, value);
        } else {
            ValueListEditor1->InsertRow(names[r], value, true);
        }
    }
    // Commit reads exactly this many rows. For a model without parameters it is 0, and the blank
    // row is not parsed as a number.
    count_ = static_cast<int>(names.size());

    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    lawNames_.clear();
    std::vector<std::pair<std::string, Distribution*>> lines;
    for (auto record = laws->Begin(); record != laws->End(); ++record) {
        lines.emplace_back(record->law->GetDescription(0), record->law);
        // Filled in step with lines, so one index serves both the combo item and the registered
        // name.
        lawNames_.push_back(record->name);
    }
    // The combos keep raw pointers to the registry's laws; this number lets Commit find out
    // whether they may still be used.
    listedChange_ = laws->ChangeNumber();
    const std::vector<const Error*> items = model->NoiseItems();
    for (int n = 1; n <= model->EndogenousCount(); ++n) {
        auto* label = new Label(ScrollBox1, "Lab" + std::to_string(n), "Уравнение " + std::to_string(n));
        // Rows are 20 apart: equation 1 stands at 8, equation 2 at 28.
        label->SetBounds(8, (n - 1) * 20 + 8, 80, 16);
        auto* combo = new ComboBox(ScrollBox1, "CB" + std::to_string(n));
        combo->SetBounds(90, (n - 1) * 20 + 8, 215, 21);
        for (const auto& [text, law] : lines) combo->AddItem(text, law);
        // The item's line only when the registry still holds its law there.
        const Error* item = n <= static_cast<int>(items.size()) ? items[n - 1] : nullptr;
        // Stays -1 when the equation has no noise item, or when another law's name now stands at
        // the stored index. Such a combo shows no choice, and Commit then refuses until one is
        // made.
        int index = -1;
        if (item && item->Index() >= 0 && item->Index() < static_cast<int>(lawNames_.size()) &&
            lawNames_[item->Index()] == item->LawName())
            index = item->Index();
        combo->SetItemIndex(index);
        combos_.push_back(combo);
    }
}

// "Закрыть" stores at once, so that a refusal leaves the window open
// before its loop ends; other ways of closing store here.
void TFormParameter::Button1Click() {
    // A throw from here skips the next line, so the window stays open with the typed values.
    Commit();
    SetModalResult(mrCancel);
}

void TFormParameter::FormClose(CloseAction& action) {
    if (committed_) return;
    // Open until everything reads; nothing reaches the model before then.
    action = CloseAction::None;
    // If this throws, action is already None and the close is called off; only a full commit
    // reaches Hide.
    Commit();
    action = CloseAction::Hide;
}

void TFormParameter::Commit() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) {
        committed_ = true;
        return;
    }
    std::vector<double> values;
    // Values are read by row, in the order ParameterNames gave them. The first unreadable one
    // throws while the model is still unchanged.
    for (int r = 1; r <= count_; ++r) values.push_back(ParseReal(ValueListEditor1->Value(r)));
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    // Tested before the loop below follows a combo's law pointer, which may be stale once the
    // registry has changed.
    if (laws->ChangeNumber() != listedChange_)
        throw std::runtime_error("Список законов изменился, пока окно было открыто; откройте его снова");
    // With no law registered there is nothing to choose: the values go in
    // and the noise items stay, rather than a window that cannot be closed.
    const bool chooseLaws = !lawNames_.empty();
    std::vector<std::unique_ptr<Error>> items;
    int equation = 0;
    // The empty vector skips the loop when no law is registered, so items stays empty and is not
    // stored.
    for (ComboBox* combo : chooseLaws ? combos_ : std::vector<ComboBox*>{}) {
        ++equation;
        const int index = combo->ItemIndex();
        if (index < 0 || index >= static_cast<int>(lawNames_.size()))
            throw std::out_of_range("Не выбран закон шума уравнения " + std::to_string(equation) + " (индекс списка " +
                                    std::to_string(index) + ")");
        const auto* law = static_cast<const Distribution*>(combo->Object(index));
        // The name is kept beside the index so that the next showing can tell whether that place
        // still holds the same law.
        items.push_back(std::make_unique<Error>(*law, lawNames_[index], index));
    }
    {
        // One lock covers both calls, so code that takes the same lock never meets new parameters
        // with old noise.
        syscore::AutoLock lock(ModelStatisticsLock());
        model->SetParameters(values);
        if (chooseLaws) model->SetNoiseItems(std::move(items));
    }
    // Set only after the model has accepted everything; a failed attempt can be repeated.
    committed_ = true;
    TraceMessage("Заданы значения параметров и распределение шума для модели " + model->Name());
}

void TFormParameter::Button2Click() {
    // Values typed here have not reached the model at this point, since only Commit stores them.
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormReduce::Open(this); });
}

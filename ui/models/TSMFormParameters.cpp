/*
 * Edits the parameter values of the current time-series model and the law its errors are drawn
 * from. The value rows are only text until Commit parses them and writes them into the model
 * together with one noise item per equation. The law, in contrast, is chosen in the program-wide
 * registry at once, and Commit takes whatever law is current there. The window must commit before
 * it may close: the button does so directly, the close box through FormClose, and a value that
 * does not parse keeps the window open.
 */
#include "ui/models/TSMFormParameters.h"

#include <memory>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ErrorNoise.h"
#include "models/ModelStatisticsLock.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "shell/SettingsReader.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SetParmForm.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("TSMFormParameters",
                                             [](Form& owner) { TTSMFormParameters::Open(&owner); });
const shellui::StartupWindowRegistrar startup(12, "TSMFormParameters",
                                              [](Form&) -> Form* { return new TTSMFormParameters; });

}  // namespace

TTSMFormParameters::TTSMFormParameters(Form* owner) : Form("TSMFormParameters", owner) {
    SetCaption("Ввод значений параметров");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(425, 186);

    Label1 = new Label(this, "Label1", "Параметры, гипотеза H0");
    Label1->SetBounds(8, 8, 150, 16);
    ValueListEditor1 = new ValueListEditor(this, "ValueListEditor1");
    ValueListEditor1->SetBounds(8, 26, 150, 118);
    ValueListEditor1->SetTitleCaptions("Параметр", "Значение");
    ValueListEditor1->SetColWidth(0, 60);
    ValueListEditor1->SetColWidth(1, 63);
    // The title row and one data row, which FillRows reuses for the first parameter.
    ValueListEditor1->SetRowCount(2);
    Button1 = new Button(this, "Button1", "Закрыть");
    Button1->SetBounds(8, 152, 150, 27);

    DistrBox = new GroupBox(this, "DistrBox", "Распределение случайных составляющих");
    DistrBox->SetBounds(166, 4, 251, 175);
    DistrBox->SetHelpContext(102);
    BitBtn1 = new PictureButton(DistrBox, "BitBtn1", "...");
    BitBtn1->SetBounds(8, 20, 26, 22);
    BitBtn1->SetHint("Открыть список распределений");
    DistrList = new ComboBox(DistrBox, "DistrList", ComboStyle::DropDownList);
    DistrList->SetBounds(40, 20, 203, 22);
    Parameters = new CheckListBox(DistrBox, "Parameters");
    Parameters->SetBounds(8, 48, 235, 86);
    BitBtn15 = new Button(DistrBox, "BitBtn15", "Изменить ");
    BitBtn15->SetBounds(143, 140, 100, 27);

    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*";
    // Several files may be picked; BitBtn5Click reads them one after another into the same
    // registry.
    OpenDistr->MultiSelect = true;

    Button1->OnClick = [this] { Button1Click(); };
    BitBtn1->OnClick = [this] { BitBtn5Click(); };
    DistrList->OnChange = [this] { DistrListChange(); };
    BitBtn15->OnClick = [this] { BitBtn15Click(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

void TTSMFormParameters::Open(Form* owner) {
    if (TSM_Manager::Instance()->Current() == 0) return;
    TTSMFormParameters form(owner);
    form.ShowModal();
}

// Rebuilds the rows from the model's parameter names and the given texts. values needs at least as
// many entries as there are names, since it is indexed without a check; FormShow passes the
// model's values, BitBtn5Click the texts typed so far.
void TTSMFormParameters::FillRows(const std::vector<std::string>& values) {
    while (ValueListEditor1->DataRows() > 1) ValueListEditor1->DeleteRow(ValueListEditor1->DataRows());
    ValueListEditor1->SetCells(0, 1, std::string());
    ValueListEditor1->SetCells(1, 1, std::string());
    // count tells real rows from the blank one that stays when the model has no parameters. With
    // three names, row 1 is overwritten, two rows are inserted and count ends at 3; with none it
    // stays 0 and Commit reads nothing.
    count = 0;
    const SEM* model = TSM_Manager::Instance()->CurrentModel();
    if (!model) return;
    const std::vector<std::string> names = model->ParameterNames();
    for (std::size_t r = 0; r < names.size(); ++r) {
        if (r == 0) {
            ValueListEditor1->SetCells(0, 1, names[r]);
            ValueListEditor1->SetCells(1, 1, values[r]);
        } else {
            ValueListEditor1->InsertRow(names[r], values[r], true);
        }
        ++count;
    }
}

void TTSMFormParameters::FormShow() {
    std::vector<std::string> values;
    if (const SEM* model = TSM_Manager::Instance()->CurrentModel())
        for (double value : model->ParameterValues()) values.push_back(FormatGeneral(value));
    FillRows(values);
    FillDistributions();
}

// "Закрыть" writes at once, so that a refusal keeps the window open; the
// close box writes here.
void TTSMFormParameters::Button1Click() {
    // An exception from Commit skips the next line, so the modal result is not set and the user
    // can correct the value.
    Commit();
    SetModalResult(mrCancel);
}

void TTSMFormParameters::FormClose(CloseAction& action) {
    // Set once the button has written, so closing after it does not write a second time.
    if (committed_) return;
    // Open until every value reads; the toolkit reports the one that does not.
    action = CloseAction::None;
    // If this throws, action keeps the None set above and the window stays; Hide is reached only
    // after a full commit.
    Commit();
    action = CloseAction::Hide;
}

// Everything that can refuse the input comes first: all values are parsed and all noise items
// built before the lock is taken, so a bad number in the last row leaves the model as it was.
void TTSMFormParameters::Commit() {
    SEM* model = TSM_Manager::Instance()->CurrentModel();
    if (!model) {
        committed_ = true;
        return;
    }
    std::vector<double> values;
    // Row 0 holds the titles, so parameter 1 is in row 1.
    for (int r = 1; r <= count; ++r) values.push_back(ParseReal(ValueListEditor1->Value(r)));
    // Every equation draws from the current law, which the model only
    // names: the simulation study takes it from the item.
    std::vector<std::unique_ptr<Error>> items;
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    // One item per endogenous variable, each a separate object. Without a current law a default
    // Error stands in, so the number of items still matches the equations.
    for (int i = 1; i <= model->EndogenousCount(); ++i)
        items.push_back(law ? std::make_unique<Error>(*law, DistrManagerImpl::Instance()->NameOf(law), -1)
                            : std::make_unique<Error>());
    {
        // Both changes happen under one lock, so code that takes the same lock cannot see new
        // parameters with the old noise. The items are moved and the vector must not be used
        // afterwards.
        syscore::AutoLock lock(ModelStatisticsLock());
        model->SetParameters(values);
        model->SetNoiseItems(std::move(items));
    }
    committed_ = true;
    TraceMessage("Заданы значения параметров и распределение шума для модели " + model->Name());
}

// Each entry carries a bare pointer to a law the registry owns, so the list has to be refilled
// whenever the registry is cleared. The selection follows the registry's current law, and the
// parameter list is rebuilt to match it.
void TTSMFormParameters::FillDistributions() {
    DistrList->Clear();
    Parameters->Clear();
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    for (auto record = laws->Begin(); record != laws->End(); ++record)
        DistrList->AddItem(record->law->GetDescription(0), record->law);
    shellui::SelectComboItemByObject(DistrList, laws->GetCurrent());
    ParametersList();
}

// Shows the current law's parameters numbered from 0, as in "t[0] = 1.5" followed by the kind of
// parameter, with a tick on those marked as estimated. Without a current law the list stays empty.
void TTSMFormParameters::ParametersList() {
    Parameters->Clear();
    const Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        Parameters->AddItem("t[" + std::to_string(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                            ParameterKindName(*law, i));
        Parameters->SetChecked(i, law->GetEstimated(i) != 0);
    }
}

void TTSMFormParameters::DistrListChange() {
    const int index = DistrList->ItemIndex();
    if (index < 0) return;
    // The choice takes effect for the whole program at once and does not wait for Commit, which
    // later reads the current law from the same registry.
    DistrManagerImpl::Instance()->SetCurrent(static_cast<Distribution*>(DistrList->Object(index)));
    ParametersList();
}

void TTSMFormParameters::BitBtn15Click() {
    shellui::TSetParmForm editor(this);
    // The editor may have changed the law's parameters and with them its description, so the combo
    // box is refilled as well as the parameter list.
    if (editor.ShowModal() == mrOk) FillDistributions();
}

// Replaces the registered laws by those of the chosen files. The order matters: a cancelled dialog
// returns before anything is lost, the typed texts are saved before the rows are rebuilt, and the
// registry is cleared once before the loop, so the laws of all chosen files add up.
void TTSMFormParameters::BitBtn5Click() {
    if (!OpenDistr->Execute()) return;
    // The values typed so far come back in the rebuilt rows.
    std::vector<std::string> typed;
    // Saved as text and not parsed, so a half-typed number survives the reload and is judged only
    // by Commit.
    for (int r = 1; r <= count; ++r) typed.push_back(ValueListEditor1->Value(r));
    // The models' noise items hold laws of their own, so clearing the
    // registry leaves none of them pointing at a freed law.
    DistrManagerImpl::Instance()->Clear();
    for (const std::string& file : OpenDistr->Files) ReadInitializationFile(file);
    // Until this call the combo box still holds pointers to the laws just cleared, so nothing may
    // read its entries in between.
    FillDistributions();
    FillRows(typed);
}

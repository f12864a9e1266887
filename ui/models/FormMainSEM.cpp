/*
 * Runs the window that lists the registered models and opens the others that work on the current
 * one. The registry holds the models and the current number, while the list box is only a copy of
 * the names and must be refilled after each change. Clicking a row makes that model current and
 * shows its description. Handlers pass their work to RunGuarded, so an exception from a model or a
 * child window ends there, and the list is then rebuilt from the registry. A static registrar ties
 * the window to an item of the application's main window.
 */
#include "ui/models/FormMainSEM.h"

#include <memory>

#include "core/Log.h"
#include "core/Sync.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/FormEst.h"
#include "ui/models/FormGen.h"
#include "ui/models/FormGyp.h"
#include "ui/models/FormModEst.h"
#include "ui/models/FormModStat.h"
#include "ui/models/FormModel.h"
#include "ui/models/FormParameter.h"
#include "ui/models/FormPrognoz.h"
#include "ui/models/ModelNames.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;
using modelsui::ErrorBox;
using modelsui::RunGuarded;

namespace {

// Shared by the open and save dialogs, so both offer the same kind of file.
const char* const kModelFilter = "Файлы модели (*.mdl)|*.mdl";

// The main window's item "СОУ".
const shellui::WindowItemRegistrar registrar("N38", [](Form& mainWindow) { TFormMainSEM::Open(&mainWindow); });

}  // namespace

TFormMainSEM::TFormMainSEM(Form* owner) : Form("FormMainSEM", owner) {
    SetCaption("Системы одновременных уравнений");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(FormPosition::MainFormCenter);
    SetClientSize(640, 380);

    GroupBox1 = new GroupBox(this, "GroupBox1", "Список моделей");
    GroupBox1->SetBounds(8, 8, 232, 364);
    ListBox1 = new ListBox(GroupBox1, "ListBox1");
    ListBox1->SetBounds(8, 20, 124, 334);
    // Text in place of the pictures, the hints as the tool tips.
    struct Tool {
        PictureButton** button;
        const char* name;
        const char* caption;
        const char* hint;
    } tools[] = {
        {&SpeedButton1, "SpeedButton1", "Новая", "Новая модель"},
        {&SpeedButton2, "SpeedButton2", "Изменить", "Редактировать модель"},
        {&SpeedButton3, "SpeedButton3", "Удалить", "Удалить модель"},
        {&SpeedButton4, "SpeedButton4", "Загрузить", "Загрузить модель"},
        {&SpeedButton5, "SpeedButton5", "Сохранить", "Сохранить модель"},
    };
    int top = 20;
    // Each entry holds the address of a button field, so the loop both creates the button and sets
    // the field; the OnClick assignments further down need those fields set.
    for (const Tool& tool : tools) {
        *tool.button = new PictureButton(GroupBox1, tool.name, tool.caption);
        (*tool.button)->SetBounds(140, top, 84, 25);
        (*tool.button)->SetHint(tool.hint);
        // Buttons are 25 high and start 31 apart: 20, 51, 82 and so on.
        top += 31;
    }

    GroupBox2 = new GroupBox(this, "GroupBox2", "Информация о модели");
    GroupBox2->SetBounds(248, 8, 384, 364);
    Info = new Memo(GroupBox2, "Info");
    Info->SetBounds(8, 20, 368, 234);
    Info->SetReadOnly(true);
    Info->SetColor(clSilver);
    Info->SetFont("MS Sans Serif", 10);
    Info->SetScrollBars(ScrollBars::Both);
    Info->SetWordWrap(false);

    const Tool modelTools[] = {
        {&SpeedButton13, "SpeedButton13", "Параметры", "Ввод значений параметров"},
        {&SpeedButton6, "SpeedButton6", "Оценивание", "Оценивание параметров"},
        {&SpeedButton7, "SpeedButton7", "Прогноз", "Построение прогноза"},
        {&SpeedButton8, "SpeedButton8", "Гипотезы", "Проверка гипотез"},
        {&SpeedButton10, "SpeedButton10", "Генерирование", "Генерирование выборок"},
        {&SpeedButton11, "SpeedButton11", "Оценки", "Моделирование распределений оценок"},
        {&SpeedButton12, "SpeedButton12", "Статистики", "Моделирование распределений статистик"},
    };
    // Rows of three.
    int place = 0;
    // Place 4, the fifth button, goes to column 1 of row 1: x = 8 + 122 = 130, y = 262 + 32 = 294.
    // An added entry moves the ones after it.
    for (const Tool& tool : modelTools) {
        *tool.button = new PictureButton(GroupBox2, tool.name, tool.caption);
        (*tool.button)->SetBounds(8 + place % 3 * 122, 262 + place / 3 * 32, 116, 27);
        (*tool.button)->SetHint(tool.hint);
        ++place;
    }

    OpenDialog1 = new OpenDialog(this, "OpenDialog1");
    OpenDialog1->Filter = kModelFilter;
    SaveDialog1 = new SaveDialog(this, "SaveDialog1");
    SaveDialog1->DefaultExt = "mdl";
    SaveDialog1->Filter = kModelFilter;

    ListBox1->OnClick = [this] { ListBox1Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
    SpeedButton13->OnClick = [this] { OpenModelWindow(&TFormParameter::Open); };
    SpeedButton6->OnClick = [this] { OpenModelWindow(&TFormEst::Open); };
    SpeedButton10->OnClick = [this] { OpenModelWindow(&TFormGen::Open); };
    SpeedButton7->OnClick = [this] { OpenModelWindow(&TFormPrognoz::Open); };
    SpeedButton11->OnClick = [this] { OpenModelWindow(&TFormModEst::Open); };
    SpeedButton8->OnClick = [this] { OpenModelWindow(&TFormGyp::Open); };
    SpeedButton12->OnClick = [this] { OpenModelWindow(&TFormModStat::Open); };
    // FormCreate uses the list, the memo and both dialogs, so they all have to exist before it can
    // run.
    OnCreate = [this] { FormCreate(); };
    FinishCreate();
}

void TFormMainSEM::Open(Form* owner) {
    TFormMainSEM form(owner);
    form.ShowModal();
}

// List row r stands for model r + 1, as the registry counts from 1; the handlers rely on this, so
// the order must not be changed or sorted here. No row is left selected, whatever model is
// current.
void TFormMainSEM::RefillList() {
    SEM_Manager* registry = SEM_Manager::Instance();
    ListBox1->Clear();
    for (int i = 1; i <= registry->Count(); ++i) ListBox1->AddItem(registry->ModelAt(i)->Name());
    ListBox1->SetItemIndex(-1);
}

void TFormMainSEM::ShowDescription() {
    // Cleared first, so that without a current model the memo stays empty.
    Info->Clear();
    if (SEM* model = SEM_Manager::Instance()->CurrentModel())
        for (const std::string& line : model->Description()) Info->AddLine(line);
}

void TFormMainSEM::FormCreate() {
    // The folder exists from the first opening on; the dialogs start there.
    OpenDialog1->InitialDir = SaveDialog1->InitialDir = modelsui::ModelsFolder();
    RefillList();
    // RefillList has dropped the selection, so it is set again here. Current() is 0 when there is
    // no current model, which gives -1, no row.
    ListBox1->SetItemIndex(SEM_Manager::Instance()->Current() - 1);
    ShowDescription();
}

void TFormMainSEM::ListBox1Click() {
    RunGuarded("Возникла ошибка", [this] {
        // No selected row (-1) becomes 0, which means no current model.
        SEM_Manager::Instance()->SetCurrent(ListBox1->ItemIndex() + 1);
        ShowDescription();
    });
}

void TFormMainSEM::RunEditor() {
    RunGuarded("Возникла ошибка", [this] { TFormModel::Edit(this); });
    // Done even when the editor failed, since the models may have changed before the failure. The
    // selection is lost, so the description is cleared with it.
    RefillList();
    Info->Clear();
}

void TFormMainSEM::SpeedButton1Click() {
    // The editor is to start without a current model; if the current one cannot be dropped, it is
    // not opened, as it would then edit that model instead of a new one.
    if (RunGuarded("Возникла ошибка", [] { SEM_Manager::Instance()->SetCurrent(0); })) RunEditor();
}

void TFormMainSEM::SpeedButton2Click() { RunEditor(); }

void TFormMainSEM::SpeedButton3Click() {
    // Deletion goes by the selected row and not by the current model, which may still be set after
    // a refill has cleared the selection.
    int row = ListBox1->ItemIndex();
    if (row < 0) {
        ErrorBox("Выберите модель");
        return;
    }
    RunGuarded("Возникла ошибка", [row] {
        SEM_Manager* registry = SEM_Manager::Instance();
        // The other windows hold this lock while they compute on a model or copy it, so none is
        // deleted in the middle of that.
        syscore::AutoLock lock(ModelStatisticsLock());
        // The name is read before the deletion, as the model cannot be asked for it afterwards.
        TraceMessage("Удалена модель " + registry->ModelAt(row + 1)->Name());
        registry->DeleteModel(row + 1);
    });
    RefillList();
    Info->Clear();
}

void TFormMainSEM::SpeedButton4Click() {
    if (!OpenDialog1->Execute()) return;
    const std::string file = OpenDialog1->FileName;
    // The file is read whole before the registry sees the model, so a
    // failed load adds nothing.
    std::unique_ptr<SEM> model;
    // The pointer is declared outside the lambda, so the model outlives the guarded read and is
    // still owned here; a return before AddModel frees it.
    if (!RunGuarded("Ошибка открытия", [&] { model = std::make_unique<SEM>(file); })) return;
    // Its folder and files are named by it, so a name the editor refuses is
    // refused here with the editor's reason; every later action would fail.
    if (model->EndogenousCount() != 0 && !modelsui::ModelNameAccepted(model->Name())) return;
    bool loaded = RunGuarded("Ошибка открытия", [&] {
        // Copied before the move, which leaves model null; the trace line below still needs the
        // name.
        const std::string name = model->Name();
        SEM_Manager::Instance()->AddModel(std::move(model));
        TraceMessage("Загружена модель " + name + " из файла " + file);
    });
    // A failed load leaves the list, its selection and the description as they were.
    if (!loaded) return;
    RefillList();
    Info->Clear();
}

void TFormMainSEM::SpeedButton5Click() {
    // The model saved is the one of the selected row. It is checked before the dialog, so the user
    // is not asked for a file name in vain.
    int row = ListBox1->ItemIndex();
    if (row < 0) {
        ErrorBox("Выберите модель");
        return;
    }
    if (!SaveDialog1->Execute()) return;
    const std::string file = SaveDialog1->FileName;
    RunGuarded("Ошибка сохранения", [row, &file] {
        const SEM* model = SEM_Manager::Instance()->ModelAt(row + 1);
        model->Save(file);
        TraceMessage("Сохранена модель " + model->Name() + " в файле " + file);
    });
}

void TFormMainSEM::OpenModelWindow(void (*open)(Form* owner)) {
    // Model windows work on the current model, so without one the click does nothing. After a
    // refill a model may still be current though no row is selected, and the window then opens for
    // it.
    if (SEM_Manager::Instance()->Current() == 0) return;
    // Each Open runs its window modally, so this call returns only once that window has closed.
    RunGuarded("Возникла ошибка", [this, open] { open(this); });
}

/*
 * Keeps a list box in step with the registry of time-series models and passes the user's choice on
 * to it. The registry's current model is the shared state: a click on a row sets it, and the
 * editor, which gets no model as an argument, reads it from there. Rows count from 0 and models
 * from 1, with row -1 and number 0 both meaning none, so each crossing between the two adds or
 * subtracts one. After an edit or a deletion the list is built anew from the registry.
 */
#include "ui/models/TSMFormMainList.h"

#include "core/Log.h"
#include "core/Sync.h"
#include "models/ModelStatisticsLock.h"
#include "models/TSM_Manager.h"
#include "ui/models/TSMFormEdit.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using modelsui::ErrorBox;
using modelsui::RunGuarded;

namespace {

// Made hidden at start-up and never shown: each opening makes a window of
// its own, so the instance holds no model.
const shellui::StartupWindowRegistrar startup(8, "TSMFormMainList", [](Form&) -> Form* { return new TTSMFormMainList; });
// The simulation-study window opens the list by this name.
const shellui::WindowItemRegistrar registrar("TSMFormMainList", [](Form& owner) { TTSMFormMainList::Open(&owner); });

}  // namespace

TTSMFormMainList::TTSMFormMainList(Form* owner) : Form("TSMFormMainList", owner) {
    SetCaption("Модели временных рядов");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(289, 260);

    GroupBox1 = new GroupBox(this, "GroupBox1", "Список моделей");
    GroupBox1->SetBounds(8, 8, 273, 244);
    // Text in place of the pictures, with hints.
    struct Tool {
        PictureButton** button;
        const char* name;
        const char* caption;
        const char* hint;
    } tools[] = {
        {&SpeedButton1, "SpeedButton1", "Новая", "Новая модель"},
        {&SpeedButton2, "SpeedButton2", "Изменить", "Редактировать модель"},
        {&SpeedButton3, "SpeedButton3", "Удалить", "Удалить модель"},
    };
    // The buttons start at 8, 96 and 184, each 81 wide, so the last ends at 265 inside the 273 of
    // the group box.
    int left = 8;
    for (const Tool& tool : tools) {
        *tool.button = new PictureButton(GroupBox1, tool.name, tool.caption);
        (*tool.button)->SetBounds(left, 20, 81, 25);
        (*tool.button)->SetHint(tool.hint);
        left += 88;
    }
    ListBox1 = new ListBox(GroupBox1, "ListBox1");
    ListBox1->SetBounds(8, 52, 257, 184);

    ListBox1->OnClick = [this] { ListBox1Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

void TTSMFormMainList::Open(Form* owner) {
    TTSMFormMainList form(owner);
    form.ShowModal();
}

// Leaves no row selected; FormShow selects the current model's row afterwards. Only the list box
// is touched here, not the registry's current number.
void TTSMFormMainList::RefillList() {
    TSM_Manager* registry = TSM_Manager::Instance();
    ListBox1->Clear();
    for (int i = 1; i <= registry->Count(); ++i) ListBox1->AddItem(registry->ModelAt(i)->Name());
    ListBox1->SetItemIndex(-1);
}

void TTSMFormMainList::FormShow() {
    // Made for the time-series windows; nothing here moves the current
    // directory.
    modelsui::ModelsTsFolder();
    RefillList();
    // Model 3 is row 2; with no current model 0 - 1 gives -1, which selects nothing.
    ListBox1->SetItemIndex(TSM_Manager::Instance()->Current() - 1);
}

void TTSMFormMainList::ListBox1Click() {
    RunGuarded("Возникла ошибка", [this] { TSM_Manager::Instance()->SetCurrent(ListBox1->ItemIndex() + 1); });
}

// Refills even when the editor failed or was cancelled, since the model may have been renamed,
// added or deleted by then.
void TTSMFormMainList::RunEditor() {
    RunGuarded("Возникла ошибка", [this] { TTSMFormEdit::Edit(this); });
    RefillList();
}

void TTSMFormMainList::SpeedButton1Click() {
    // Current number 0 makes the editor find no model and start a new one. If that step fails the
    // editor is not opened, as it would then edit the old current model.
    if (RunGuarded("Возникла ошибка", [] { TSM_Manager::Instance()->SetCurrent(0); })) RunEditor();
}

// Opens on the registry's current model, not on the highlighted row as such.
void TTSMFormMainList::SpeedButton2Click() { RunEditor(); }

void TTSMFormMainList::SpeedButton3Click() {
    int row = ListBox1->ItemIndex();
    if (row < 0) {
        ErrorBox("Выберите модель");
        return;
    }
    RunGuarded("Возникла ошибка", [row] {
        TSM_Manager* registry = TSM_Manager::Instance();
        // The name lookup and the deletion share one lock, and the name is traced first because
        // the model is gone afterwards. The error box above comes before the lock, so no one waits
        // for the user.
        syscore::AutoLock lock(ModelStatisticsLock());
        TraceMessage("Удалена модель " + registry->ModelAt(row + 1)->Name());
        registry->DeleteModel(row + 1);
    });
    RefillList();
}

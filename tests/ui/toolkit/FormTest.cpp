/*
 * Checks how forms are shown, closed, run modally, owned, found and freed, and how keys and
 * exceptions reach their handlers. The tests build forms in code, attach handlers that write into
 * local variables, act through the fixture's driver and compare what was written down. Some events
 * arrive through the event loop, so many checks follow RunUntilIdle. ShowModal blocks until the
 * form has its answer, so what is to happen inside a dialog is handed to ExpectModal beforehand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "core/NumberFormat.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;

// A form that writes down its events.
class EventForm : public Form {
public:
    // The handlers keep a reference to the caller's list but their own copy of the name, since the
    // argument may be a temporary. The list must therefore outlive the form, as even its
    // destruction writes there. FinishCreate stands last so that the create event finds its
    // handler set.
    EventForm(const std::string& name, std::vector<std::string>& events, Form* owner = nullptr)
        : Form(name, owner) {
        OnCreate = [&events, name] { events.push_back(name + ":create"); };
        OnShow = [&events, name] { events.push_back(name + ":show"); };
        OnActivate = [&events, name] { events.push_back(name + ":activate"); };
        // The action is read from the form when it closes and not when the handler is made, so a
        // test can set closeAction after construction.
        OnClose = [this, &events, name](CloseAction& action) {
            events.push_back(name + ":close");
            action = closeAction;
        };
        OnDestroy = [&events, name] { events.push_back(name + ":destroy"); };
        FinishCreate();
    }
    // With Hide the form stays live after closing, and whoever made it still has to free it.
    CloseAction closeAction = CloseAction::Hide;
};

// Each close action leaves a different state: Hide gives hidden and live, Free gives destroyed,
// None gives still visible. The close handler runs in all three cases, so the event lists differ
// only in the final destroy.
TEST_F(WindowTest, ShowAndCloseRunTheirEventsInOrder) {
    struct Case {
        CloseAction action;
        std::vector<std::string> events;
        bool visible;
        bool live;
    };
    const Case cases[] = {
        {CloseAction::Hide, {"F:create", "F:show", "F:activate", "F:close"}, false, true},
        {CloseAction::Free, {"F:create", "F:show", "F:activate", "F:close", "F:destroy"}, false, false},
        {CloseAction::None, {"F:create", "F:show", "F:activate", "F:close"}, true, true},
    };
    for (const Case& c : cases) {
        // Declared before the form and inside the loop, so each case starts with an empty list and
        // the form is gone before the list is.
        std::vector<std::string> events;
        auto* form = new EventForm("F", events);
        form->closeAction = c.action;
        form->Show();
        form->Show();  // already shown: no second show or activation
        driver.RunUntilIdle();
        form->Close();
        driver.RunUntilIdle();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(app.IsLive(form), c.live);
        // In the Free case the pointer dangles by now. It may be handed to IsLive, but the form's
        // own methods are called only in the live cases.
        if (c.live) {
            EXPECT_EQ(form->Visible(), c.visible);
            // This adds a destroy event too, but after the comparison, which is why the lists for
            // Hide and None do not contain it.
            form->Free();
        }
    }
}

// The expected values are written as plain numbers, so the test also pins the constants: mrOk is
// 1, mrAbort 3, mrRetry 4 and mrIgnore 5. A dialog closed without a button answers mrCancel.
TEST_F(WindowTest, ModalResultsComeFromButtonsAndClosing) {
    struct Case {
        int buttonResult;  // 0: the form is closed instead
        int expected;
    };
    for (Case c : {Case{mrOk, 1}, Case{mrAbort, 3}, Case{mrRetry, 4}, Case{mrIgnore, 5}, Case{0, mrCancel}}) {
        Form dialog("Dialog");
        auto* button = new Button(&dialog, "Answer", "OK");
        button->SetModalResult(c.buttonResult);
        bool clicked = false;
        button->OnClick = [&] { clicked = true; };
        // Registered before ShowModal, which does not return until the step has clicked the button
        // or closed the dialog.
        driver.ExpectModal("Dialog", [&](Form&) {
            if (c.buttonResult) driver.Click("Dialog", "Answer");
            else dialog.Close();
        });
        EXPECT_EQ(dialog.ShowModal(), c.expected);
        EXPECT_EQ(clicked, c.buttonResult != 0);
        EXPECT_FALSE(dialog.Visible());
        EXPECT_FALSE(dialog.IsModal());
    }
}

// The first result, mrOk, makes the close handler run with asked at 1, and it refuses. The posted
// call then finds the result back at mrNone and sets mrAbort. The handler runs again with asked at
// 2, leaves the action alone, and ShowModal returns mrAbort.
TEST_F(WindowTest, CloseHandlerCanKeepAModalFormOpen) {
    Form dialog("Dialog");
    int asked = 0;
    dialog.OnClose = [&](CloseAction& action) {
        if (++asked > 1) return;
        action = CloseAction::None;
        // Posted and not done on the spot, so that it runs after the handler has returned and its
        // refusal has taken effect.
        TheGuiThread().Post([&] {
            EXPECT_TRUE(dialog.IsModal());  // refused once: still in its loop
            EXPECT_EQ(dialog.GetModalResult(), mrNone);
            dialog.SetModalResult(mrAbort);
        });
    };
    driver.ExpectModal("Dialog", [&](Form& form) { form.SetModalResult(mrOk); });
    EXPECT_EQ(dialog.ShowModal(), mrAbort);
    EXPECT_EQ(asked, 2);
}

// A worker hands a call to the GUI thread that opens a modal form; calls
// posted after it still run inside the modal loop, in order.
TEST_F(WindowTest, ModalFormOpenedFromAPostedCall) {
    Form dialog("Dialog");
    std::vector<std::string> order;
    int result = -1;
    std::thread worker([&] {
        TheGuiThread().Post([&] {
            order.push_back("open");
            result = dialog.ShowModal();
            order.push_back("closed");
        });
        // The call before this one is still inside ShowModal when this one runs, so it is the
        // modal loop that has to serve it.
        TheGuiThread().Post([&] { order.push_back("second"); });
    });
    // Joining first puts both calls in the queue before the loop runs, which fixes their order
    // whatever the timing of the threads.
    worker.join();
    driver.ExpectModal("Dialog", [&](Form& form) {
        // Lets the waiting second call run before the step writes its own entry; the expected
        // order depends on it.
        driver.RunUntilIdle();
        order.push_back("modal steps");
        form.SetModalResult(mrOk);
    });
    driver.RunUntilIdle();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(order, (std::vector<std::string>{"open", "second", "modal steps", "closed"}));
}

// When a modal child closes, the form beneath becomes active again and its handler runs once more.
// If that form's own activation handler opened the child, a second run is held back, or a handler
// that opens a dialog would be called again by its own dialog's closing.
TEST_F(WindowTest, ActivationAfterTheOwnModalChildButNotAfterOneItOpened) {
    std::vector<std::string> events;
    auto* main = new EventForm("Main", events);
    auto* child = new EventForm("Child", events, main);
    main->Show();
    driver.ExpectModal("Child", [&](Form& form) { form.SetModalResult(mrOk); });
    child->ShowModal();
    EXPECT_EQ(events, (std::vector<std::string>{"Main:create", "Child:create", "Main:show", "Main:activate",
                                                "Child:show", "Child:activate", "Child:close", "Main:activate"}));

    // The activation handler itself opens the modal: no second activation.
    events.clear();
    auto* other = new EventForm("Other", events);
    int opened = 0;
    // Replaces the handler that EventForm set. The counter opens the child on the first activation
    // only, so a wrongly repeated activation would show as an extra event and not as an endless
    // chain of dialogs.
    other->OnActivate = [&] {
        events.push_back("Other:activate");
        if (opened++ == 0) child->ShowModal();
    };
    driver.ExpectModal("Child", [&](Form& form) { form.SetModalResult(mrOk); });
    other->Show();
    driver.RunUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"Other:create", "Other:show", "Other:activate", "Child:show", "Child:activate",
                                                "Child:close"}));
    EXPECT_EQ(app.ActiveForm(), other);

    // Hiding the active form passes the activation back.
    events.clear();
    // Hide does not go through the close handler, so the one event is the activation of Main, the
    // form still shown.
    other->Hide();
    EXPECT_EQ(events, (std::vector<std::string>{"Main:activate"}));
    // The forms' destroy handlers write into the local list, so the forms have to go while it
    // still exists.
    FreeForms();
}

// The destroy events run from the owner down: Owner, then First, then Nested, which First owns.
// Gone was freed earlier and its event was cleared away, so a second destroy event for it would
// show that Owner still listed it.
TEST_F(WindowTest, OwnerFreesWhatItOwns) {
    std::vector<std::string> events;
    auto* owner = new EventForm("Owner", events);
    auto* first = new EventForm("First", events, owner);
    auto* nested = new EventForm("Nested", events, first);
    auto* gone = new EventForm("Gone", events, owner);
    gone->Free();  // leaves its owner's list
    first->Show();
    nested->Show();
    events.clear();
    owner->Free();
    EXPECT_EQ(events, (std::vector<std::string>{"Owner:destroy", "First:destroy", "Nested:destroy"}));
    for (Form* form : {owner, first, nested, gone}) EXPECT_FALSE(app.IsLive(form));
    EXPECT_EQ(app.ActiveForm(), nullptr);
}

// Freed by its close action, or by code while its loop runs: the form
// goes once the loop has ended.
TEST_F(WindowTest, ModalFormFreedWhileModal) {
    for (bool byCode : {false, true}) {
        std::vector<std::string> events;
        auto* dialog = new EventForm("Dialog", events);
        dialog->closeAction = CloseAction::Free;
        driver.ExpectModal("Dialog", [&](Form& form) {
            if (byCode) form.Free();
            else form.Close();
            // Neither way deletes the form at once, since ShowModal is still running on it.
            // Deletion is looked for after ShowModal has returned and the loop has been emptied.
            EXPECT_TRUE(app.IsLive(&form));
        });
        EXPECT_EQ(dialog->ShowModal(), mrCancel);
        driver.RunUntilIdle();
        EXPECT_FALSE(app.IsLive(dialog));
        EXPECT_EQ(events.back(), "Dialog:destroy");
    }
}

// Two live forms may share a name, and the one made first is found. The match is exact: another
// case or a trailing space finds nothing. Once the first is freed, the second answers to the name.
TEST_F(WindowTest, WindowFoundByName) {
    auto* first = new Form("StatAn");
    auto* second = new Form("StatAn");
    new Form("Parameters");
    EXPECT_EQ(app.FindForm("StatAn"), first);
    EXPECT_EQ(app.FindForm("Parameters")->Name(), "Parameters");
    EXPECT_EQ(app.FindForm("statan"), nullptr);
    EXPECT_EQ(app.FindForm("StatAn "), nullptr);
    first->Free();
    EXPECT_EQ(app.FindForm("StatAn"), second);
}

// An exception that escapes a handler shows in the standard error box and
// the loop goes on.
TEST_F(WindowTest, ThrowingHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
    auto* form = new Form("Throwing");
    auto* fails = new Button(form, "Fails");
    auto* reads = new Button(form, "Reads");
    auto* works = new Button(form, "Works");
    bool worked = false;
    fails->OnClick = [] { throw std::runtime_error("Ошибка в обработчике"); };
    // The number parser wants a decimal point, so the comma makes it throw, and the exception's
    // text is what the second box shows.
    reads->OnClick = [] { ParseReal("1,5"); };
    works->OnClick = [&] { worked = true; };
    form->Show();
    // One expectation for each box that will open; both are queued before the clicks that cause
    // them.
    driver.ExpectMessage();
    driver.ExpectMessage();
    driver.Click("Throwing", "Fails");
    driver.Click("Throwing", "Reads");
    driver.Click("Throwing", "Works");
    EXPECT_TRUE(worked);
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].caption, "Varko для Windows");
    EXPECT_EQ(driver.Messages()[0].text, "Ошибка в обработчике");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(driver.Messages()[1].text, "'1,5' не является вещественным числом");

    // Also from a posted call.
    driver.ExpectMessage();
    // No button's handler is on the stack here, so this covers exceptions that leave the queue of
    // posted calls.
    TheGuiThread().Post([] { throw std::runtime_error("поздно"); });
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Messages().back().text, "поздно");
}

TEST_F(WindowTest, ClosingTheMainFormEndsTheLoop) {
    auto* main = new Form("MainForm");
    app.Own(main);
    ASSERT_EQ(app.MainForm(), main);
    // Run blocks, so the close has to be waiting in the queue before it starts.
    TheGuiThread().Post([main] { main->Close(); });
    app.Run();  // returns once the posted close has run
    EXPECT_FALSE(main->Visible());
}

TEST_F(WindowTest, CaptionSizesAndCentring) {
    auto* form = new Form("Sized");
    form->SetCaption("Проверка нормальности");
    form->SetClientSize(592, 412);
    form->SetCentered(true);
    int resized = 0;
    form->OnResize = [&] { ++resized; };
    form->Show();
    driver.RunUntilIdle();
    EXPECT_EQ(form->Caption(), "Проверка нормальности");
    EXPECT_EQ(form->ClientWidth(), 592);
    EXPECT_EQ(form->ClientHeight(), 412);
    EXPECT_EQ(form->Left(), (app.ScreenWidth() - form->Width()) / 2);
    EXPECT_EQ(form->Top(), (app.ScreenHeight() - form->Height()) / 2);
    form->SetClientSize(300, 200);
    // How many resize events one change of size brings is left open; at least one must come.
    EXPECT_GT(resized, 0);
    EXPECT_EQ(form->Width(), 300);
}

// The form's handler sees both keys. Setting the key to 0 ends its way there, so the edit hears of
// vkLeft but not of vkDivide and counts one key.
TEST_F(WindowTest, KeyPreviewGivesTheFormTheKeysFirst) {
    auto* form = new Form("Keys");
    auto* edit = new Edit(form, "Field");
    std::vector<int> keys;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](int& key, int) {
        keys.push_back(key);
        if (key == vkDivide) key = 0;  // taken by the form
    };
    int editKeys = 0;
    edit->OnKeyDown = [&](int&, int) { ++editKeys; };
    form->Show();
    driver.Key("Keys", "Field", vkLeft);
    driver.Key("Keys", "Field", vkDivide);
    EXPECT_EQ(keys, (std::vector<int>{vkLeft, vkDivide}));
    EXPECT_EQ(editKeys, 1);
}

// Enter and Esc in a dialog press its default and cancel buttons, unless
// the control with the focus takes the key or the form took it first.
TEST_F(WindowTest, EnterAndEscPressTheDefaultAndCancelButtons) {
    enum Setup { Plain, DefaultDisabled, FormTakesEnter };
    struct Case {
        const char* control;
        int key;
        Setup setup;
        int expected;  // mrNone: the dialog is still open
    };
    const Case cases[] = {
        {"Field", vkReturn, Plain, mrOk},
        {"Field", vkEscape, Plain, mrAbort},
        {"Inner", vkReturn, Plain, mrOk},     // an edit in a group box
        {"Choice", vkReturn, Plain, mrOk},    // a drop-down that is closed
        {"No", vkReturn, Plain, mrAbort},     // a focused button presses itself
        {"Yes", vkReturn, Plain, mrOk},
        {"Lines", vkReturn, Plain, mrNone},   // a memo takes Enter as a new line
        {"Lines", vkEscape, Plain, mrAbort},
        {"Field", vkReturn, DefaultDisabled, mrNone},
        {"Field", vkReturn, FormTakesEnter, mrNone},
        {"Field", vkEscape, FormTakesEnter, mrAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.key) + " " + std::to_string(c.setup));
        Form dialog("Dialog");
        dialog.SetClientSize(300, 200);
        new Edit(&dialog, "Field");
        auto* box = new GroupBox(&dialog, "Box");
        box->SetBounds(0, 30, 150, 60);
        new Edit(box, "Inner");
        auto* choice = new ComboBox(&dialog, "Choice");
        choice->SetBounds(160, 0, 100, 24);
        choice->AddItem("a");
        auto* lines = new Memo(&dialog, "Lines");
        lines->SetBounds(160, 30, 100, 60);
        auto* yes = new Button(&dialog, "Yes", "OK");
        yes->SetBounds(10, 150, 75, 25);
        yes->SetModalResult(mrOk);
        yes->SetDefault(true);
        auto* no = new Button(&dialog, "No", "Отмена");
        no->SetBounds(100, 150, 75, 25);
        // Closing a dialog gives mrCancel, so the cancel button answers mrAbort instead: Esc is
        // then seen to press the button and not merely to close the form.
        no->SetModalResult(mrAbort);
        no->SetCancel(true);
        if (c.setup == DefaultDisabled) yes->SetEnabled(false);
        if (c.setup == FormTakesEnter) {
            dialog.SetKeyPreview(true);
            dialog.OnKeyDown = [](int& key, int) {
                if (key == vkReturn) key = 0;
            };
        }
        int state = -1;
        driver.ExpectModal("Dialog", [&](Form& form) {
            driver.Key("Dialog", c.control, c.key);
            // Taken before the fallback below can change it, so that mrNone records that the key
            // pressed no button.
            state = form.GetModalResult();
            // Ends the loop when the key left the dialog open. No button here answers mrIgnore, so
            // the final result also tells that none was pressed.
            if (form.GetModalResult() == mrNone) form.SetModalResult(mrIgnore);
        });
        int result = dialog.ShowModal();
        EXPECT_EQ(state, c.expected);
        EXPECT_EQ(result, c.expected == mrNone ? mrIgnore : c.expected);
    }
}

// Freeing a window takes its pages away; that is no change of page the
// window's handler hears of, since the window is going.
TEST_F(WindowTest, PagesGoingWithTheirWindowTellNoChange) {
    auto* form = new Form("Pages");
    auto* pages = new PageControl(form, "Pages");
    pages->SetBounds(0, 0, 200, 100);
    pages->AddPage("First", "Первая");
    pages->AddPage("Second", "Вторая");
    int changes = 0;
    pages->OnChange = [&] { ++changes; };
    form->Show();
    driver.Choose("Pages", "Pages", 1);
    EXPECT_EQ(changes, 1);
    form->Free();
    // Gives a change notice that was merely queued the chance to arrive before the count is
    // compared again.
    driver.RunUntilIdle();
    EXPECT_EQ(changes, 1);
}

}  // namespace

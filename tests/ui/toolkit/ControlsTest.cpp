/*
 * Drives the toolkit's controls the way a user would, by clicking, typing and choosing through the
 * fixture's driver, and compares the outcome with what the controls' own methods report. Most
 * tests build a DemoForm, hook handlers that count events, show the form and then mix driver input
 * with calls from code, since the two may run different events. Answers to message boxes and file
 * dialogs are queued with ExpectMessage and ExpectFiles before the call that opens them, and the
 * recorded requests are read back afterwards. Idle updates, timer ticks and late layout are
 * awaited with RunUntilIdle or RunUntil. Input that a user could not give has to end in
 * DriverError.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/DemoForm.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;

TEST_F(WindowTest, DemoFormLaysOutEveryKindOfControl) {
    auto* demo = new DemoForm;
    demo->Show();
    driver.RunUntilIdle();
    driver.Shot(*demo);
    // Top, bottom, left, then the rest, as aligned controls go.
    EXPECT_EQ(demo->toolBar->Top(), 0);
    EXPECT_EQ(demo->header->Top(), demo->toolBar->Height());
    EXPECT_EQ(demo->status->Top() + demo->status->Height(), demo->ClientHeight());
    EXPECT_EQ(demo->left->Left(), 0);
    // The left panel is 250 wide and the splitter 3, so the messages start at 253. With 260 taken
    // on the right of a 900 wide form they get 900 - 253 - 260 = 387.
    EXPECT_EQ(demo->splitter->Left(), 250);
    EXPECT_EQ(demo->messages->Left(), 253);
    EXPECT_EQ(demo->messages->Width(), 900 - 253 - 260);
    EXPECT_EQ(demo->right->Left(), 900 - 260);
    EXPECT_EQ(demo->messages->Top(), demo->toolBar->Height() + demo->header->Height());
    EXPECT_EQ(demo->messages->Top() + demo->messages->Height(), demo->status->Top());
    // Moving the splitter resizes the panel beside it and lays the form out at once: 250 - 50 =
    // 200 for the panel, 200 + 3 = 203 for the messages. No run of the message loop stands between
    // the move and the checks.
    demo->splitter->MoveBy(-50);
    EXPECT_EQ(demo->left->Width(), 200);
    EXPECT_EQ(demo->messages->Left(), 203);

    EXPECT_EQ(driver.Text("Demo", "Label"), "Уровень значимости:");
    EXPECT_EQ(driver.Text("Demo", "StaticText"), "0.05");
    EXPECT_EQ(driver.Text("Demo", "Spin"), "20");
    EXPECT_EQ(demo->status->PanelText(1), "Распределение");
    EXPECT_EQ(demo->header->SectionText(1), "Статистика");
    EXPECT_EQ(demo->header->SectionWidth(0), 120);
    EXPECT_EQ(demo->progress->Position(), 40);
    EXPECT_EQ(demo->scroll->ContentWidth(), 100);
    EXPECT_EQ(demo->scroll->ContentHeight(), 320);
    EXPECT_EQ(demo->open->HelpContext(), 21);
    EXPECT_EQ(demo->messages->Hint(), "Окно сообщений");
}

// The windows' faces map to the metric-compatible installed ones.
TEST_F(WindowTest, FontsMapToInstalledFaces) {
    auto* demo = new DemoForm;
    EXPECT_EQ(demo->label->FontFace(), "Liberation Sans");  // the default "MS Sans Serif"
    const std::pair<const char*, const char*> faces[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}};
    for (auto [name, face] : faces) {
        demo->label->SetFont(name, 8, true);
        EXPECT_EQ(demo->label->FontFace(), face) << name;
    }
}

TEST_F(WindowTest, MenusRunVisibleEnabledItemsOnly) {
    auto* demo = new DemoForm;
    demo->Show();
    driver.Click("Demo", "OpenItem");
    EXPECT_EQ(demo->opened, 1);
    // Items that are hidden, disabled or missing all end in DriverError, so a test that names a
    // wrong item fails instead of passing silently.
    EXPECT_THROW(driver.Click("Demo", "HiddenItem"), DriverError);
    EXPECT_THROW(driver.Click("Demo", "DisabledItem"), DriverError);
    EXPECT_TRUE(demo->checkedItem->Checked());
    demo->checkedItem->SetChecked(false);
    EXPECT_FALSE(demo->checkedItem->Checked());
    driver.Click("Demo", "CopyItem");
    EXPECT_EQ(demo->copied, 1);
    EXPECT_THROW(driver.Click("Demo", "NoSuchItem"), DriverError);
}

TEST_F(WindowTest, ActionsExecuteUpdateAndExcludeInTheirGroup) {
    auto* demo = new DemoForm;
    int executed = 0;
    bool allowed = true;
    // The update handler sets the enabled state from allowed, so the test can turn the action off
    // later by changing that variable alone.
    demo->second->OnExecute = [&] { ++executed; };
    demo->second->OnUpdate = [&] { demo->second->SetEnabled(allowed); };
    demo->Show();
    driver.Click("Demo", "FirstButton");
    EXPECT_TRUE(demo->first->Checked());
    // Both actions belong to one group: checking the second clears the first. The count stays at 1
    // because the click on the first button does not run the second action's handler.
    driver.Click("Demo", "SecondButton");
    EXPECT_TRUE(demo->second->Checked());
    EXPECT_FALSE(demo->first->Checked());
    EXPECT_EQ(executed, 1);
    // The idle update disables it; a disabled action does not run.
    allowed = false;
    // The changed flag has no effect until the loop goes idle and OnUpdate runs. After that
    // Execute returns false and leaves the count alone, so a disabled action is refused from code
    // as well as from its button.
    driver.RunUntilIdle();
    EXPECT_FALSE(demo->second->Enabled());
    EXPECT_FALSE(demo->second->Execute());
    EXPECT_EQ(executed, 1);
    demo->messages->AddLine("строка");
    driver.Click("Demo", "ClearButton");
    EXPECT_EQ(demo->messages->LineCount(), 0);
}

// A timer ticks on the message loop while enabled, not after it is disabled,
// and goes with its form even while it runs; a throwing tick is guarded.
TEST_F(WindowTest, TimerTicksWhileEnabled) {
    // The form is deleted by hand further down, while its timer is enabled, so this test does not
    // use the usual DemoForm.
    auto* form = new Form("Ticking");
    auto* timer = new Timer(form, "Timer1");
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000);
    int ticks = 0;
    timer->OnTimer = [&] {
        // The counter goes up before the throw, so the failing tick counts as the second one.
        // Reaching three then shows that the timer went on after the exception.
        if (++ticks == 2) throw std::runtime_error("tick");
    };
    timer->SetInterval(10);
    // The exception from the second tick is reported in a message box. Its answer has to be queued
    // before the timer starts, as the box opens inside the loop.
    driver.ExpectMessage();
    timer->SetEnabled(true);
    driver.RunUntil([&] { return ticks >= 3; }, 5000, "three ticks");
    ASSERT_FALSE(driver.Messages().empty());
    timer->SetEnabled(false);
    const int stopped = ticks;
    // Six intervals of 10 ms pass with the loop running, time enough for a tick that was wrongly
    // left active to raise the count.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    driver.RunUntil([&] { return std::chrono::steady_clock::now() >= later; }, 5000, "60 ms");
    EXPECT_EQ(ticks, stopped);
    timer->SetEnabled(true);
    delete form;
    // Runs the loop once more after the form is gone, so that a tick still pending for the deleted
    // timer would show up here.
    driver.RunUntilIdle();
}

// Captions in code page 1251 come back byte for byte after Qt; a typed
// character the code page lacks becomes "?".
TEST_F(WindowTest, Cp1251TextsSurviveTheTripThroughQt) {
    auto* demo = new DemoForm;
    demo->Show();
    const std::string texts[] = {"Проверка нормальности", "Выбрано меньше двух выборок!",
                                 "Ёё №§ «ёлка» – — €", std::string("\xC0\xFF\xA8\xB8\x96\x97\x88\xB9", 8)};
    for (const std::string& text : texts) {
        demo->label->SetCaption(text);
        demo->edit->SetText(text);
        demo->button->SetCaption(text);
        // Each pass adds one more item to the box, which is why the check below reads the item at
        // Count() - 1 and not at a fixed index.
        demo->laws->AddItem(text);
        demo->group->SetCaption(text);
        EXPECT_EQ(driver.Text("Demo", "Group"), text);
        EXPECT_EQ(demo->label->Caption(), text);
        EXPECT_EQ(demo->edit->Text(), text);
        EXPECT_EQ(driver.Text("Demo", "Button"), text);
        EXPECT_EQ(demo->laws->ItemText(demo->laws->Count() - 1), text);
    }
    demo->edit->SetText("");
    driver.Type("Demo", "Edit", "Выборка №1");
    EXPECT_EQ(demo->edit->Text(), "Выборка №1");
    // "中" and "≈" have no code-page form.
    demo->edit->SetText("");
    driver.TypeUtf8("Demo", "Edit", "a\xE4\xB8\xAD\xE2\x89\x88\xD1\x8F");
    EXPECT_EQ(demo->edit->Text(), "a??я");
}

// The windows' digit fields: the key handler drops what is no digit or
// point; change runs per accepted key, exit once.
TEST_F(WindowTest, KeyFilterDropsCharactersAndReplacesThem) {
    auto* demo = new DemoForm;
    int changes = 0, exits = 0;
    demo->edit->OnChange = [&] { ++changes; };
    demo->edit->OnExit = [&] { ++exits; };
    // The handler gets the key by reference: a new value replaces the typed character and 0 drops
    // it. Code 8, the backspace, has to be let through, or the user could not delete.
    demo->edit->OnKeyPress = [](char& key) {
        if (key == ',') key = '.';
        else if ((key < '0' || key > '9') && key != '.' && key != 8) key = 0;
    };
    demo->Show();
    // Traced through the filter: "1" stays, "x" goes, "2" stays, "," turns into ".", "5" stays and
    // "я" goes. That leaves "12.5" after four accepted keys, and so four changes. The single exit
    // shows that Type leaves the field when it is done.
    driver.Type("Demo", "Edit", "1x2,5я");
    EXPECT_EQ(demo->edit->Text(), "12.5");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(exits, 1);
    driver.Key("Demo", "Edit", 8);
    EXPECT_EQ(demo->edit->Text(), "12.");
}

// Key codes 3 and 22 reach the key handler as copy and paste; a handler
// that drops 22 stops the paste.
TEST_F(WindowTest, CopyAndPasteKeyCodes) {
    auto* demo = new DemoForm;
    std::vector<int> seen;
    bool blockPaste = false;
    demo->edit->OnKeyPress = [&](char& key) {
        // The key is recorded before it may be zeroed, so a blocked paste still appears in the
        // list.
        seen.push_back(key);
        if (key == 22 && blockPaste) key = 0;
    };
    demo->Show();
    demo->edit->SetText("0.05");
    demo->edit->SetFocus();
    driver.Key("Demo", "Edit", 1);  // select all
    driver.Key("Demo", "Edit", 3);
    // With the field emptied, the text can come back only from the clipboard.
    demo->edit->SetText("");
    driver.Key("Demo", "Edit", 22);
    EXPECT_EQ(demo->edit->Text(), "0.05");
    blockPaste = true;
    // Were the paste not stopped, the field would hold the text twice, as "0.050.05". The list
    // ends with two entries of 22, one for the paste that ran and one for the dropped one; the
    // texts set from code add no keys.
    driver.Key("Demo", "Edit", 22);
    EXPECT_EQ(demo->edit->Text(), "0.05");
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 22, 22}));
}

TEST_F(WindowTest, EditLengthLimitAndReadOnly) {
    auto* demo = new DemoForm;
    demo->Show();
    demo->edit->SetMaxLength(5);
    driver.Type("Demo", "Edit", "1234567");
    EXPECT_EQ(demo->edit->Text(), "12345");
    // Typing into a read-only edit is no error for the driver, the text just stays. A disabled
    // edit cannot take the focus of a user, and there the driver throws.
    demo->edit->SetReadOnly(true);
    driver.Type("Demo", "Edit", "9");
    EXPECT_EQ(demo->edit->Text(), "12345");
    demo->edit->SetEnabled(false);
    EXPECT_THROW(driver.Type("Demo", "Edit", "9"), DriverError);
}

// Typed values beyond the limits read as the nearer limit; equal limits
// mean none.
TEST_F(WindowTest, SpinEditClampsToItsLimits) {
    auto* demo = new DemoForm;
    demo->Show();
    struct Case {
        int min, max;
        const char* typed;
        int value;
    };
    // The values 5000000 and -3 lie outside 1 to 1000000 and read as 1000000 and 1, while 16600
    // lies inside and is kept. The last row has equal limits, so -123456 passes unchanged.
    const Case cases[] = {
        {1, 1000000, "5000000", 1000000}, {1, 1000000, "-3", 1}, {1, 1000000, "16600", 16600},
        {1, 2147483647, "7", 7},          {0, 0, "-123456", -123456},
    };
    for (const Case& c : cases) {
        demo->spin->SetLimits(c.min, c.max);
        // Starts each case from a value its limits allow: the minimum, or 0 where the equal limits
        // switch the check off. Selecting all of it then lets the typed text replace the old value
        // instead of joining it.
        demo->spin->SetValue(c.min == c.max ? 0 : c.min);
        demo->spin->SetFocus();
        driver.Key("Demo", "Spin", 1);  // select all
        driver.Type("Demo", "Spin", c.typed);
        EXPECT_EQ(demo->spin->Value(), c.value) << c.typed;
    }
    // The same clamping holds for values set from code: 2000 becomes 1000 and -5 becomes 1.
    demo->spin->SetLimits(1, 1000);
    demo->spin->SetValue(2000);
    EXPECT_EQ(demo->spin->Value(), 1000);
    demo->spin->SetValue(-5);
    EXPECT_EQ(demo->spin->Value(), 1);
}

// A box that allows the grayed state goes unchecked, grayed, checked.
TEST_F(WindowTest, GrayedCheckBoxCycles) {
    auto* demo = new DemoForm;
    int clicks = 0;
    demo->check->OnClick = [&] { ++clicks; };
    demo->Show();
    demo->check->SetAllowGrayed(true);
    // The box starts unchecked, so the first click leads to grayed. Checked() is true for the full
    // check alone; a grayed box counts as not checked.
    const CheckState expected[] = {CheckState::Grayed, CheckState::Checked, CheckState::Unchecked};
    for (CheckState state : expected) {
        driver.Click("Demo", "Check");
        EXPECT_EQ(demo->check->State(), state);
        EXPECT_EQ(demo->check->Checked(), state == CheckState::Checked);
    }
    EXPECT_EQ(clicks, 3);
    demo->check->SetState(CheckState::Grayed);
    EXPECT_FALSE(demo->check->Checked());
    EXPECT_EQ(clicks, 4);  // from code too
    // Back to two states, two clicks return the box to where it began. If the grayed state were
    // still in the cycle, they would end at checked.
    demo->check->SetAllowGrayed(false);
    demo->check->SetChecked(false);
    driver.Click("Demo", "Check");
    driver.Click("Demo", "Check");
    EXPECT_EQ(demo->check->State(), CheckState::Unchecked);
}

// Items carry their objects; only the user's choice runs the events.
TEST_F(WindowTest, ListsKeepObjectsAndChecks) {
    auto* demo = new DemoForm;
    // Only the addresses of these numbers matter: they stand in for the objects that a window
    // attaches to its items, and the values are never read.
    int lawsA = 1, lawsB = 2, lawsC = 3;
    int changes = 0, clicks = 0, checks = 0, radios = 0, pages = 0;
    demo->laws->OnChange = [&] { ++changes; };
    demo->list->OnClick = [&] { ++clicks; };
    demo->samples->OnClickCheck = [&] { ++checks; };
    demo->levels->OnClick = [&] { ++radios; };
    demo->pages->OnChange = [&] { ++pages; };
    // The three controls are handled through their common base, so the same rules are checked for
    // a combo, a plain list and a list with check marks.
    for (ItemList* list : {static_cast<ItemList*>(demo->laws), static_cast<ItemList*>(demo->list),
                           static_cast<ItemList*>(demo->samples)}) {
        list->AddItem("Нормальное", &lawsA);
        list->AddItem("Вейбулла", &lawsB);
        list->AddItem("Гамма", &lawsC);
        // Adding items selects none of them: the index is -1 until something is chosen. An index
        // past the end gives a null object rather than an error.
        EXPECT_EQ(list->ItemIndex(), -1);
        list->SetItemIndex(1);
        EXPECT_EQ(list->Object(list->ItemIndex()), &lawsB);
        EXPECT_EQ(list->IndexOfObject(&lawsC), 2);
        EXPECT_EQ(list->Object(7), nullptr);
        // Deleting the first item moves the others up together with their objects: "Гамма" goes
        // from 2 to 1, and index 0 now carries lawsB. The choices made below rely on this.
        list->Delete(0);
        EXPECT_EQ(list->IndexOf("Гамма"), 1);
    }
    demo->Show();
    // SetItemIndex was called on the lists in the loop above, yet no event has run.
    EXPECT_EQ(changes + clicks, 0);
    driver.Choose("Demo", "Laws", "Гамма");
    EXPECT_EQ(demo->laws->Object(demo->laws->ItemIndex()), &lawsC);
    driver.Choose("Demo", "List", 0);
    EXPECT_EQ(demo->list->Object(demo->list->ItemIndex()), &lawsB);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);

    // A disabled entry ignores the user's check without an error, unlike the radio items below,
    // where the driver throws. Code may still check it, since SetChecked does not look at the
    // enabled state.
    demo->samples->SetItemEnabled(0, false);
    driver.Check("Demo", "Samples", 1);
    driver.Check("Demo", "Samples", 0);  // disabled: no change
    EXPECT_FALSE(demo->samples->Checked(0));
    EXPECT_TRUE(demo->samples->Checked(1));
    EXPECT_EQ(checks, 1);
    demo->samples->SetChecked(0, true);  // from code: no event
    EXPECT_TRUE(demo->samples->Checked(0));
    EXPECT_EQ(checks, 1);

    driver.Choose("Demo", "Levels", "0.01");
    EXPECT_EQ(demo->levels->ItemIndex(), 3);
    EXPECT_EQ(demo->levels->Columns(), 2);
    EXPECT_EQ(radios, 1);
    demo->levels->SetItemIndex(-1);
    EXPECT_EQ(demo->levels->ItemIndex(), -1);
    // A disabled item stays disabled when the items are laid out again;
    // the user cannot choose it, code can.
    demo->levels->SetItemEnabled(0, false);
    demo->levels->SetColumns(1);
    EXPECT_FALSE(demo->levels->ItemEnabled(0));
    EXPECT_THROW(driver.Choose("Demo", "Levels", 0), DriverError);
    // Choose acts as the user does and is refused for a disabled item, so the index stays -1.
    // SetItemIndex is the way for code and does select it.
    demo->levels->Choose(0);
    EXPECT_EQ(demo->levels->ItemIndex(), -1);
    demo->levels->SetItemIndex(0);
    EXPECT_EQ(demo->levels->ItemIndex(), 0);
    demo->levels->SetItemEnabled(0, true);
    demo->levels->SetItemIndex(-1);
    demo->levels->SetColumns(2);

    demo->pages->SetActivePageIndex(1);
    EXPECT_EQ(pages, 0);
    driver.Choose("Demo", "Pages", "Оценки");
    EXPECT_EQ(demo->pages->ActivePageIndex(), 0);
    EXPECT_EQ(pages, 1);
    // The box holds two items after the deletion, so index 5 is out of range.
    EXPECT_THROW(driver.Choose("Demo", "Laws", 5), DriverError);
}

TEST_F(WindowTest, MemoLinesCountAsTextLines) {
    auto* demo = new DemoForm;
    TextLines* boxes[] = {demo->messages, demo->rich};
    for (TextLines* box : boxes) {
        // An empty box has no lines, but a box with one empty line has one. The two must stay
        // distinct, although neither shows any text.
        EXPECT_EQ(box->LineCount(), 0);
        box->AddLine("");
        EXPECT_EQ(box->LineCount(), 1);
        box->AddLine("Varko");
        box->AddLine("строка 3");
        EXPECT_EQ(box->LineCount(), 3);
        EXPECT_EQ(box->Line(0), "");
        EXPECT_EQ(box->Line(2), "строка 3");
        // Reading past the last line gives an empty string, so a caller has to use LineCount to
        // tell a blank line from a missing one.
        EXPECT_EQ(box->Line(3), "");
        // The last line of "a\nb" has no line end. AddLine closes it first, so "c" becomes a third
        // line instead of running on after "b".
        box->SetText("a\nb");
        box->AddLine("c");
        EXPECT_EQ(box->LineCount(), 3);
        EXPECT_EQ(box->Text(), "a\nb\nc\n");
        // A burst in one edit: one change, the lines in order, and the
        // same text as line by line.
        int changes = 0;
        box->OnChange = [&] { ++changes; };
        box->AddLines({"d", "", "строка f"});
        // An empty burst must not count as a change, which is why the total below is 1 and not 2.
        box->AddLines({});
        // The counter lives for one pass of the loop while the box lives on. The edits that follow
        // would otherwise call a handler that refers to it.
        box->OnChange = nullptr;
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(box->Text(), "a\nb\nc\nd\n\nстрока f\n");
        box->SetText("a");
        box->AddLines({"b", "c"});
        EXPECT_EQ(box->Text(), "a\nb\nc\n");
        box->Clear();
        EXPECT_EQ(box->LineCount(), 0);
    }
}

// The lines read in one piece are the lines read one by one, no-break
// spaces and trailing empty lines included; a line broken with Shift+Enter
// (a line separator inside the paragraph) is saved as the two lines shown.
TEST_F(WindowTest, MemoGivesAllItsLinesInOnePiece) {
    auto* demo = new DemoForm;
    demo->Show();
    // The literal with the no-break space is split in two, as the digit 5 would otherwise be read
    // as part of the hex escape. The last text needs its length of 6 given, or the string would
    // end at the first NUL.
    const std::string texts[] = {"", "\n", "a", "1.5\n2.5\n-3\n", "x\n\n\ny", "\xA0" "5\xA0\n\n", "строка\nЁё №",
                                std::string("a\0b\n\0\n", 6)};
    for (TextLines* box : {static_cast<TextLines*>(demo->messages), static_cast<TextLines*>(demo->rich)}) {
        for (const std::string& text : texts) {
            box->SetText(text);
            std::string byLine;
            // Builds the expected text with a line end after every line, the last included: "a"
            // gives "a\n", and a box without lines gives nothing.
            for (int i = 0; i < box->LineCount(); ++i) byLine += box->Line(i) + "\n";
            EXPECT_EQ(box->AllLines(), byLine) << text;
        }
        // A NUL byte read from a file stays, and so does what follows it.
        box->SetText(std::string("a\0b\n\0\n", 6));
        EXPECT_EQ(box->AllLines(), std::string("a\0b\n\0\n", 6));
    }
    auto* form = new Form("Typed");
    auto* memo = new Memo(form, "Memo");
    memo->SetText("12");
    form->Show();
    // The caret goes to the end of "12" first, so that the typed "3" follows it.
    driver.Key("Typed", "Memo", vkEnd);
    driver.TypeUtf8("Typed", "Memo", "3\xE2\x80\xA8" "4");
    // The separator does not start a new line for LineCount, which stays at 1, but AllLines turns
    // it into a line end and gives two. The two results agree only for text without such
    // separators.
    EXPECT_EQ(memo->LineCount(), 1);
    EXPECT_EQ(memo->AllLines(), "123\n4\n");
}

// A memo of sizes beside a list of names: each line stays beside its item
// at the first rows and after the list scrolls to its end, whoever scrolls.
TEST_F(WindowTest, AMemoThatFollowsAListKeepsItsLinesBesideTheItems) {
    auto* form = new Form("Rows");
    form->SetFont("Tahoma", 8);
    form->SetBounds(0, 0, 260, 200);
    auto* names = new CheckListBox(form, "Names");
    // Both boxes have their top at 8 and a height of 120, so the heights of their points can be
    // compared directly.
    names->SetBounds(8, 8, 150, 120);
    auto* sizes = new Memo(form, "Sizes");
    sizes->SetBounds(162, 8, 80, 120);
    sizes->SetReadOnly(true);
    sizes->FollowRows(*names);
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        names->AddItem("Выборка " + std::to_string(i));
        lines.push_back(std::to_string(100 * i));
    }
    sizes->AddLines(lines);
    form->Show();
    driver.RunUntilIdle();
    auto besideEachOther = [&](int index) {
        int x = 0, y = 0, lineX = 0, lineY = 0;
        // Each call has to find its point first; if either fails, the row counts as not aligned. A
        // difference of one pixel is let pass.
        if (!names->ItemPoint(index, x, y) || !sizes->LinePoint(index, lineX, lineY)) return false;
        return std::abs(y - lineY) <= 1;
    };
    EXPECT_TRUE(besideEachOther(0));
    EXPECT_TRUE(besideEachOther(6));
    driver.Key("Rows", "Names", vkEnd);
    EXPECT_TRUE(besideEachOther(39));
    driver.Shot(*form);
    driver.Key("Rows", "Names", vkHome);
    EXPECT_TRUE(besideEachOther(1));
    // Lines added later catch up with the scrolled list.
    sizes->Clear();
    // The list scrolls to its end while the memo is empty and has nothing to scroll. The memo
    // takes up the position once its lines are there and the loop has run.
    driver.Key("Rows", "Names", vkEnd);
    sizes->AddLines(lines);
    driver.RunUntilIdle();
    EXPECT_TRUE(besideEachOther(38));
    form->Close();
}

// One call of MessageBox: flags is the combined value passed in, icon and buttons are the parts
// the recorded request must show for it, and answer is what the driver replies and the call
// returns.
struct BoxCase {
    int flags;
    int icon;
    int buttons;
    int answer;
};

TEST_F(WindowTest, MessageBoxesAnswerFromTheScript) {
    const BoxCase cases[] = {
        {mbOK | miError, miError, mbOK, idOK},
        {mbOKCancel | miWarning, miWarning, mbOKCancel, idCancel},
        {mbYesNo | miInformation, miInformation, mbYesNo, idYes},
        {mbYesNo, miNone, mbYesNo, idNo},
    };
    for (const BoxCase& c : cases) {
        // The reply has to be queued before the call, because MessageBox returns only once it is
        // answered.
        driver.ExpectMessage(c.answer);
        EXPECT_EQ(MessageBox("Выбрано меньше двух выборок!", "Ошибка", c.flags), c.answer);
        const MessageRequest& shown = driver.Messages().back();
        EXPECT_EQ(shown.caption, "Ошибка");
        EXPECT_EQ(shown.text, "Выбрано меньше двух выборок!");
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, c.buttons);
    }
    driver.ExpectMessage();
    ShowMessage("Анализируемая выборка не принадлежит интервалу [0, 1]");
    // ShowMessage takes a text alone, so the caption is a fixed one and no icon is set.
    EXPECT_EQ(driver.Messages().back().caption, "Varko для Windows");
    EXPECT_EQ(driver.Messages().back().icon, miNone);
}

// The saves go to a folder of the test's own: the current folder is shared
// by every test of a run, and a file another test left there must not
// answer for the files here.
TEST_F(WindowTest, OpenAndSaveDialogs) {
    namespace fs = std::filesystem;
    // The process id too: two builds may run the same test at once.
    const fs::path dir =
        fs::temp_directory_path() / ("varko-dialogs-" + varko::test::CurrentTestName() + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, as an old picture.bmp
    // here would bring up the overwrite question.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Cleans up in a destructor so that it also happens when a failed ASSERT leaves the test
    // early. The error_code forms of remove keep a failure from throwing out of the destructor.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code error;
            fs::remove_all(dir, error);
            fs::remove("picture.bmp", error);
        }
    } cleanup{dir};
    // A decoy in the current folder: the save to dir must look for picture.bmp there, and this
    // file must not trigger the overwrite question.
    std::ofstream("picture.bmp") << "another test's picture";

    auto* demo = new DemoForm;
    auto* open = new OpenDialog(demo, "OpenIniFile");
    open->Filter = "Выборки|*.dat|Распределения|*.dst|Файлы инициализации|*.ini";
    open->MultiSelect = true;
    open->InitialDir = "/tmp";
    // The second argument is the chosen filter, counted from 1 over the pairs of name and pattern:
    // 1 is *.dat and 3 is *.ini.
    driver.ExpectFiles({"a.dat", "b.dat", "c.dat"}, 1);
    ASSERT_TRUE(open->Execute());
    EXPECT_EQ(open->Files, (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
    EXPECT_EQ(open->FilterIndex, 1);
    EXPECT_EQ(driver.FileRequests().back().filter, open->Filter);
    EXPECT_TRUE(driver.FileRequests().back().multiSelect);
    EXPECT_EQ(demo->Find<OpenDialog>("OpenIniFile"), open);
    driver.ExpectFiles({"x.ini"}, 3);
    ASSERT_TRUE(open->Execute());
    EXPECT_EQ(open->FilterIndex, 3);
    // An empty list stands for a cancelled dialog. Execute returns false and FileName keeps the
    // result of the last accepted run.
    driver.ExpectFiles({});
    EXPECT_FALSE(open->Execute());
    EXPECT_EQ(open->FileName, "x.ini");

    SaveDialog save(nullptr, "Save");
    save.DefaultExt = "bmp";
    save.OverwritePrompt = true;
    const std::string picture = (dir / "picture").string(), exists = (dir / "exists").string();
    driver.ExpectFiles({picture});
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, picture + ".bmp");
    std::ofstream(exists + ".bmp") << "x";
    // The name is given without its extension, but the file on disk is exists.bmp. The question
    // therefore has to be asked after DefaultExt is added, and the answer No makes Execute return
    // false.
    driver.ExpectFiles({exists});
    driver.ExpectMessage(idNo);
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(driver.Messages().back().buttons, mbYesNo);
    driver.ExpectFiles({exists + ".bmp"});
    driver.ExpectMessage(idYes);
    EXPECT_TRUE(save.Execute());
}

TEST_F(WindowTest, WindowPictureIsAPng) {
    auto* demo = new DemoForm;
    demo->Show();
    driver.RunUntilIdle();
    ASSERT_TRUE(SaveWindowPicture(*demo, "demo.png"));
    std::string bytes = varko::test::ReadFileBytes(varko::test::WorkDir() + "/demo.png");
    // The size is asserted first, since substr throws when it starts past the end. A PNG file
    // begins with an eight-byte signature whose second to fourth bytes are the letters checked
    // here.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(WindowTest, DriverRefusesWhatTheUserCannotReach) {
    auto* demo = new DemoForm;
    EXPECT_THROW(driver.Click("Demo", "Button"), DriverError);  // not shown
    demo->Show();
    int clicks = 0;
    demo->button->OnClick = [&] { ++clicks; };
    // The button lies on the left panel, so disabling the panel puts the button out of reach
    // although its own state is unchanged.
    demo->left->SetEnabled(false);
    EXPECT_THROW(driver.Click("Demo", "Button"), DriverError);
    demo->left->SetEnabled(true);
    demo->button->SetVisible(false);
    EXPECT_THROW(driver.Click("Demo", "Button"), DriverError);
    demo->button->SetVisible(true);
    driver.Click("Demo", "Button");
    // Of all the attempts, one driver click and this call from code reach the handler, which makes
    // 2; the refused clicks leave no trace. The label exists on the form but is no target for a
    // click.
    demo->button->Click();  // from code
    EXPECT_EQ(clicks, 2);
    EXPECT_THROW(driver.Click("Nowhere", "Button"), DriverError);
    EXPECT_THROW(driver.Click("Demo", "Label"), DriverError);
}

}  // namespace

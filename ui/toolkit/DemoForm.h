#pragma once
// The layer's demo form: one control of each kind, laid out as the windows
// do. Its tests drive it; "make demo" shows it on the display for a person
// to try.

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/FileLists.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ImageControl.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/TreeView.h"

namespace toolkit {

class DemoForm : public Form {
public:
    // Empty lists, no handlers: what the tests start from.
    DemoForm();
    // Items in the lists, cells, nodes, a picture, and handlers that open
    // the message boxes and dialogs, for a person to try.
    void FillForTrying();

    MainMenu* menu;
    MenuItem *open, *hidden, *disabled, *checkedItem;
    ToolBar* toolBar;
    Action *first, *second;
    StatusBar* status;
    Panel* left;
    Splitter* splitter;
    Memo* messages;
    Label* label;
    StaticText* staticText;
    Edit* edit;
    Button* button;
    PictureButton* picture;
    CheckBox* check;
    RadioButton* radio;
    GroupBox* group;
    CheckListBox* samples;
    RadioGroup* levels;
    ComboBox* laws;
    ListBox* list;
    SpinEdit* spin;
    ProgressBar* progress;
    PageControl* pages;
    ScrollBox* scroll;
    RichEdit* rich;
    HeaderControl* header;
    PopupMenu* popup;
    int opened = 0;
    int copied = 0;
    Panel* right;
    LabeledEdit* sampleSize;
    UpDown* sampleSteps;
    Image* image;
    PaintBox* curve;
    StringGrid* grid;
    TreeView* tree;
    DirectoryListBox* folders;
    FileListBox* files;

private:
    void DrawCurve(Canvas& canvas);
};

}  // namespace toolkit

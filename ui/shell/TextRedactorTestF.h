#pragma once
// The table editor: one large grid with every grid operation (paste and copy,
// also transposed, emptying, numbered headers), the mouse position in the
// status bar, rows and columns moved by dragging their headers and sized by
// dragging their headers' edges, and two diagnostic fields: the code of the
// last key typed in the grid, and the clipboard's text with the size it
// would need.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class Edit;
class PopupMenu;
class StatusBar;
class StringGrid;
}  // namespace toolkit

namespace shellui {

class TTextRedactorTestF : public toolkit::Form {
public:
    explicit TTextRedactorTestF(toolkit::Form* owner = nullptr);
    ~TTextRedactorTestF() override;

    toolkit::StringGrid* sGrid;
    toolkit::PopupMenu* PopupMenu1;
    toolkit::StatusBar* GridStatusBar;
    toolkit::Edit* Edit1;
    toolkit::Edit* Edit2;
    toolkit::Button* Button1;

private:
    // "Вставить" and the paste key: headers renewed when the grid grew.
    void PasteClick();
    void sGridKeyPress(char& key);
    void sGridMouseMove(int shift, int x, int y);
    void Button1Click();
};

// The one table editor of the program; null until it is made.
extern TTextRedactorTestF* TextRedactorTestF;

// Shows the table editor, made (owned by the application) the first time.
void ShowTableEditor();

}  // namespace shellui

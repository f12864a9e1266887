#pragma once
// The string grid and the value-list editor built on it. Cells are
// addressed (column, row) from 0 with the fixed row and column counted,
// as the windows count them; there is at most one fixed row and one fixed
// column, which stay in place while the rest scrolls. A fixed cell shows
// only what was written into it.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

namespace toolkit {

class CheckBox;

struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GridRect&) const = default;
};

class StringGrid : public Control {
public:
    StringGrid(Control* parent, const std::string& name);

    int ColCount() const;
    int RowCount() const;
    // Cells that stay keep their text; new ones are empty.
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // 0 or 1; the cells keep their addresses and texts.
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // Empty outside the grid.
    std::string Cells(int col, int row) const;
    // Throws std::out_of_range outside the grid.
    void SetCells(int col, int row, const std::string& text);
    // The text the cell shows on the screen.
    std::string ShownText(int col, int row) const;

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    // The height of every row, the fixed one too; setting it sets them all.
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height);
    // One row's height; the fixed row's is the height of the fixed cells.
    // 0 outside the grid.
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // The width of the text on the grid's font.
    int TextWidth(const std::string& text) const;

    // The user may edit the cells that are not fixed.
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);
    // Several cells may be selected as a rectangle.
    void SetRangeSelect(bool range);
    // The user may move a row or a column by dragging its fixed cell; its
    // texts, fixed cell and width go with it, and the cells between shift
    // by one, so that cells keep being addressed as they are shown. The
    // fixed row and column stay where they are.
    bool RowMoving() const { return rowMoving_; }
    bool ColMoving() const { return colMoving_; }
    void SetRowMoving(bool moving);
    void SetColMoving(bool moving);
    // The user may change a row's height by dragging the bottom edge of its
    // fixed cell, as a column's width by the right edge of its own. Sizes
    // the user dragged are kept as if set from code.
    bool RowSizing() const { return rowSizing_; }
    void SetRowSizing(bool sizing);

    int Col() const;
    int Row() const;
    // From code: no select event.
    void SetFocusCell(int col, int row);
    GridRect Selection() const;
    void SetSelection(const GridRect& rect);
    // The first scrollable row and column on view.
    int TopRow() const;
    int LeftCol() const;
    void SetTopRow(int row);
    // False when the point (in the control's pixels) is on no cell; the
    // fixed row and column count as row 0 and column 0.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    // The centre of the cell in the control's pixels, after scrolling it
    // into view; false outside the grid.
    bool CellPoint(int col, int row, int& x, int& y);

    // A check box kept over the cell as the grid scrolls and resizes, and
    // hidden while the cell is out of view. The grid owns it.
    CheckBox* AddCellCheckBox(int col, int row, const std::string& name);

    // The user's typing into a cell, key by key (each through the key
    // handlers), then return: into the open editor at its cursor, or over
    // the cell's text; false when the cell cannot be edited.
    bool EditCell(int col, int row, const std::string& text);

    // The edited text after every keystroke.
    std::function<void(int col, int row, const std::string& value)> OnSetEditText;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // A click of the left button on a cell, fixed ones included, after the
    // selection and before the mouse up; the windows end editing here.
    std::function<void()> OnClick;
    // A double click of the left button, before the cell editor opens: a
    // handler that switches editing on gets the editor at once.
    std::function<void()> OnDblClick;
    // Button 0 left, 1 right; x and y in the control's pixels (MouseToCell
    // gives the cell), on data and fixed cells alike.
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;
    std::function<void(int shift, int x, int y)> OnMouseMove;
    std::function<void(int button, int shift, int x, int y)> OnMouseUp;
    // OnKeyPress sees the characters typed into the grid and into its cell
    // editor alike. The copy key does no copying of its own: that is the
    // handler's. In the cell editor, copy, cut and paste keys act on the
    // editor's text unless the handler wrote the clipboard or the cells.
    std::function<void()> OnTopLeftChanged;
    // After the user moved a column or a row from one place to another.
    std::function<void(int from, int to)> OnColumnMoved;
    std::function<void(int from, int to)> OnRowMoved;
    // The grid got the focus.
    std::function<void()> OnEnter;

    // Qt side.
    virtual bool CanEdit(int col, int row) const;
    void TypeReplacement(char key) override;
    // Counts writes of cells, for the key handling of the cell editor.
    int CellWrites() const { return cellWrites_; }
    void EditTextChanged(int col, int row, const std::string& value);
    bool AllowSelect(int col, int row);
    void Scrolled();
    void PlaceCheckBoxes();
    virtual void CellLeft(int, int) {}
    // A header section the user dragged from one place to another (places
    // without the fixed part); the cells follow it.
    void SectionMoved(bool column, int from, int to);
    // The user dragged a section's edge (a place without the fixed part).
    void SectionResized(bool column, int section, int size);

protected:
    void Arranged() override { PlaceCheckBoxes(); }
    // Empty header items where Qt would show numbers.
    void FillHeaders();
    // A row put in before `row` or taken out; the other rows keep their
    // heights.
    void InsertRowAt(int row);
    void DeleteRowAt(int row);

private:
    std::vector<std::vector<std::string>> Snapshot() const;
    void Restore(const std::vector<std::vector<std::string>>& cells);
    void ApplySizes();

    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    bool editing_ = false;
    bool rowMoving_ = false;
    bool colMoving_ = false;
    bool rowSizing_ = false;
    int cellWrites_ = 0;
    struct CellCheck {
        int col, row;
        CheckBox* box;
    };
    std::vector<CellCheck> checks_;
    std::string corner_;
};

// Key and value rows under a title row (row 0). Keys are not edited by
// the user; values are.
class ValueListEditor : public StringGrid {
public:
    ValueListEditor(Control* parent, const std::string& name);

    void SetTitleCaptions(const std::string& key, const std::string& value);
    // Adding a key already present throws std::invalid_argument.
    bool KeyUnique() const { return keyUnique_; }
    void SetKeyUnique(bool unique) { keyUnique_ = unique; }

    // Rows with data, the title row not counted.
    int DataRows() const { return RowCount() - 1; }
    std::string Key(int row) const { return Cells(0, row); }
    std::string Value(int row) const { return Cells(1, row); }
    // Empty when the key is absent.
    std::string Values(const std::string& key) const;
    // Sets the key's value, adding its row at the end when absent.
    void SetValues(const std::string& key, const std::string& value);
    // The new row's number: after the last row (append) or before the
    // current one.
    int InsertRow(const std::string& key, const std::string& value, bool append);
    void DeleteRow(int row);
    bool FindRow(const std::string& key, int& row) const;
    void Clear();

    // Leaving a value cell: its row, key and value.
    std::function<void(int col, int row, const std::string& key, const std::string& value)> OnValidate;

    bool CanEdit(int col, int row) const override;
    void CellLeft(int col, int row) override;

private:
    bool keyUnique_ = true;
};

}  // namespace toolkit

/*
 * Shows the matrix B^-1 Gamma of the current model in a grid without headings. Open does the
 * algebra first and hands the result to a local form, whose FormShow copies it into the grid when
 * the window is shown.
 */
#include "ui/models/FormReduce.h"

#include "core/NumberFormat.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormReduce::TFormReduce(Form* owner) : Form("FormReduce", owner) {
    SetCaption("Приведенная форма");
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(500, 240);

    StringGrid1 = new StringGrid(this, "StringGrid1");
    StringGrid1->SetBounds(8, 8, 484, 188);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    // Wide enough for 15 significant digits.
    StringGrid1->SetDefaultColWidth(120);
    StringGrid1->SetRowHeight(18);
    Button1 = new Button(this, "Button1", "Закрыть");
    Button1->SetCancel(true);
    Button1->SetBounds(392, 204, 100, 27);
    Button1->SetModalResult(mrCancel);

    OnShow = [this] { FormShow(); };
    FinishCreate();
}

void TFormReduce::Open(Form* owner) {
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) throw ModelError();
    // With B = [[1, -0.5], [0, 1]] and Gamma = [[2], [4]] the inverse is [[1, 0.5], [0, 1]] and
    // the product [[4], [4]].
    TMatrix reduced = model->B().Inverse().Multiply(model->Gamma());
    TFormReduce form(owner);
    form.reduced_ = std::move(reduced);
    form.ShowModal();
}

void TFormReduce::FormShow() {
    StringGrid1->SetColCount(reduced_.Cols());
    StringGrid1->SetRowCount(reduced_.Rows());
    // The grid takes the column first, so element (i, j) goes to cell (j, i).
    for (int i = 0; i < reduced_.Rows(); ++i)
        for (int j = 0; j < reduced_.Cols(); ++j) StringGrid1->SetCells(j, i, FormatGeneral(reduced_.At(i, j)));
}

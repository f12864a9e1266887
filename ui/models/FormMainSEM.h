#pragma once
// The entry window of the simultaneous-equation workbench: the models of
// SEM_Manager, the description of the current one, and new, edit, delete,
// load and save. The current model is the registry's, which the list sets;
// the window keeps no model of its own.

#include <string>

#include "ui/toolkit/Form.h"

namespace toolkit {
class GroupBox;
class ListBox;
class Memo;
class OpenDialog;
class PictureButton;
class SaveDialog;
}  // namespace toolkit

class TFormMainSEM : public toolkit::Form {
public:
    explicit TFormMainSEM(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed: what the openers of the window do.
    static void Open(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox1;
    toolkit::ListBox* ListBox1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::PictureButton* SpeedButton2;
    toolkit::PictureButton* SpeedButton3;
    toolkit::PictureButton* SpeedButton4;
    toolkit::PictureButton* SpeedButton5;
    toolkit::GroupBox* GroupBox2;
    toolkit::Memo* Info;
    // The buttons of the windows that work on the current model.
    toolkit::PictureButton* SpeedButton13;
    toolkit::PictureButton* SpeedButton6;
    toolkit::PictureButton* SpeedButton7;
    toolkit::PictureButton* SpeedButton8;
    toolkit::PictureButton* SpeedButton10;
    toolkit::PictureButton* SpeedButton11;
    toolkit::PictureButton* SpeedButton12;
    toolkit::OpenDialog* OpenDialog1;
    toolkit::SaveDialog* SaveDialog1;

private:
    void FormCreate();
    void ListBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    // A window on the current model; nothing without one.
    void OpenModelWindow(void (*open)(toolkit::Form* owner));

    void RefillList();
    void ShowDescription();
    // The editor on the registry's current model, or on a new one.
    void RunEditor();
};

#pragma once
// The list of time-series models: chooses the current model of TSM_Manager
// and creates, edits and deletes models through the editor.

#include "ui/toolkit/Form.h"

namespace toolkit {
class GroupBox;
class ListBox;
class PictureButton;
}  // namespace toolkit

class TTSMFormMainList : public toolkit::Form {
public:
    explicit TTSMFormMainList(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox1;
    toolkit::ListBox* ListBox1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::PictureButton* SpeedButton2;
    toolkit::PictureButton* SpeedButton3;

private:
    void FormShow();
    void ListBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    void RefillList();
    void RunEditor();
};

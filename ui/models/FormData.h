#pragma once
// The data window: the user browses to a folder holding one sample file per
// variable of the current model (its display name and ".dat"), may look at
// and edit a file, and "OK" loads every variable's sample into the model.
// It starts in the model's own folder below "Models" and never changes the
// process's current directory.

#include <string>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class DirectoryListBox;
class Edit;
class FileListBox;
class Memo;
class SaveDialog;
}  // namespace toolkit

class TFormData : public toolkit::Form {
public:
    explicit TFormData(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::DirectoryListBox* DirectoryListBox1;
    toolkit::FileListBox* FileListBox1;
    toolkit::Memo* Memo1;
    toolkit::Edit* Edit1;
    toolkit::Button* Button1;
    toolkit::Button* Button4;
    toolkit::Button* Button5;
    toolkit::SaveDialog* SaveDialog1;

private:
    void FormShow();
    void FileListBox1Click();
    void Button1Click();
    void Button4Click();
};

#pragma once
// The editor of a time-series model: its name, its autoregression order
// (which only grows) and its trend. It changes the registry's current model
// in place, or registers a new one, when OK is pressed.

#include <memory>

#include "ui/toolkit/Form.h"

class TSM;

namespace toolkit {
class Button;
class CheckBox;
class Edit;
class Label;
class UpDown;
}  // namespace toolkit

class TTSMFormEdit : public toolkit::Form {
public:
    explicit TTSMFormEdit(toolkit::Form* owner = nullptr);
    ~TTSMFormEdit() override;

    // Made, shown modally and freed.
    static void Edit(toolkit::Form* owner);

    // The highest order the editor raises a model to.
    static constexpr int kMaxOrder = 100;

    toolkit::Label* Label2;
    toolkit::Edit* edName;
    toolkit::Label* Label1;
    toolkit::Edit* edAutoreg;
    toolkit::UpDown* upAutoreg;
    toolkit::CheckBox* AddTrend;
    toolkit::Edit* edTrend;
    toolkit::Button* butOK;
    toolkit::Button* butCancel;

private:
    void FormShow();
    void butOKClick();
    void butCancelClick();
    // Steps of OK; false when the editor stays open.
    bool Accept();

    TSM* model_ = nullptr;
    std::unique_ptr<TSM> owned_;
};

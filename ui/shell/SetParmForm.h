#pragma once
// The parameters of the registry's current law in a two-column grid, each
// value changed in place and at once; "ОК" closes with the modal result OK.

#include <string>

#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class StringGrid;
}  // namespace toolkit

namespace shellui {

class TSetParmForm : public toolkit::Form {
public:
    explicit TSetParmForm(toolkit::Form* owner = nullptr);

    toolkit::StringGrid* Par;
    toolkit::Button* OkButton;

private:
    void FormActivate();
    void ParSetEditText(int col, int row, const std::string& value);

    // The law whose parameters the grid shows; null without a current law.
    Distribution* law_ = nullptr;
    // The registry's change number then: a later change may have taken it.
    unsigned long listed_ = 0;
};

}  // namespace shellui

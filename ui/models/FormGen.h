#pragma once
// The generation window: a sample of a given size for the current model
// (exogenous values, noise, endogenous values), written as one sample file
// per variable and per noise below "Models". The seed fixes the exogenous
// values and the noise, so the same seed and size give the same files.
//
// The run works on a copy of the model on a thread of its own, its progress
// in the status bar and the window's commands disabled; "Отмена" (or closing
// the window) stops it with the old files as they were and keeps the window
// open. A run that completes hands its data to the model on the GUI thread.

#include <cstdint>
#include <memory>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class GroupBox;
class Label;
class SpinEdit;
}  // namespace toolkit

class SEM;

class TFormGen : public toolkit::Form {
public:
    explicit TFormGen(toolkit::Form* owner = nullptr);
    // Stops a run still going and waits for its thread.
    ~TFormGen() override;

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox1;
    toolkit::Label* Label1;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Label* Label2;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Button* Button1;
    toolkit::Button* Button2;

    // True from "Моделировать" until the run's outcome is handled.
    bool Generating() const { return run_ != nullptr; }

private:
    class Generation;
    void Button1Click();
    void FormClose(toolkit::CloseAction& action);
    // On the GUI thread once the run's thread is done.
    void RunEnded();
    void SetCommandsEnabled(bool enabled);

    std::unique_ptr<Generation> run_;
    // The model the run copied and its revision then.
    SEM* model_ = nullptr;
    std::uint64_t revision_ = 0;
    // False once the window goes: the run's last post then finds no window.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

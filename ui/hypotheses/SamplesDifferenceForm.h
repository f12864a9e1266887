#pragma once
// Two samples compared record by record: the log tells whether their left
// bounds differ and by how much at the least and at the most.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class ComboBox;
class OpenDialog;
class PictureButton;
class StaticText;
}  // namespace toolkit

// Logs the comparison of a and b: the line naming them, then an error, the
// smallest and largest non-zero differences of the left bounds, or
// "Различий не обнаружено".
void LogSamplesDifference(const Sample& a, const Sample& b);

// Opened from the main window, a new one at every press; frees itself when
// closed. Its lists follow the sample registry at every activation.
class TSamplesDifferenceForm : public toolkit::Form {
public:
    explicit TSamplesDifferenceForm(toolkit::Form* owner = nullptr);

    static TSamplesDifferenceForm* Open(toolkit::Form* owner);

    void FillSampleLists();

    toolkit::ComboBox* SampleList1;
    toolkit::ComboBox* SampleList2;
    toolkit::PictureButton* LoadSample;
    toolkit::Button* Difference;
    toolkit::OpenDialog* OpenSample;

private:
    void LoadSampleClick();
    void SampleListChange(toolkit::ComboBox* list);
    void DifferenceClick();

    // The registry's numbers of the listed samples, item by item of both lists.
    std::vector<std::uint64_t> listed_;
};

// The twin made once at start-up, which lists the samples by file name and
// shows the two titles; nothing of the program shows it.
class THomogeneityDistributionF : public toolkit::Form {
public:
    explicit THomogeneityDistributionF(toolkit::Form* owner = nullptr);

    void FillSampleLists();
    void ShowTitles();

    toolkit::PictureButton* LoadSampl;
    toolkit::Button* Check;
    toolkit::Button* Difference;
    toolkit::Button* CleanSamplList;
    toolkit::ComboBox* SampleList1;
    toolkit::ComboBox* SampleList2;
    toolkit::StaticText* Title;
    toolkit::OpenDialog* OpenSample;

private:
    void LoadSamplClick();
    void CleanSamplListClick();
    void DifferenceClick();

    std::vector<std::uint64_t> listed_;
};

#pragma once
// The kind of sample an older simulation draws: exact, grouped with its
// boundary points, interval with its errors, or censored on either side by
// points or counts. Closing the window stores what it shows into the
// caller's sample type, all fields together and only when every field reads
// and checks; a field that does not keeps the window open with a message.
// "Отмена" closes it and leaves the sample type as it was.

#include <cstdint>

#include "ui/analysis/SampleTypePages.h"
#include "ui/toolkit/Form.h"

class MPSampleType;

namespace toolkit {
class Button;
class PageControl;
class RadioGroup;
}  // namespace toolkit

namespace analysisui {

// Stores a choice into a sample type: type, count and points together
// (errors only for the interval type). An exact or interval choice leaves
// the points as they were; the bounds are never touched.
void StoreSampleType(const SampleTypeChoice& choice, MPSampleType& sampleType);

class TSampleTypeForm : public toolkit::Form {
public:
    // The sample type stays the caller's. With sampleSize > 0 (the
    // simulation's n) the censored counts must fit in it.
    TSampleTypeForm(toolkit::Form* owner, MPSampleType* sampleType, std::int64_t sampleSize = 0);

    toolkit::RadioGroup* TypeSample;
    toolkit::PageControl* SampleT;
    SampleTypePages pages;
    toolkit::Button* Cancel;

    // "Отмена" was pressed: nothing was stored.
    bool Cancelled() const { return cancelled_; }

private:
    void FormActivate();
    void TypeSampleClick();
    void FormClose(toolkit::CloseAction& action);

    MPSampleType* sampleType_;
    std::int64_t sampleSize_;
    bool cancelled_ = false;
};

// Shows the window modally for the sample type; true when the type was
// stored, false after "Отмена".
bool EditSampleType(toolkit::Form* owner, MPSampleType& sampleType, std::int64_t sampleSize = 0);

}  // namespace analysisui

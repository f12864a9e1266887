#pragma once
// A picture on a form: a bitmap shown at its size, centred or stretched.

#include <memory>
#include <string>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Control.h"

namespace toolkit {

class Image : public Control {
public:
    Image(Control* parent, const std::string& name);
    ~Image() override;
    // PNG, BMP or JPEG; false (the picture as it was) when the file cannot
    // be read as one.
    bool LoadFromFile(const std::string& fileName);
    // A copy of the bitmap as it is drawn now.
    void SetPicture(const Bitmap& bitmap);
    const Bitmap& Picture() const { return *picture_; }
    // Stretched to the control's size; else at its own size, in the
    // top-left corner or centred.
    void SetStretch(bool stretch);
    void SetCenter(bool center);
    bool Stretch() const { return stretch_; }
    bool Center() const { return center_; }

private:
    std::unique_ptr<Bitmap> picture_;
    bool stretch_ = false;
    bool center_ = false;
};

}  // namespace toolkit

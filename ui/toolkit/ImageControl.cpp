/*
 * Paints a bitmap that the control owns: the setters change the bitmap or a flag and ask the
 * widget to update, and the next paint event reads both back through the owner.
 */
#include "ui/toolkit/ImageControl.h"

#include <QImage>
#include <QPainter>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

class ImageWidget : public Host<QWidget> {
protected:
    void paintEvent(QPaintEvent*) override {
        auto* image = dynamic_cast<Image*>(owner);
        if (!image) return;
        const QImage& picture = image->Picture().Image();
        if (picture.isNull()) return;
        QPainter painter(this);
        // Asked first, so stretching wins when both flags are set.
        if (image->Stretch()) {
            painter.drawImage(rect(), picture);
        } else if (image->Center()) {
            // A picture 40 pixels wide in a control of 105 starts at (105 - 40) / 2 = 32; one 205
            // wide starts at -50 and loses both sides.
            painter.drawImage(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
        } else {
            painter.drawImage(QPoint(0, 0), picture);
        }
    }
};

}  // namespace

Image::Image(Control* parent, const std::string& name)
    : Control(parent, name, new ImageWidget), picture_(std::make_unique<Bitmap>()) {
    SetBounds(Left(), Top(), 105, 105);
}

Image::~Image() = default;

bool Image::LoadFromFile(const std::string& fileName) {
    if (!picture_->LoadFromFile(fileName)) return false;
    Widget()->update();
    return true;
}

void Image::SetPicture(const Bitmap& bitmap) {
    picture_->Assign(bitmap);
    Widget()->update();
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    Widget()->update();
}

void Image::SetCenter(bool center) {
    center_ = center;
    Widget()->update();
}

}  // namespace toolkit

/*
 * Wraps a QTimer whose timeouts run OnTimer through Fire; whether the timer is enabled is simply
 * whether the QTimer is active.
 */
#include "ui/toolkit/Timer.h"

#include <QTimer>

#include "ui/toolkit/Form.h"

namespace toolkit {

Timer::Timer(Form* form, const std::string& name) : Component(form, name), timer_(new QTimer) {
    if (form) form->Adopt(this);
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, [this] { Fire(OnTimer); });
}

Timer::~Timer() { delete timer_; }

// Values below 1 become 1, as a QTimer at 0 would fire on every pass of the event loop.
void Timer::SetInterval(int milliseconds) { timer_->setInterval(milliseconds < 1 ? 1 : milliseconds); }

int Timer::Interval() const { return timer_->interval(); }

void Timer::SetEnabled(bool enabled) {
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

bool Timer::Enabled() const { return timer_->isActive(); }

}  // namespace toolkit

#pragma once
// A form's timer: OnTimer runs on the GUI thread every interval while the
// timer is enabled, under the handler guard. Windows poll the progress of
// work running on other threads with it.

#include <functional>
#include <string>

#include "ui/toolkit/Control.h"

class QTimer;

namespace toolkit {

class Timer : public Component {
public:
    // Disabled, 1000 ms; the form frees it.
    Timer(Form* form, const std::string& name);
    ~Timer() override;

    void SetInterval(int milliseconds);
    int Interval() const;
    // Enabling starts a new interval; disabling drops a tick not yet run.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    std::function<void()> OnTimer;

private:
    QTimer* timer_;
};

}  // namespace toolkit

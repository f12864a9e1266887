#pragma once
// Start-up and shut-down of the workbench around the message loop.
//
// Start-up, on the GUI thread: SIGXFSZ ignored, "." as the decimal point, the log, the
// percentage-point tables of "quantiles" (one log line when there are
// none), the options' defaults with "kest.ini" of the current directory
// read over them (the kernel law and the trace level take effect), the
// application's title, the main window and then the long-lived windows in
// their start-up order, the network client of a study's peers, and the
// identification engine.
//
// Shut-down, once the loop has ended: the simulation queues aborted, the
// network services and their sessions stopped and joined, the task threads
// stopped, the windows freed, then the tables, the identification engine,
// the own grouping points, the generator factory and the log. Nothing runs
// on another thread by the time the shared services go.

#include <memory>

namespace toolkit {
class Application;
}

namespace shellui {

class TMain;
class WindowEngineUi;

class Program {
public:
    // Starts up on the application (its title is set here).
    explicit Program(toolkit::Application& app);
    // Shuts down.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The message loop until the main window closes; 0.
    int Run();
    // Null once the window has gone.
    TMain* MainWindow() const;

private:
    toolkit::Application& app_;
    std::unique_ptr<WindowEngineUi> engineUi_;
};

// The program: an application (without a display: one line on the error
// stream and status 1), start-up, the loop, shut-down.
int RunProgram();

}  // namespace shellui

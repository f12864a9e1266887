#pragma once
// The application object: title, message loop, pending-message processing,
// the list of forms (found by name), the active form and the forms the
// application owns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class Form;

class Application {
public:
    // One per process, created on the thread that becomes the GUI thread.
    // Without a display to open windows on the process ends with status 1
    // and one line on the error stream, before Qt starts.
    Application();
    // Frees the forms the application owns and stops delivery to the GUI
    // thread.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Nullptr when there is none.
    static Application* Instance();
    // Whether Qt's platform has a display to work on; `why` says what is
    // missing.
    static bool HasDisplay(std::string* why = nullptr);

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // Shows the main form (the first the application owns) and runs the
    // message loop until it closes.
    void Run();
    // Ends the message loop (and every nested one).
    void Terminate();
    // Handles the messages waiting now; may be called from a handler.
    void ProcessMessages();
    void Minimize();
    int ScreenWidth() const;
    int ScreenHeight() const;

    // The application becomes the owner: the form is freed with it.
    void Own(Form* form);
    Form* MainForm() const;
    // The first form, in creation order, whose name is exactly `name`.
    Form* FindForm(const std::string& name) const;
    const std::vector<Form*>& Forms() const { return forms_; }
    bool IsLive(const Form* form) const;
    Form* ActiveForm() const { return active_; }

    // Called when idle: the update handlers of the shown forms' actions.
    void Idle();

    // Called by forms.
    void AddForm(Form* form);
    void RemoveForm(Form* form);
    // Makes `form` the active one; its activation handler runs when it was
    // not active already and `fire` is set.
    void Activate(Form* form, bool fire);
    // A hidden form passes the activation to the form active before it.
    void Deactivate(Form* form, bool fire);
    Form* Activating() const { return activating_; }
    // The test driver's look at every modal show before its loop runs.
    std::function<void(Form&)> modalHook;

private:
    std::string title_;
    std::vector<Form*> forms_;
    std::vector<Form*> owned_;
    // Shown forms, the most recently active last.
    std::vector<Form*> history_;
    Form* active_ = nullptr;
    Form* activating_ = nullptr;
    bool inIdle_ = false;
};

}  // namespace toolkit

#include "ui/toolkit/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"
#include "ui/toolkit/ToolBars.h"

namespace toolkit {

namespace {

class FormWidget : public QWidget {
public:
    Form* form = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (form) form->UserClose();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (form) form->Resized();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (form) {
            int key = KeyCodeOf(*event);
            if (key) {
                Fire(form->OnKeyDown, key, ShiftOf(event->modifiers()));
                if (!key) return;
            }
        }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

Form::Form(const std::string& name, Form* owner)
    : Control(nullptr, name, new FormWidget), owner_(owner) {
    form_ = this;
    static_cast<FormWidget*>(Widget())->form = this;
    auto* client = new Host<QWidget>(Widget());
    client->owner = this;
    client_ = client;
    Widget()->resize(400, 300);
    LayoutFrame();
    if (owner_) owner_->AddOwned(this);
    if (Application* app = Application::Instance()) app->AddForm(this);
}

Form::~Form() {
    if (!destroyed_) {
        destroyed_ = true;
        Fire(OnDestroy);
    }
    Application* app = Application::Instance();
    if (Visible()) {
        Widget()->hide();
        if (app) app->Deactivate(this, false);
    }
    while (!owned_.empty()) owned_.back()->Free();
    DeleteChildren();
    while (!adopted_.empty()) {
        Component* component = adopted_.back();
        adopted_.pop_back();
        delete component;
    }
    if (owner_) owner_->RemoveOwned(this);
    if (app) app->RemoveForm(this);
    static_cast<FormWidget*>(Widget())->form = nullptr;
    static_cast<Host<QWidget>*>(client_)->owner = nullptr;
    form_ = nullptr;  // no component list to leave
}

void Form::Free() {
    if (destroyed_) return;
    if (loop_) {
        // Freed from inside its own modal loop: once the loop has ended.
        freeAfterModal_ = true;
        if (modalResult_ == mrNone) SetModalResult(mrCancel);
        return;
    }
    destroyed_ = true;
    Fire(OnDestroy);
    delete this;
}

void Form::Release() {
    Application* app = Application::Instance();
    if (!app) return;
    TheGuiThread().Post([this] {
        Application* app = Application::Instance();
        if (app && app->IsLive(this)) Free();
    });
}

void Form::AddOwned(Form* form) { owned_.push_back(form); }

void Form::RemoveOwned(Form* form) { owned_.erase(std::remove(owned_.begin(), owned_.end(), form), owned_.end()); }

void Form::SetCaption(const std::string& caption) {
    caption_ = caption;
    Widget()->setWindowTitle(ToQ(caption));
}

int Form::ClientWidth() const { return client_->width(); }
int Form::ClientHeight() const { return client_->height(); }

void Form::SetClientSize(int width, int height) {
    int menu = menu_ ? menu_->Bar()->sizeHint().height() : 0;
    Widget()->resize(width, height + menu);
    LayoutFrame();
}

void Form::CenterOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    Widget()->move(area.x() + (area.width() - Widget()->width()) / 2,
                   area.y() + (area.height() - Widget()->height()) / 2);
}

void Form::LayoutFrame() {
    int top = 0;
    if (menu_) {
        QMenuBar* bar = menu_->Bar();
        top = bar->isHidden() ? 0 : bar->sizeHint().height();
        bar->setGeometry(0, 0, Widget()->width(), top);
    }
    client_->setGeometry(0, top, Widget()->width(), std::max(Widget()->height() - top, 0));
}

void Form::Resized() {
    LayoutFrame();
    Fire(OnResize);
}

void Form::Show() {
    Application* app = Application::Instance();
    if (!Visible()) {
        if (centered_) CenterOnScreen();
        Fire(OnShow);
        if (destroyed_) return;
        Widget()->show();
        LayoutFrame();
        Realign();
    }
    // The off-screen platform of the tests has no stacking order.
    if (QGuiApplication::platformName() != "offscreen") Widget()->raise();
    Widget()->activateWindow();
    if (app) app->Activate(this, true);
}

void Form::Hide() {
    if (!Visible()) return;
    Widget()->hide();
    if (Application* app = Application::Instance()) app->Deactivate(this, true);
}

void Form::Close() {
    if (loop_) {
        // The modal loop runs the close handler.
        if (modalResult_ == mrNone) SetModalResult(mrCancel);
        return;
    }
    CloseAction action = CloseAction::Hide;
    Fire(OnClose, action);
    if (action == CloseAction::None) return;
    if (action == CloseAction::Minimize) {
        Widget()->showMinimized();
        return;
    }
    Application* app = Application::Instance();
    bool main = app && app->MainForm() == this;
    Hide();
    if (action == CloseAction::Free) Release();
    if (main) app->Terminate();
}

void Form::UserClose() { Guard([this] { Close(); }); }

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (loop_ && result != mrNone) loop_->quit();
}

int Form::ShowModal() {
    Application* app = Application::Instance();
    // A modal opened by an activation handler does not start that handler
    // again when it closes.
    bool quiet = app && app->ActiveForm() && app->Activating() == app->ActiveForm();
    QEventLoop loop;
    loop_ = &loop;
    modalResult_ = mrNone;
    Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    if (app && app->modalHook && !destroyed_) app->modalHook(*this);
    CloseAction action = CloseAction::Hide;
    for (;;) {
        if (modalResult_ == mrNone) loop.exec();
        action = CloseAction::Hide;
        if (!freeAfterModal_) Fire(OnClose, action);
        if (action == CloseAction::None && !freeAfterModal_) {
            modalResult_ = mrNone;
            continue;
        }
        break;
    }
    loop_ = nullptr;
    int result = modalResult_;
    Widget()->hide();
    Widget()->setWindowModality(Qt::NonModal);
    // The form active before the modal one becomes active again.
    if (app) app->Deactivate(this, !quiet);
    if (freeAfterModal_) {
        freeAfterModal_ = false;
        Free();
    } else if (action == CloseAction::Free) {
        Release();
    }
    return result;
}

void Form::FinishCreate() {
    if (created_) return;
    created_ = true;
    Fire(OnCreate);
}

Component* Form::FindComponent(const std::string& name) const {
    for (Component* component : components_)
        if (component->Name() == name) return component;
    return nullptr;
}

void Form::AddComponent(Component* component) { components_.push_back(component); }

void Form::RemoveComponent(Component* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
}

void Form::Adopt(Component* component) { adopted_.push_back(component); }

void Form::SetMenu(MainMenu* menu) {
    menu_ = menu;
    if (menu_) menu_->Bar()->setParent(Widget());
    if (menu_) menu_->Bar()->show();
    LayoutFrame();
}

void Form::AddAction(Action* action) { actions_.push_back(action); }

void Form::RemoveAction(Action* action) { actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end()); }

}  // namespace toolkit

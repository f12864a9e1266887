/*
 * Runs a top-level window: its lifetime, size and frame, placement, modal loop, and the Enter and
 * Escape keys. FormWidget passes Qt's window events to its Form, and LayoutFrame keeps the client
 * area below the menu bar. Show, Hide and ShowModal tell the Application which form becomes active
 * or stops being so. OnClose decides what closing does; for a modal form it is asked by the loop
 * in ShowModal, not by Close. Free deletes only a form made with new, and waits for a running
 * modal loop to end first.
 */
#include "ui/toolkit/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

namespace toolkit {

namespace {

// The block the last Form::operator new gave on this thread: a form
// constructed inside it was made with new.
thread_local const char* g_block = nullptr;
// The block's size, that of the derived form where one is made.
thread_local std::size_t g_blockSize = 0;

class FormWidget : public QWidget {
public:
    // Null until the Form's constructor sets it and again after its destructor has run; each event
    // handler checks it, since the widget exists at both times.
    Form* form = nullptr;

protected:
    // Keyboard, title bar, a window closing: the window system decides.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && form && isActiveWindow()) form->WindowActivated();
    }
    void closeEvent(QCloseEvent* event) override {
        // Ignored so that Qt does not close the window itself: OnClose may want it to stay open.
        event->ignore();
        if (form) form->UserClose();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (form) form->Resized();
    }
    // Gets the keys that the focused control left unused.
    void keyPressEvent(QKeyEvent* event) override {
        if (form) {
            int key = KeyCodeOf(*event);
            if (key) {
                int shift = ShiftOf(event->modifiers());
                Fire(form->OnKeyDown, key, shift);
                // A handler that sets the key to 0 has used it up: neither DialogKey nor Qt gets
                // to act on it.
                if (!key) return;
                if (form->DialogKey(key, shift)) {
                    event->accept();
                    return;
                }
            }
        }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

// Notes the block so that the constructor, which is not told how its object was made, can compare
// its own address with it.
void* Form::operator new(std::size_t size) {
    void* block = ::operator new(size);
    g_block = static_cast<const char*>(block);
    g_blockSize = size;
    return block;
}

void Form::operator delete(void* block) noexcept { ::operator delete(block); }

Form::Form(const std::string& name, Form* owner)
    : Control(nullptr, name, new FormWidget), owner_(owner) {
    auto* self = reinterpret_cast<const char*>(this);
    // A range, not equality, since the Form part need not lie at the start of a derived object.
    heap_ = g_block && self >= g_block && self < g_block + g_blockSize;
    // Cleared before a derived form's members are constructed: a form that is such a member lies
    // in the same block but must not count as made with new.
    g_block = nullptr;
    form_ = this;
    static_cast<FormWidget*>(Widget())->form = this;
    // The client area names the form itself as owner; ActiveControl relies on this to pass over
    // it.
    auto* client = new Host<QWidget>(Widget());
    client->owner = this;
    client_ = client;
    Widget()->resize(400, 300);
    LayoutFrame();
    if (owner_) owner_->AddOwned(this);
    if (Application* app = Application::Instance()) app->AddForm(this);
}

Form::~Form() {
    // Skipped when Free has already fired the event. A form that leaves its scope gets it here,
    // when only its Form part is left.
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
        // Taken off the list first, so that a RemoveComponent call during the deletion finds
        // nothing left to erase.
        adopted_.pop_back();
        delete component;
    }
    if (owner_) owner_->RemoveOwned(this);
    if (app) app->RemoveForm(this);
    // The widget is still there at this point; events that reach it from now on must find no form.
    static_cast<FormWidget*>(Widget())->form = nullptr;
    static_cast<Host<QWidget>*>(client_)->owner = nullptr;
    form_ = nullptr;  // no component list to leave
}

// Three cases: a form not made with new is hidden or its modal loop ended, one in its modal loop
// is deleted when the loop is over, and any other is deleted at once.
void Form::Free() {
    if (destroyed_) return;
    if (!heap_) {
        // Not the layer's to delete: its scope does.
        if (loop_ && modalResult_ == mrNone) SetModalResult(mrCancel);
        if (!loop_) Hide();
        // Leaves the owner's list, so that the owner's destructor does not come back to a form
        // that it cannot delete.
        if (owner_) owner_->RemoveOwned(this);
        owner_ = nullptr;
        return;
    }
    if (loop_) {
        // Freed from inside its own modal loop: once the loop has ended.
        freeAfterModal_ = true;
        if (modalResult_ == mrNone) SetModalResult(mrCancel);
        return;
    }
    // Set before the event, so that a handler calling Free again returns at once and the
    // destructor does not fire it twice. The event comes before the delete, while a derived form's
    // members still exist.
    destroyed_ = true;
    Fire(OnDestroy);
    delete this;
}

// Frees the form later from the GUI thread's queue, so a form may release itself from its own
// handler. It may be gone by then, hence IsLive. Without an Application nothing happens.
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
    // The menu bar's height is added: a client area of 400 by 300 under a bar of 24 asks for a
    // window of 400 by 324.
    int menu = menu_ ? menu_->Bar()->sizeHint().height() : 0;
    Resize(width, height + menu);
}

void Form::SetBounds(int left, int top, int width, int height) {
    Widget()->move(left, top);
    Resize(width, height);
}

// A limit of 0 is none. The maximum is applied last and wins over a larger minimum: 500 at least
// and 400 at most gives 400.
void Form::Resize(int width, int height) {
    if (minWidth_ > 0) width = std::max(width, minWidth_);
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    if (minHeight_ > 0) height = std::max(height, minHeight_);
    if (maxHeight_ > 0) height = std::min(height, maxHeight_);
    // Code may size a form the user may not.
    Widget()->setMinimumSize(0, 0);
    // The old limits, or the fixed size of a form that is not sizeable, would hold back the
    // resize; ApplySizeLimits sets them again for the new size.
    Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Widget()->resize(std::max(width, 0), std::max(height, 0));
    ApplySizeLimits();
    // Qt holds back the resize event of a hidden window, so the layout is not left to it.
    LayoutFrame();
}

void Form::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minWidth_ = std::max(minWidth, 0);
    minHeight_ = std::max(minHeight, 0);
    maxWidth_ = std::max(maxWidth, 0);
    maxHeight_ = std::max(maxHeight, 0);
    // Brings the present size within the new limits; negative ones have become 0, no limit.
    Resize(Width(), Height());
}

void Form::ApplySizeLimits() {
    QWidget* w = Widget();
    if (border_ != BorderStyle::Sizeable) {
        // Fixes whatever size the window has now, so this must run after a resize, not before.
        w->setFixedSize(w->size());
        return;
    }
    w->setMinimumSize(minWidth_, minHeight_);
    w->setMaximumSize(maxWidth_ > 0 ? maxWidth_ : QWIDGETSIZE_MAX, maxHeight_ > 0 ? maxHeight_ : QWIDGETSIZE_MAX);
}

void Form::SetBorderStyle(BorderStyle style) {
    border_ = style;
    ApplyFrame();
    ApplySizeLimits();
}

void Form::SetBorderIcons(int icons) {
    icons_ = icons;
    ApplyFrame();
}

void Form::ApplyFrame() {
    QWidget* w = Widget();
    Qt::WindowFlags flags = border_ == BorderStyle::Dialog ? Qt::Dialog : Qt::Window;
    if (border_ == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default buttons; only those added here appear.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        bool menu = icons_ & biSystemMenu;
        if (menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Minimize and maximize need the system menu and a border other than Dialog. With Dialog,
        // biSystemMenu | biMinimize leaves only the close button.
        bool sizes = menu && border_ != BorderStyle::Dialog;
        if (sizes && (icons_ & biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (sizes && (icons_ & biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        // The help icon only where there is no minimize or maximize one.
        if (menu && (icons_ & biHelp) && !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    // Setting the flags again would hide the window and show it anew for nothing.
    if (flags == w->windowFlags()) return;
    // New flags hide a shown window.
    bool shown = w->isVisible();
    // Kept by hand, since setting the flags can lose the position.
    QPoint at = w->pos();
    w->setWindowFlags(flags);
    w->move(at);
    if (shown) w->show();
}

namespace {

// A window not yet shown has no frame: it gets one like the other's.
QSize FrameSize(const QWidget* window, const QWidget* like) {
    if (window->isVisible() || !like || !like->isVisible()) return window->frameGeometry().size();
    // If the shown window is 400 by 300 and its frame 408 by 330, this one gets 8 and 30 added to
    // its size.
    return window->size() + (like->frameGeometry().size() - like->size());
}

// A shown window whose frame a window not yet shown will have.
const QWidget* ShownWindow() {
    Application* app = Application::Instance();
    if (!app) return nullptr;
    for (Form* form : app->Forms())
        if (form->Visible()) return form->Widget();
    return nullptr;
}

}  // namespace

void Form::CenterOnScreen() {
    QScreen* screen = Widget()->screen() ? Widget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    QSize frame = FrameSize(Widget(), ShownWindow());
    // On a screen 1920 wide, a frame of 408 starts at 756 from the screen's left edge.
    Widget()->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}


void Form::CenterOn(const Form& other) {
    QRect target = other.Widget()->frameGeometry();
    QRect frame(Widget()->pos(), FrameSize(Widget(), other.Widget()));
    int x = target.x() + (target.width() - frame.width()) / 2;
    int y = target.y() + (target.height() - frame.height()) / 2;
    QScreen* screen = other.Widget()->screen() ? other.Widget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        // The right edge is limited first and the left one last, so a window wider than the area
        // starts at its left edge and keeps the start of its title bar in view. The height works
        // alike.
        x = std::max(std::min(x, area.x() + area.width() - frame.width()), area.x());
        y = std::max(std::min(y, area.y() + area.height() - frame.height()), area.y());
    }
    Widget()->move(x, y);
}

// Goes up from the focused widget to the first one that belongs to a control, as the focus may be
// on a part inside it. Null when only the form's own area is met.
Control* Form::ActiveControl() const {
    QWidget* focus = Widget()->focusWidget();
    for (QWidget* w = focus; w && w != Widget(); w = w->parentWidget()) {
        auto* host = dynamic_cast<HostBase*>(w);
        if (host && host->owner && host->owner != this) return host->owner;
    }
    return nullptr;
}

// Enter presses the focused button, or else the first usable default button; Escape presses the
// first usable cancel button. With a modifier held neither does. A focused button that is not
// usable ends the search without trying the default one.
bool Form::DialogKey(int key, int shift) {
    if (shift != 0 || (key != vkReturn && key != vkEscape)) return false;
    Button* target = nullptr;
    if (key == vkReturn) target = dynamic_cast<Button*>(ActiveControl());
    for (std::size_t i = 0; !target && i < components_.size(); ++i) {
        auto* button = dynamic_cast<Button*>(components_[i]);
        if (button && (key == vkReturn ? button->IsDefault() : button->IsCancel()) && button->Usable())
            target = button;
    }
    if (!target || !target->Usable()) return false;
    Guard([target] { target->Click(); });
    return true;
}

void Form::WindowActivated() {
    // Checked once the window system's pending changes are all in: of
    // several windows activated in turn only the last one counts.
    QTimer::singleShot(0, Widget(), [this] {
        Application* app = Application::Instance();
        if (!app || !Visible() || !Widget()->isActiveWindow()) return;
        // While another form is modal, a window behind it does not become the active form.
        for (Form* form : app->Forms())
            if (form != this && form->IsModal()) return;
        app->Activate(this, true);
    });
}

void Form::LayoutFrame() {
    int top = 0;
    if (menu_) {
        QMenuBar* bar = menu_->Bar();
        // isHidden, not isVisible: in a form not yet shown the bar is not visible, yet its space
        // must be kept.
        top = bar->isHidden() ? 0 : bar->sizeHint().height();
        bar->setGeometry(0, 0, Widget()->width(), top);
    }
    client_->setGeometry(0, top, Widget()->width(), std::max(Widget()->height() - top, 0));
}

void Form::Resized() {
    // Before the event, so that a handler reads the new client size.
    LayoutFrame();
    Fire(OnResize);
}

void Form::Show() {
    Application* app = Application::Instance();
    // A form already on display is only raised and activated: it is not placed again and OnShow
    // does not fire.
    if (!Visible()) {
        Form* main = app ? app->MainForm() : nullptr;
        bool ownerShown = owner_ && owner_->Visible();
        switch (position_) {
            case FormPosition::ScreenCenter: CenterOnScreen(); break;
            case FormPosition::OwnerFormCenter:
                // With the owner not shown the main form takes its place, and without a shown main
                // form the screen does.
                if (ownerShown) {
                    CenterOn(*owner_);
                    break;
                }
                [[fallthrough]];
            case FormPosition::MainFormCenter:
                if (main && main != this && main->Visible()) CenterOn(*main);
                else CenterOnScreen();
                break;
            case FormPosition::Designed: break;
        }
        // Comes after the placement, so a handler may still move the form, and before the window
        // appears.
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
    // Stays Hide when no handler changes it.
    CloseAction action = CloseAction::Hide;
    Fire(OnClose, action);
    if (action == CloseAction::None) return;
    if (action == CloseAction::Minimize) {
        Widget()->showMinimized();
        return;
    }
    Application* app = Application::Instance();
    // Asked before the form is hidden or released. Closing the main form ends the application;
    // minimizing it, or a handler's None, has returned above.
    bool main = app && app->MainForm() == this;
    Hide();
    if (action == CloseAction::Free) Release();
    if (main) app->Terminate();
}

void Form::UserClose() { Guard([this] { Close(); }); }

void Form::SetModalResult(int result) {
    modalResult_ = result;
    // mrNone leaves the loop running, so a handler can take back a result without closing the
    // form.
    if (loop_ && result != mrNone) loop_->quit();
}

int Form::ShowModal() {
    Application* app = Application::Instance();
    // A modal opened by an activation handler does not start that handler
    // again when it closes.
    bool quiet = app && app->ActiveForm() && app->Activating() == app->ActiveForm();
    QEventLoop loop;
    loop_ = &loop;
    // Reset before Show, so that a result set by OnShow or the hook counts.
    modalResult_ = mrNone;
    Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    if (app && app->modalHook && !destroyed_) app->modalHook(*this);
    CloseAction action = CloseAction::Hide;
    for (;;) {
        // quit() has no effect on a loop not yet started, so a result set earlier must keep it
        // from starting.
        if (modalResult_ == mrNone) loop.exec();
        action = CloseAction::Hide;
        if (!freeAfterModal_) Fire(OnClose, action);
        if (action == CloseAction::None && !freeAfterModal_) {
            // The handler refused to close: without this reset the loop would not start again and
            // OnClose would be asked over and over.
            modalResult_ = mrNone;
            continue;
        }
        break;
    }
    // Cleared before Free below, which would otherwise put off the deletion once more.
    loop_ = nullptr;
    // Copied now, since Free may delete the form before the return.
    int result = modalResult_;
    Widget()->hide();
    Widget()->setWindowModality(Qt::NonModal);
    // The form active before the modal one becomes active again.
    if (app) app->Deactivate(this, !quiet);
    if (freeAfterModal_) {
        freeAfterModal_ = false;
        Free();
    } else if (action == CloseAction::Free) {
        // Only posted, so the caller can still read the form's fields right after ShowModal
        // returns.
        Release();
    }
    return result;
}

void Form::FinishCreate() {
    if (created_) return;
    // Set first, so that OnCreate fires once even if its handler calls this again.
    created_ = true;
    Fire(OnCreate);
}

Component* Form::FindComponent(const std::string& name) const {
    for (Component* component : components_)
        if (component->Name() == name) return component;
    return nullptr;
}

// The order of adding matters: DialogKey and FindComponent take the first match.
void Form::AddComponent(Component* component) { components_.push_back(component); }

void Form::RemoveComponent(Component* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    // An adopted component deleted first is not deleted again.
    adopted_.erase(std::remove(adopted_.begin(), adopted_.end(), component), adopted_.end());
}

// From here on the form's destructor deletes the component, the last adopted first.
void Form::Adopt(Component* component) { adopted_.push_back(component); }

void Form::SetMenu(MainMenu* menu) {
    menu_ = menu;
    if (menu_) menu_->Bar()->setParent(Widget());
    // Needed because setParent hides a widget.
    if (menu_) menu_->Bar()->show();
    LayoutFrame();
}

// The form only keeps the pointer; its destructor does not delete actions through this list.
void Form::AddAction(Action* action) { actions_.push_back(action); }

void Form::RemoveAction(Action* action) { actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end()); }

}  // namespace toolkit

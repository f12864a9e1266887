/*
 * Sets up Qt and keeps track of the program's forms. forms_ lists the live ones, owned_ those to
 * free at the end, and history_ the activated ones with the latest last. The constructor installs
 * two hooks: a mouse filter that activates the clicked form, and Idle, called before the event
 * loop blocks. Activate and Deactivate move active_ along history_, while RemoveForm takes a form
 * out of all these places, so that IsLive can recognize a stale pointer. Run needs a form given to
 * Own beforehand.
 */
#include "ui/toolkit/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/toolkit/Form.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/QtSupport.h"
#include "ui/toolkit/ToolBars.h"

namespace toolkit {

namespace {

// Null before and after the Application's life; the Qt hooks outlive it and test this first.
Application* g_instance = nullptr;
// QApplication keeps referring to argc and argv, so both need static storage.
int g_argc = 1;
char g_name[] = "varko";
char* g_argv[] = {g_name, nullptr};

// Errors that escape a Qt event handler on their own way are shown like
// those of our handlers.
class GuardedApplication : public QApplication {
public:
    GuardedApplication() : QApplication(g_argc, g_argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        // An exception must not travel through Qt's event loop; it is shown and the event counts
        // as unhandled.
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ShowException(std::current_exception());
            return false;
        }
    }
};

QApplication* g_qt = nullptr;

// A click into a form's window makes that form the active one.
class ClickActivation : public QObject {
public:
    using QObject::QObject;
    // Returns false on every path, so the click still reaches its widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !g_instance) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        // The last modal form in the list counts as the top one; while it is there, a click
        // activates no other form.
        Form* modal = nullptr;
        for (Form* form : g_instance->Forms())
            if (form->IsModal()) modal = form;
        for (Form* form : g_instance->Forms())
            if (form->Widget() == window && form->Visible() && (!modal || modal == form))
                g_instance->Activate(form, true);
        return false;
    }
};

// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where Qt's Russian keeps the Latin letters the windows do not show, and
// the texts it lacks: the file dialog's kinds of entry.
class Corrections : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator without a loaded file calls itself empty; this one carries its texts in code.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* russian;
        };
        static const Text texts[] = {
            {"QPlatformTheme", "OK", "ОК"},
            {"QAbstractFileIconProvider", "Folder", "Папка"},
            {"QAbstractFileIconProvider", "Drive", "Диск"},
            {"QAbstractFileIconProvider", "Unknown", "Неизвестный"},
        };
        for (const Text& text : texts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return ToQ(text.russian);
        // A null string passes the question on to the translator installed before.
        return QString();
    }
};

// Qt's own texts (the buttons of message boxes, the labels of the file
// dialog) in Russian; English when the translations are not installed. Qt's
// widgets take the Russian locale too (the kinds of files in the file
// dialog, its sizes and times); the program writes its numbers itself, with
// a decimal point, whatever the locale.
void LoadQtTranslations() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(QApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        // Without Qt's Russian texts the corrections are left out too, so the dialogs stay wholly
        // English.
        return;
    }
    QApplication::installTranslator(translator);
    // The last installed is asked first.
    QApplication::installTranslator(new Corrections(QApplication::instance()));
}

}  // namespace

bool Application::HasDisplay(std::string* why) {
    std::string platform = Set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // Only the first platform counts, without its options: "wayland;xcb" becomes "wayland",
    // "vnc:size=800x600" becomes "vnc". With only DISPLAY set, the first then fails and the second
    // passes.
    platform = platform.substr(0, platform.find_first_of(":;"));
    bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
    bool ok = platform.empty() ? x11 || wayland
              : platform == "xcb" ? x11
              : platform.rfind("wayland", 0) == 0 ? wayland
                                                  : true;  // offscreen, vnc, a frame buffer: Qt's own
    if (!ok && why) {
        *why = platform.empty() || platform == "xcb"
                   ? "нет экрана для окон: не задана DISPLAY (с QT_QPA_PLATFORM=offscreen окна рисуются без экрана)"
                   : "нет экрана для окон: не задана WAYLAND_DISPLAY";
    }
    return ok;
}

Application::Application() {
    if (!QApplication::instance()) {
        // Qt would abort with a page of advice; one line and a status do.
        std::string why;
        if (!HasDisplay(&why)) {
            // The terminal reads UTF-8.
            std::fprintf(stderr, "varko: %s\n", ToQ(why).toUtf8().constData());
            std::exit(1);
        }
    }
    g_instance = this;
    // A QApplication that already exists is used as it is, without the guarded notify and the
    // translations.
    if (!QApplication::instance()) {
        g_qt = new GuardedApplication;
        LoadQtTranslations();
    }
    // The faces the windows name, on the metric-compatible installed ones.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Tahoma", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QApplication::setFont(QFont("MS Sans Serif", 8));
    // Closing windows does not end the event loop; Terminate does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Opened before it is made known as the GUI thread; the destructor goes the opposite way.
    TheGuiThread().Open();
    SetGuiThread(&TheGuiThread());
    QApplication::instance()->installEventFilter(new ClickActivation(QApplication::instance()));
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     QApplication::instance(), [] {
                         if (g_instance) g_instance->Idle();
                     });
}

// Forms are freed from the last owned to the first, so the main form normally goes last. Each is
// taken off the list before Free, because its removal may edit owned_ as well.
Application::~Application() {
    SetGuiThread(nullptr);
    TheGuiThread().Close();
    while (!owned_.empty()) {
        Form* form = owned_.back();
        owned_.pop_back();
        if (IsLive(form)) form->Free();
    }
    g_instance = nullptr;
}

Application* Application::Instance() { return g_instance; }

void Application::SetTitle(const std::string& title) {
    title_ = title;
    QApplication::setApplicationDisplayName(ToQ(title));
}

// Returns at once when no owned form is alive.
void Application::Run() {
    Form* main = MainForm();
    if (!main) return;
    if (!main->Visible()) main->Show();
    QApplication::exec();
}

void Application::Terminate() { QApplication::exit(0); }

void Application::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::Minimize() {
    for (Form* form : forms_)
        if (form->Visible()) form->Widget()->showMinimized();
}

int Application::ScreenWidth() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int Application::ScreenHeight() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void Application::Own(Form* form) { owned_.push_back(form); }

// The role passes on: when the first owned form is gone, the next live one is the main form.
Form* Application::MainForm() const {
    for (Form* form : owned_)
        if (IsLive(form)) return form;
    return nullptr;
}

Form* Application::FindForm(const std::string& name) const {
    for (Form* form : forms_)
        if (form->Name() == name) return form;
    return nullptr;
}

// Compares addresses without following the pointer, so a deleted form may be asked about; null
// gives false.
bool Application::IsLive(const Form* form) const {
    return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void Application::Idle() {
    // An Update that processes messages can bring the loop here again; the inner call then does
    // nothing.
    if (inIdle_) return;
    inIdle_ = true;
    // Works on copies of the form and action lists, since an Update may open or close forms. A
    // form closed by an earlier Update is skipped.
    std::vector<Form*> shown;
    for (Form* form : forms_)
        if (form->Visible()) shown.push_back(form);
    for (Form* form : shown) {
        if (!IsLive(form)) continue;
        std::vector<Action*> actions = form->Actions();
        for (Action* action : actions) action->Update();
    }
    inIdle_ = false;
}

void Application::AddForm(Form* form) { forms_.push_back(form); }

void Application::RemoveForm(Form* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    owned_.erase(std::remove(owned_.begin(), owned_.end(), form), owned_.end());
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    if (active_ == form) active_ = nullptr;
    if (activating_ == form) activating_ = nullptr;
}

// Null only clears the active form. Otherwise the form moves to the end of history_: activating A
// in A, B, C gives B, C, A. active_ is set before OnActivate fires, so a repeated call from the
// handler returns at once.
void Application::Activate(Form* form, bool fire) {
    if (form == active_) return;
    active_ = form;
    if (!form) return;
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    history_.push_back(form);
    if (!fire) return;
    // Handlers may activate further forms, so the outer value is put back afterwards, unless that
    // form has died meanwhile.
    Form* outer = activating_;
    activating_ = form;
    Fire(form->OnActivate);
    activating_ = IsLive(outer) ? outer : nullptr;
}

// The form leaves history_ even if it was not active. If it was, the most recently active visible
// form takes over, or none.
void Application::Deactivate(Form* form, bool fire) {
    history_.erase(std::remove(history_.begin(), history_.end(), form), history_.end());
    if (active_ != form) return;
    active_ = nullptr;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if ((*it)->Visible()) {
            Activate(*it, fire);
            // The loop must end here, as Activate has rearranged history_ and the iterator no
            // longer holds.
            return;
        }
}

}  // namespace toolkit

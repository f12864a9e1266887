#include "ui/shell/Startup.h"

#include <vector>

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "tasks/TaskJobManager.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/TaskNet.h"
#include "params/GlobalOptions.h"
#include "platform/ReplacingFile.h"
#include "shell/EngineSettings.h"
#include "shell/SettingsReader.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MainWindowEngineUi.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Form.h"

namespace shellui {

Program::Program(toolkit::Application& app) : app_(app), engineUi_(std::make_unique<WindowEngineUi>()) {
    // A save past a file-size limit fails and says so instead of ending us.
    platform::IgnoreFileSizeSignal();
    SetDecimalPoint();
    Logger::Instance();
    // Its own log line when there is no table; the window log does not
    // exist yet.
    LoadQuantilesTablesFolder();
    SetDefaultOptions();
    ConnectSettingsToEngine();
    ReadSettingsFile();
    // Also without a settings file, the kernel law of the options holds.
    ApplyKernelLawOption();
    app_.SetTitle("Varko для Windows");
    SetEngineUi(engineUi_.get());

    auto* main = new TMain;
    app_.Own(main);
    for (const StartupWindow& window : StartupWindows()) {
        toolkit::Form* form = window.make(*main);
        if (form) app_.Own(form);
    }
    // Every peer of a study's "NetIpList" gets its network client.
    RegisterNetClient();
    SetIdent(new Ident());
}

Program::~Program() {
    if (Main) Main->StopServices();
    TaskJobManager::AbortAll();
    ThreadRegistrator::Instance().StopAll();
    // The windows go while the log and the tables they may use are there.
    std::vector<toolkit::Form*> forms = app_.Forms();
    for (toolkit::Form* form : forms)
        if (app_.IsLive(form)) form->Free();
    if (&GetEngineUi() == engineUi_.get()) SetEngineUi(nullptr);
    TaskThreadManager::SetNetClientMaker(nullptr);
    QuantilesTablesManager::Destroy();
    delete GetIdent();
    SetIdent(nullptr);
    SetOwnGroupPoints({});
    RNGFactory::Destroy();
    Logger::Destroy();
}

int Program::Run() {
    app_.Run();
    return 0;
}

TMain* Program::MainWindow() const { return Main; }

int RunProgram() {
    toolkit::Application app;
    int status = 0;
    {
        Program program(app);
        status = program.Run();
    }
    return status;
}

}  // namespace shellui

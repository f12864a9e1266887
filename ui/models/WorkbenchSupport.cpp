/*
 * Gives the workbench's windows their folders, message boxes and labelled spin rows. Folder
 * requests build on one base path, fixed at the first request, and come back as code page 1251
 * text. Handlers pass their work to RunGuarded, which turns an exception into an error box and a
 * false result.
 */
#include "ui/models/WorkbenchSupport.h"

#include <filesystem>
#include <system_error>

#include "core/Parser.h"
#include "core/TextUtils.h"
#include "platform/TextEncoding.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/StandardControls.h"

namespace modelsui {

namespace {

const std::filesystem::path& StartingFolder() {
    // The first window that asks fixes it; nothing in the workbench moves
    // the current directory afterwards.
    static const std::filesystem::path start = [] {
        std::error_code error;
        std::filesystem::path here = std::filesystem::current_path(error);
        // When the current directory cannot be read the base is ".", so the folders are then
        // relative paths.
        return error ? std::filesystem::path(".") : std::filesystem::absolute(here, error);
    }();
    return start;
}

}  // namespace

std::string WorkbenchFolder(const std::string& name) {
    std::filesystem::path folder = StartingFolder() / platform::ToOsPath(name);
    std::error_code error;
    // A folder that already exists is no error, and with the error_code a failure does not throw;
    // the path is returned either way.
    std::filesystem::create_directories(folder, error);
    return platform::Utf8ToCp1251(folder.string());
}

std::string ModelsFolder() { return WorkbenchFolder("Models"); }

std::string ModelsTsFolder() { return WorkbenchFolder("ModelsTS"); }

void ErrorBox(const std::string& text) { toolkit::MessageBox(text, "Ошибка", toolkit::mbOK | toolkit::miError); }

void InformationBox(const std::string& text) {
    toolkit::MessageBox(text, "Информация", toolkit::mbOK | toolkit::miInformation);
}

std::string FormulaErrorText(const TError& error) {
    return "Ошибка в формуле: " + error.message + " (позиция " + std::to_string(error.position + 1) + ")";
}

bool RunGuarded(const std::string& text, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        // The exception's own text is dropped, and whatever the body changed before it threw stays
        // changed.
        ErrorBox(text);
        return false;
    }
}

int AddSpinRows(toolkit::Control* parent, std::initializer_list<SpinRow> rows, int top, SpinColumns columns) {
    for (const SpinRow& row : rows) {
        *row.label = new toolkit::Label(parent, row.labelName, row.caption);
        (*row.label)->SetBounds(8, top + 4, columns.labelWidth, 16);
        *row.spin = new toolkit::SpinEdit(parent, row.spinName);
        (*row.spin)->SetBounds(columns.spinLeft, top, columns.spinWidth, 22);
        (*row.spin)->SetLimits(row.min, 1000000);
        (*row.spin)->SetIncrement(row.step);
        (*row.spin)->SetValue(row.value);
        // Two rows from top 10 lie at 10 and 37, and the result is 64.
        top += 27;
    }
    return top;
}

}  // namespace modelsui

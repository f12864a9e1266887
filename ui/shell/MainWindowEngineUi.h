#pragma once
// What the older engine asks of the windows (EngineUi), answered by the
// toolkit: pending messages handled by the application, the removal
// question with OK and Cancel followed by the asking window's save dialog
// "SaveClr", and the fitted law shown by the graph window that registered
// for it.

#include <string>

#include "engine/EngineUi.h"

namespace shellui {

class WindowEngineUi : public EngineUi {
public:
    // Without a registered graph window the fit is only logged.
    void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) override;
    // The save dialog is the one named "SaveClr" of the active window, else
    // of "StatAn", else one made for the call with the same title and filter.
    bool ConfirmRemoval(const std::string& question, std::string& fileName, int& filterIndex) override;
    void ProcessMessages() override;
};

inline constexpr char kSaveCleanTitle[] = "Сохранение чистой выборки";
inline constexpr char kSaveCleanFilter[] =
    "Выборка в текстовом формате|*.dat|Выборка в двоичном формате|*.obs|Все файлы|*.*";

}  // namespace shellui

/*
 * Turns the path-component test on a model name into a yes or no, with an error box on no.
 */
#include "ui/models/ModelNames.h"

#include "models/ModelPaths.h"
#include "ui/models/WorkbenchSupport.h"

namespace modelsui {

bool ModelNameAccepted(const std::string& name) {
    if (IsPathComponent(name)) return true;
    ErrorBox("Название модели не может быть пустым, \".\" или \"..\": им названы папка и файлы модели");
    return false;
}

}  // namespace modelsui

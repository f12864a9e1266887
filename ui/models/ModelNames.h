#pragma once
// The check the model editors make of the name typed for a model.

#include <string>

namespace modelsui {

// True when a model may bear the name: its folder and files are named by
// it. Otherwise an error box says why.
bool ModelNameAccepted(const std::string& name);

}  // namespace modelsui

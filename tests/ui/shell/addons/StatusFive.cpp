// An add-on whose run fails with status 5.
#include <cstdio>

#include "ui/shell/AddonsApi.h"

extern "C" void _GetCaption(char* caption, size_t size) { std::snprintf(caption, size, "%s", "Код пять"); }

extern "C" int _Execute(VarkoAddonThread*) { return 5; }

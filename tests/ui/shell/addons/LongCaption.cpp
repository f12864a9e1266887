// An add-on that fills the whole caption buffer and leaves no closing NUL.
#include <cstring>

#include "ui/shell/AddonsApi.h"

extern "C" void _GetCaption(char* caption, size_t size) { std::memset(caption, 'W', size); }

extern "C" int _Execute(VarkoAddonThread*) { return 0; }

// A library that runs but names no menu item: it is not an add-on.
#include "ui/shell/AddonsApi.h"

extern "C" int _Execute(VarkoAddonThread*) { return 0; }

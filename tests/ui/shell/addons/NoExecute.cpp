// An add-on with a caption and nothing to run.
#include <cstdio>

#include "ui/shell/AddonsApi.h"

extern "C" void _GetCaption(char* caption, size_t size) { std::snprintf(caption, size, "%s", "Без входа"); }

// The workbench: the main window on the display. Without a display it says
// so in one line and ends with status 1.
#include "ui/shell/Startup.h"

int main() { return shellui::RunProgram(); }

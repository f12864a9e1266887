// Shows the layer's demo form on the display, for a person to try; without
// a display it says so and ends with status 1.
#include "ui/toolkit/Application.h"
#include "ui/toolkit/DemoForm.h"

int main() {
    toolkit::Application app;
    app.SetTitle("Varko для Windows");
    auto* demo = new toolkit::DemoForm;
    app.Own(demo);
    demo->FillForTrying();
    demo->SetPosition(toolkit::FormPosition::ScreenCenter);
    app.Run();
    return 0;
}

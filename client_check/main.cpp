/*
 * Starts the client check with TavrolinProjectForm1 as the startup window.
 */
#include "client_check/forms.h"
#include "client_check/program_title.h"
#include "common/chrome.h"
#include "platform/application.h"
#include "platform/version_record.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, client_check::programTitle(), platform::programVersionRecord());
    app.setWindowIcon(chrome::kIcon);
    // The forms live on main's stack and run never returns, so they outlast every handler.
    client_check::Forms forms;
    app.run(forms.TavrolinProjectForm1);
}

#include "Choose_a_poker_site/form1.h"
#include "Choose_a_poker_site/forum.h"
#include "Choose_a_poker_site/program_title.h"
#include "common/chrome.h"
#include "platform/application.h"
#include "platform/version_record.h"

// The poker-site chooser, step 1 of 2: it starts "ultimate.exe" on Next.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv, site_chooser::programTitle(), platform::programVersionRecord());
    app.setWindowIcon(chrome::kIcon);
    site_chooser::forum forum;
    site_chooser::Form1 form1(forum);
    app.setTerminate([&form1] { form1.Terminate(); });
    app.run(form1);
}

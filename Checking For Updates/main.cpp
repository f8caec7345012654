#include "Checking For Updates/newversion.h"
#include "Checking For Updates/program_title.h"
#include "Checking For Updates/ver.h"
#include "common/chrome.h"
#include "platform/application.h"
#include "platform/browser/web_browser.h"
#include "platform/version_record.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, update_checker::programTitle(), platform::programVersionRecord());
    app.setWindowIcon(chrome::kIcon);
    platform::registerWebBrowser();
    update_checker::newversion notice;
    update_checker::ver status(notice);
    app.run(status);
}

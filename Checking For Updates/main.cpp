#include "application.h"
#include "browser/web_browser.h"
#include "newversion.h"
#include "program.h"
#include "ver.h"
#include "version_record.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, kProgramTitle, platform::programVersionRecord());
    platform::registerWebBrowser();
    newversion notice;
    ver status(notice);
    app.run(status);
}

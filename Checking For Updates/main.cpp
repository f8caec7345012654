#include "application.h"
#include "newversion.h"
#include "program.h"
#include "ver.h"
#include "version_record.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, kProgramTitle, platform::programVersionRecord());
    newversion notice;
    ver status(notice);
    app.run(status);
}

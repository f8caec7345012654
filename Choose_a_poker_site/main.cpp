#include "application.h"
#include "form1.h"
#include "forum.h"
#include "program_title.h"
#include "version_record.h"

// The poker-site chooser, step 1 of 2: it starts "ultimate.exe" on Next.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv, start::kProgramTitle, platform::programVersionRecord());
    start::forum forum;
    start::Form1 form1(forum);
    app.setTerminate([&form1] { form1.Terminate(); });
    app.run(form1);
}

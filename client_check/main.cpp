#include "application.h"
#include "forms.h"
#include "program_title.h"
#include "version_record.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, ultimate::kProgramTitle, platform::programVersionRecord());
    ultimate::Forms forms;
    app.run(forms.TavrolinProjectForm1);
}

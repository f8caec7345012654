#include "form1.h"

#include "chrome.h"
#include "forms.h"
#include "helpers.h"
#include "settings.h"

namespace ultimate {

namespace {

using platform::Kind;

platform::FormDesign designValues()
{
    return {
        .name = "Form1",
        .caption = R"( Thank you for using " Tavrolin v1.0 (Corvessa " )",
        .clientWidth = 6000,
        .clientHeight = 4530,
        .border = platform::Border::Sizable,
        .picture = chrome::kInvitation,
        .controls =
            {
                // "No, thanks!" comes first in the tab order, which follows the order here.
                {.name = "Command2",
                 .kind = Kind::Button,
                 .place = {3480, 3600, 2055, 375},
                 .text = "No, thanks!",
                 .tabStop = true},
                {.name = "Command1",
                 .kind = Kind::Button,
                 .place = {480, 3600, 1935, 375},
                 .text = "Visit our forum!",
                 .tabStop = true},
                {.name = "Label3",
                 .kind = Kind::Label,
                 .place = {1560, 4200, 2655, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida825,
                 .foreColor = chrome::kBlack},
            },
        .timers = {{.name = "Timer1", .interval = 10, .enabled = true}},
    };
}

}  // namespace

Form1::Form1(Forms& forms) : Form(designValues()), forms_(forms)
{
    onLoad([this] { Form_Load(); });
    onTimer("Timer1", [this] { Timer1_Timer(); });
    onClick({"Command1"}, [this] { Command1_Click(); });
    onClick({"Command2"}, [this] { Command2_Click(); });
    onUnload([this] { Form_Unload(); });
}

// Loads error1 hidden when the client was found, so it never shows.
void Form1::Form_Load()
{
    forms_.error1.Hide();
    forms_.TavrolinProjectForm1.Hide();
}

// "No, thanks!" stays greyed for the first seven seconds.
void Form1::Timer1_Timer()
{
    button("Command2").setEnabled(false);
    Pause(7);
    button("Command2").setEnabled(true);
    timer("Timer1").setEnabled(false);
}

// "Visit our forum!"
void Form1::Command1_Click()
{
    OpenPageAndEnd("http://" + forumHost() + "/");
}

// "No, thanks!"
void Form1::Command2_Click()
{
    EndProgram();
}

void Form1::Form_Unload()
{
    EndProgram();
}

}  // namespace ultimate

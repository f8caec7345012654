/*
 * Builds the closing window from a fixed design and wires its load, timer, button and unload
 * events to the handlers below. On load it hides the other two windows. A 10 ms timer then keeps
 * "No, thanks!" greyed for seven seconds, once. Either button, or closing the window, ends the
 * process; "Visit our forum!" first opens the forum page in the browser.
 */
#include "client_check/form1.h"

#include "client_check/forms.h"
#include "common/chrome.h"
#include "common/helpers.h"
#include "common/settings.h"

using namespace Qt::StringLiterals;

namespace client_check {

namespace {

using platform::Kind;

platform::FormDesign designValues()
{
    // The place values are left, top, width and height in the form's units: the 6000 x 4530 client
    // area holds both buttons on one row at top 3600.
    return {
        .name = u"Form1"_s,
        .caption = uR"( Thank you for using " Tavrolin v1.0 (Corvessa " )"_s,
        .clientWidth = 6000,
        .clientHeight = 4530,
        .border = platform::Border::Sizable,
        .picture = chrome::kInvitation,
        .controls =
            {
                // "No, thanks!" comes first in the tab order, which follows the order here.
                {.name = u"Command2"_s,
                 .kind = Kind::Button,
                 .place = {3480, 3600, 2055, 375},
                 .text = u"No, thanks!"_s,
                 .tabStop = true},
                {.name = u"Command1"_s,
                 .kind = Kind::Button,
                 .place = {480, 3600, 1935, 375},
                 .text = u"Visit our forum!"_s,
                 .tabStop = true},
                {.name = u"Label3"_s,
                 .kind = Kind::Label,
                 .place = {1560, 4200, 2655, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida825,
                 .foreColor = chrome::kBlack},
            },
        .timers = {{.name = u"Timer1"_s, .interval = 10, .enabled = true}},
    };
}

}  // namespace

Form1::Form1(Forms& forms)
    : Form(designValues()), forms_(forms), noThanks_(*this, u"Command2"_s), noThanksGreying_(*this, u"Timer1"_s)
{
    onLoad([this] { Form_Load(); });
    // Timer1 starts enabled with a 10 ms interval, so the greying begins almost as soon as the
    // window shows.
    onTimer(noThanksGreying_.name(), [this] { Timer1_Timer(); });
    onClick({u"Command1"_s}, [this] { Command1_Click(); });
    onClick({noThanks_.name()}, [this] { Command2_Click(); });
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
    // Pause dispatches messages, so the window stays responsive while the button is greyed; only
    // Command2 is blocked.
    noThanks_.setEnabled(false);
    Pause(7);
    noThanks_.setEnabled(true);
    // Disabling the timer after the wait means the seven-second greying happens only once per
    // load.
    noThanksGreying_.setEnabled(false);
}

// "Visit our forum!"
void Form1::Command1_Click()
{
    OpenPageAndEnd(u"http://"_s + forumHost() + u"/"_s);
}

// "No, thanks!"
void Form1::Command2_Click()
{
    EndProgram();
}

// EndProgram leaves the process at once, so closing this window never falls through to the
// platform's ordinary end.
void Form1::Form_Unload()
{
    EndProgram();
}

}  // namespace client_check

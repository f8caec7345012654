/*
 * Builds the startup window and drives its check with three timers that hand over in turn. Timer1
 * fires after one second and enables Timer2. Timer2 shows the file check for a second and enables
 * Timer3. Timer3 tests for the client's executable and shows error1 or Form1. Each handler
 * disables its own timer, so each step runs once; the hidden "test" text box carries the path to
 * the existence test.
 */
#include "client_check/tavrolin_project_form1.h"

#include "client_check/forms.h"
#include "common/chrome.h"
#include "common/helpers.h"

using namespace Qt::StringLiterals;

namespace client_check {

namespace {

using platform::Kind;

// The folder, base name and suffix of the poker client's executable.
const QString kClientFolder = uR"(C:\Program Files\UltimateBet\)"_s;
const QString kClientName = u"UltimateBet"_s;
const QString kClientSuffix = u".exe"_s;

// Only Timer1 starts enabled; Timer2 and Timer3 stay off until the step before switches them on.
platform::FormDesign designValues()
{
    return {
        .name = u"TavrolinProjectForm1"_s,
        .caption = u"Tavrolin v1.0 ( Corvessa ) - Step 2 / 2"_s,
        .clientWidth = 7500,
        .clientHeight = 3180,
        .border = platform::Border::FixedDialog,
        .backColor = chrome::kWhite,
        .picture = chrome::kBackground,
        .controls =
            {
                {.name = u"Image1"_s,
                 .kind = Kind::Picture,
                 .place = {1440, 360, 750, 750},
                 .picture = chrome::kScreen},
                chrome::kBusyStripControl,
                chrome::kScreenGlobeControl,
                chrome::statusFrame(1440, 1440),
                {.name = u"status"_s,
                 .kind = Kind::Label,
                 .place = {240, 360, 4095, 255},
                 .text = u"Please wait ..."_s,
                 .container = u"Frame1"_s,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kPromptBlue},
                {.name = u"Label3"_s,
                 .kind = Kind::Label,
                 .place = {2280, 2760, 2775, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kBlack},
                {.name = u"test"_s,
                 .kind = Kind::TextBox,
                 .place = {5040, 2400, 1695, 285},
                 .text = u"Text1"_s,
                 .visible = false},
            },
        .timers =
            {
                {.name = u"Timer1"_s, .interval = 1000, .enabled = true},
                {.name = u"Timer2"_s, .interval = 100, .enabled = false},
                {.name = u"Timer3"_s, .interval = 100, .enabled = false},
            },
    };
}

}  // namespace

TavrolinProjectForm1::TavrolinProjectForm1(Forms& forms)
    : Form(designValues()),
      forms_(forms),
      status_(*this, u"status"_s),
      clientPath_(*this, u"test"_s),
      loading_(*this, u"Timer1"_s),
      checking_(*this, u"Timer2"_s),
      clientCheck_(*this, u"Timer3"_s)
{
    onTimer(loading_.name(), [this] { Timer1_Timer(); });
    onTimer(checking_.name(), [this] { Timer2_Timer(); });
    onTimer(clientCheck_.name(), [this] { Timer3_Timer(); });
}

// First step, one second after load: only the status caption changes before control passes to
// Timer2.
void TavrolinProjectForm1::Timer1_Timer()
{
    status_.setCaption(u"Loading... please wait"_s);
    loading_.setEnabled(false);
    checking_.setEnabled(true);
}

void TavrolinProjectForm1::Timer2_Timer()
{
    status_.setCaption(u"Checking files... please wait"_s);
    // Ticks of Timer2 that fall due during the wait are dropped, so this runs
    // once. Closed meanwhile, the lines after the wait load the window anew.
    Pause(1);
    checking_.setEnabled(false);
    // Timer3 is enabled after the wait, so the file test starts about 100 ms after the one-second
    // pause ends.
    clientCheck_.setEnabled(true);
}

void TavrolinProjectForm1::Timer3_Timer()
{
    // Concatenation gives "C:\Program Files\UltimateBet\UltimateBet.exe".
    QString path = kClientFolder + kClientName;
    path = path + kClientSuffix;
    clientPath_.setText(path);
    // The test reads the path back from the hidden box, so whatever the box holds is what gets
    // checked; only an ordinary file counts as found.
    if (FileExists(clientPath_.text())) {
        // Form1's Load hides error1 and this window.
        forms_.Form1.Show();
        forms_.Form1.setVisible(true);
    } else {
        // This window stays visible under error1, since only Form1's Load hides it.
        forms_.error1.Show();
    }
    // Runs after either branch, so the check never repeats while the window stays loaded.
    clientCheck_.setEnabled(false);
}

}  // namespace client_check

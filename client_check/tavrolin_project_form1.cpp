#include "tavrolin_project_form1.h"

#include "chrome.h"
#include "forms.h"
#include "helpers.h"

namespace ultimate {

namespace {

using platform::Kind;

// The folder, base name and suffix of the poker client's executable.
const QString kClientFolder = QStringLiteral(R"(C:\Program Files\UltimateBet\)");
const QString kClientName = QStringLiteral("UltimateBet");
const QString kClientSuffix = QStringLiteral(".exe");

platform::FormDesign designValues()
{
    return {
        .name = "TavrolinProjectForm1",
        .caption = "Tavrolin v1.0 ( Corvessa ) - Step 2 / 2",
        .clientWidth = 7500,
        .clientHeight = 3180,
        .border = platform::Border::FixedDialog,
        .backColor = chrome::kWhite,
        .picture = chrome::kBackground,
        .controls =
            {
                {.name = "Image1", .kind = Kind::Picture, .place = {1440, 360, 750, 750}, .picture = chrome::kScreen},
                chrome::kBusyStripControl,
                chrome::kScreenGlobeControl,
                chrome::statusFrame(1440, 1440),
                {.name = "status",
                 .kind = Kind::Label,
                 .place = {240, 360, 4095, 255},
                 .text = "Please wait ...",
                 .container = "Frame1",
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kPromptBlue},
                {.name = "Label3",
                 .kind = Kind::Label,
                 .place = {2280, 2760, 2775, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kBlack},
                {.name = "test",
                 .kind = Kind::TextBox,
                 .place = {5040, 2400, 1695, 285},
                 .text = "Text1",
                 .visible = false},
            },
        .timers =
            {
                {.name = "Timer1", .interval = 1000, .enabled = true},
                {.name = "Timer2", .interval = 100, .enabled = false},
                {.name = "Timer3", .interval = 100, .enabled = false},
            },
    };
}

}  // namespace

TavrolinProjectForm1::TavrolinProjectForm1(Forms& forms) : Form(designValues()), forms_(forms)
{
    onTimer("Timer1", [this] { Timer1_Timer(); });
    onTimer("Timer2", [this] { Timer2_Timer(); });
    onTimer("Timer3", [this] { Timer3_Timer(); });
}

void TavrolinProjectForm1::Timer1_Timer()
{
    label("status").setCaption("Loading... please wait");
    timer("Timer1").setEnabled(false);
    timer("Timer2").setEnabled(true);
}

void TavrolinProjectForm1::Timer2_Timer()
{
    label("status").setCaption("Checking files... please wait");
    // Ticks of Timer2 that fall due during the wait are dropped, so this runs
    // once. Closed meanwhile, the lines after the wait load the window anew.
    Pause(1);
    timer("Timer2").setEnabled(false);
    timer("Timer3").setEnabled(true);
}

void TavrolinProjectForm1::Timer3_Timer()
{
    QString path = kClientFolder + kClientName;
    path = path + kClientSuffix;
    textBox("test").setText(path);
    if (FileExists(textBox("test").text())) {
        // Form1's Load hides error1 and this window.
        forms_.Form1.Show();
        forms_.Form1.setVisible(true);
    } else {
        forms_.error1.Show();
    }
    timer("Timer3").setEnabled(false);
}

}  // namespace ultimate

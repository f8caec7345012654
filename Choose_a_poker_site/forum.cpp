#include "forum.h"

#include "chrome.h"
#include "helpers.h"
#include "settings.h"

namespace start {

namespace {

platform::FormDesign forumDesign()
{
    using platform::Kind;
    return {
        .name = QStringLiteral("forum"),
        .caption = QStringLiteral("Thank you for using Tavrolin ( Corvessa )"),
        .clientWidth = 5985,
        .clientHeight = 4575,
        .border = platform::Border::None,
        .picture = chrome::kInvitation,
        .controls =
            {
                {.name = QStringLiteral("Command1"),
                 .kind = Kind::Button,
                 .place = {2040, 3600, 1695, 375},
                 .text = QStringLiteral("Visit our forum!"),
                 .tabStop = true},
                {.name = QStringLiteral("Label3"),
                 .kind = Kind::Label,
                 .place = {1560, 4200, 2655, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida825,
                 .foreColor = chrome::kBlack},
            },
        .timers = {{.name = QStringLiteral("Timer1"), .interval = 9000, .enabled = true}},
    };
}

}  // namespace

forum::forum() : Form(forumDesign())
{
    onClick({QStringLiteral("Command1")}, [this] { Command1_Click(); });
    onTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
}

// "Visit our forum!": the forum's root page in the browser.
void forum::Command1_Click()
{
    OpenPageAndEnd(QStringLiteral("http://") + forumHost() + QStringLiteral("/"));
}

// The first tick, 9 seconds after the window was loaded, ends the program.
void forum::Timer1_Timer()
{
    EndProgram();
}

}  // namespace start

#include "Choose_a_poker_site/forum.h"

#include "common/chrome.h"
#include "common/helpers.h"
#include "common/settings.h"

using namespace Qt::StringLiterals;

namespace site_chooser {

namespace {

platform::FormDesign designValues()
{
    using platform::Kind;
    return {
        .name = u"forum"_s,
        .caption = u"Thank you for using Tavrolin ( Corvessa )"_s,
        .clientWidth = 5985,
        .clientHeight = 4575,
        .border = platform::Border::None,
        .picture = chrome::kInvitation,
        .controls =
            {
                {.name = u"Command1"_s,
                 .kind = Kind::Button,
                 .place = {2040, 3600, 1695, 375},
                 .text = u"Visit our forum!"_s,
                 .tabStop = true},
                {.name = u"Label3"_s,
                 .kind = Kind::Label,
                 .place = {1560, 4200, 2655, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida825,
                 .foreColor = chrome::kBlack},
            },
        .timers = {{.name = u"Timer1"_s, .interval = 9000, .enabled = true}},
    };
}

}  // namespace

forum::forum() : Form(designValues())
{
    onClick({u"Command1"_s}, [this] { Command1_Click(); });
    onTimer(u"Timer1"_s, [this] { Timer1_Timer(); });
}

// "Visit our forum!": the forum's root page in the browser.
void forum::Command1_Click()
{
    OpenPageAndEnd(u"http://"_s + forumHost() + u"/"_s);
}

// The first tick, 9 seconds after the window was loaded, ends the program.
void forum::Timer1_Timer()
{
    EndProgram();
}

}  // namespace site_chooser

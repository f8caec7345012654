#include "Checking For Updates/ver.h"

#include "Checking For Updates/newversion.h"
#include "Checking For Updates/program_title.h"
#include "common/chrome.h"
#include "common/helpers.h"
#include "common/settings.h"
#include "platform/errors.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"

#include <array>

using namespace Qt::StringLiterals;

namespace update_checker {

// One probe per version: its timer and the timer's interval, its hidden text
// box and the marker file whose presence says that the version is installed.
struct VersionProbe {
    QString timer;
    int interval;  // milliseconds
    QString textBox;
    QString markerPath;
};

namespace {

// The probes, in the order of their timers.
// clang-format off
const std::array<VersionProbe, 10> kVersionProbes = {{
    {u"Timer1"_s,  1000, u"ver1"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe)"_s},
    {u"Timer2"_s,   111, u"ver2"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.2.exe)"_s},
    {u"Timer3"_s,   111, u"ver3"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.3.exe)"_s},
    {u"Timer4"_s,   111, u"ver4"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.4.exe)"_s},
    {u"Timer5"_s,   111, u"ver5"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.5.exe)"_s},
    {u"Timer6"_s,   111, u"ver6"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.6.exe)"_s},
    {u"Timer7"_s,   111, u"ver7"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.7.exe)"_s},
    {u"Timer8"_s,   111, u"ver8"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.8.exe)"_s},
    {u"Timer9"_s,   111, u"ver9"_s,  uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.9.exe)"_s},
    {u"Timer10"_s,  111, u"ver10"_s, uR"(C:\Program Files\Tavrolin Yarvo\Version\1.0.10.exe)"_s},
}};
// clang-format on

const QString kConnecting = u" Connecting to the website .. "_s;
const QString kCheckingForUpdates = u" Checking for new updates.. "_s;
const QString kInstallFolderPrefix = uR"(C:\Program Files\Tavrolin Yarvo\)"_s;
constexpr qsizetype kExcerptLength = 49;
constexpr float kPageWait = 5.0f;
const QString kNotConnected = u"Your not connected to the internet"_s;
const QString kUnexpectedError = u"Unexpected error..."_s;

QString updatePageAddress()
{
    return u"http://"_s + updateHost() + u"/"_s;
}

platform::FormDesign designValues()
{
    using platform::Border;
    using platform::Kind;
    platform::FormDesign design{
        .name = u"ver"_s,
        .caption = u"Tavrolin v1.0 ( Corvessa )"_s,
        .clientWidth = 7485,
        .clientHeight = 3375,
        .border = Border::Sizable,
        .backColor = chrome::kWhite,
        .picture = chrome::kBackground,
        .controls =
            {
                {.name = u"Image1"_s,
                 .kind = Kind::Picture,
                 .place = {1560, 360, 750, 750},
                 .picture = chrome::kScreen},
                chrome::kBusyStripControl,
                chrome::kScreenGlobeControl,
                chrome::statusFrame(1440, 1320),
                {.name = u"Label1"_s,
                 .kind = Kind::Label,
                 .place = {240, 360, 3135, 255},
                 .text = u"Checking for new updates ..."_s,
                 .container = u"Frame1"_s,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kPromptBlue},
                {.name = u"Image3"_s,
                 .kind = Kind::Picture,
                 .place = {5040, 2370, 360, 360},
                 .picture = chrome::kArrow},
                {.name = u"Label2"_s,
                 .kind = Kind::Label,
                 .place = {5400, 2400, 495, 255},
                 .text = u"Skip"_s,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kBlack},
                {.name = u"Image4"_s, .kind = Kind::Picture, .place = {5040, 2400, 855, 375}},
                {.name = u"Label3"_s,
                 .kind = Kind::Label,
                 .place = {2160, 3000, 2775, 255},
                 .text = chrome::kNoticeLine,
                 .font = chrome::kLucida9,
                 .foreColor = chrome::kBlack},
                // Shown, but just below the client area: out of sight at the window's size.
                {.name = u"web"_s, .kind = Kind::WebBrowser, .place = {3240, 3480, 135, 135}},
                // String holders, never shown, right of the client area.
                {.name = u"updatetext"_s, .kind = Kind::TextBox, .place = {7920, 0, 3735, 285}, .visible = false},
            },
        .timers = {{.name = u"Timer12"_s, .interval = 100, .enabled = true}},
    };
    int top = 360;
    for (const VersionProbe& probe : kVersionProbes) {
        design.controls.push_back(
            {.name = probe.textBox, .kind = Kind::TextBox, .place = {7920, top, 1095, 285}, .visible = false});
        top += 285;
        design.timers.push_back({.name = probe.timer, .interval = probe.interval, .enabled = false});
    }
    return design;
}

}  // namespace

ver::ver(newversion& notice)
    : Form(designValues()),
      newversion_(notice),
      statusLine_(*this, u"Label1"_s),
      web_(*this, u"web"_s),
      updateText_(*this, u"updatetext"_s),
      pageReader_(*this, u"Timer12"_s),
      lastProbe_(*this, u"Timer10"_s)
{
    onLoad([this] { Form_Load(); });
    onUnload([] { EndProgram(); });
    onClick({u"Image3"_s, u"Image4"_s, u"Label2"_s}, [] { LaunchAndEnd(u"start.exe"_s, 1); });  // Skip
    onTimer(pageReader_.name(), [this] { Timer12_Timer(); });
    for (const VersionProbe& probe : kVersionProbes) onTimer(probe.timer, [this, &probe] { ProbeTimer(probe); });
}

// A second copy ends here, before its window is shown.
void ver::Form_Load()
{
    if (platform::previousInstanceRunning(programName())) Unload();
}

// Reads the update page: its text's first 49 characters name the newest
// version's marker file.
void ver::Timer12_Timer()
{
    try {
        statusLine_.setCaption(kConnecting);
        web_.Navigate2(updatePageAddress());
        Pause(kPageWait);
        const QString pageText = web_.Document().member(u"body"_s).member(u"innertext"_s).text();
        if (!pageText.contains(kInstallFolderPrefix, Qt::CaseSensitive)) return;
        updateText_.setText(pageText.left(kExcerptLength));
        for (const VersionProbe& probe : kVersionProbes) timer(probe.timer).setEnabled(true);
    } catch (const platform::RuntimeError& error) {
        if (error.number() != platform::err::SubscriptOutOfRange) return;  // the next tick reads again
        platform::MsgBox(kNotConnected);
        EndProgram();
    }
}

// One probe: an installed version equal to the page's goes on to the site
// chooser, any other brings up the notice.
void ver::ProbeTimer(const VersionProbe& probe)
{
    try {
        platform::TextBox version = textBox(probe.textBox);
        statusLine_.setCaption(kCheckingForUpdates);
        version.setText(probe.markerPath);
        if (!FileExists(version.text())) return;
        if (version.text() == updateText_.text()) LaunchAndEnd(u"Start.exe"_s, 1);
        newversion_.Show();
        newversion_.setVisible(true);
        lastProbe_.setEnabled(false);
    } catch (const platform::RuntimeError& error) {
        platform::MsgBox(error.number() == platform::err::SubscriptOutOfRange ? kNotConnected : kUnexpectedError);
        EndProgram();
    }
}

}  // namespace update_checker

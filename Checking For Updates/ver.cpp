#include "ver.h"

#include "errors.h"
#include "helpers.h"
#include "instance_lock.h"
#include "message_box.h"
#include "newversion.h"
#include "program.h"
#include "settings.h"
#include "version_probes.h"

namespace {

const QString kConnecting = QStringLiteral(" Connecting to the website .. ");
const QString kCheckingForUpdates = QStringLiteral(" Checking for new updates.. ");
const QString kInstallFolderPrefix = QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\)");
constexpr qsizetype kExcerptLength = 49;
constexpr float kPageWait = 5.0f;
const QString kNotConnected = QStringLiteral("Your not connected to the internet");
const QString kUnexpectedError = QStringLiteral("Unexpected error...");

QString updatePageAddress()
{
    return QStringLiteral("http://") + updateHost() + QStringLiteral("/");
}

}  // namespace

ver::ver(newversion& notice) : Form(verDesign()), newversion_(notice)
{
    onLoad([this] { Form_Load(); });
    onUnload([] { EndProgram(); });
    onClick({QStringLiteral("Image3"), QStringLiteral("Image4"), QStringLiteral("Label2")},
            [] { LaunchAndEnd(QStringLiteral("start.exe"), 1); });  // Skip
    onTimer(QStringLiteral("Timer12"), [this] { Timer12_Timer(); });
    for (const VersionProbe& probe : kVersionProbes) onTimer(probe.timer, [this, &probe] { ProbeTimer(probe); });
}

// A second copy ends here, before its window is shown.
void ver::Form_Load()
{
    if (platform::previousInstanceRunning(kProgramName)) Unload();
}

// Reads the update page: its text's first 49 characters name the newest
// version's marker file.
void ver::Timer12_Timer()
{
    try {
        label(QStringLiteral("Label1")).setCaption(kConnecting);
        browser(QStringLiteral("web")).Navigate2(updatePageAddress());
        Pause(kPageWait);
        const QString pageText = browser(QStringLiteral("web"))
                                     .Document()
                                     .member(QStringLiteral("body"))
                                     .member(QStringLiteral("innertext"))
                                     .text();
        if (!pageText.contains(kInstallFolderPrefix, Qt::CaseSensitive)) return;
        textBox(QStringLiteral("updatetext")).setText(pageText.left(kExcerptLength));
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
        label(QStringLiteral("Label1")).setCaption(kCheckingForUpdates);
        textBox(probe.textBox).setText(probe.markerPath);
        if (!FileExists(textBox(probe.textBox).text())) return;
        if (textBox(probe.textBox).text() == textBox(QStringLiteral("updatetext")).text())
            LaunchAndEnd(QStringLiteral("Start.exe"), 1);
        newversion_.Show();
        newversion_.setVisible(true);
        timer(QStringLiteral("Timer10")).setEnabled(false);
    } catch (const platform::RuntimeError& error) {
        platform::MsgBox(error.number() == platform::err::SubscriptOutOfRange ? kNotConnected : kUnexpectedError);
        EndProgram();
    }
}

#include "common/helpers.h"
#include "platform/application.h"
#include "platform/form.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace platform;

namespace {

// A small form: a text box and a timer whose handler the test sets.
class Probe : public Form {
public:
    Probe()
        : Form({.name = "Probe",
                .caption = "Probe",
                .clientWidth = 3000,
                .clientHeight = 1500,
                .controls = {{.name = "Text1", .kind = Kind::TextBox, .place = {120, 120, 1200, 285}}},
                .timers = {{.name = "Timer1", .interval = 40, .enabled = false}}})
    {
        onLoad([this] { ++loads; });
        onUnload([this] { ++unloads; });
        onTimer("Timer1", [this] { tick(); });
    }
    std::function<void()> tick = [] {};
    int loads = 0;
    int unloads = 0;
};

// The probe's design, with a click handler for a control of the caller's naming.
class ClickProbe : public Probe {
public:
    explicit ClickProbe(const QString& control)
    {
        onClick({control}, [] {});
    }
};

// Runs `make` in a child process, its output silenced: true when it ends
// there through abort, as qFatal ends a program.
bool abortsInChild(const std::function<void()>& make)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};  // an abort here is expected: no core file
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Qt's own message handler and abort, not the test runner's reports.
        qInstallMessageHandler(nullptr);
        ::signal(SIGABRT, SIG_DFL);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        make();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
}

}  // namespace

class FormRuntimeTest : public QObject {
    Q_OBJECT

private slots:
    // A handle or handler whose name the design lacks, or that names a control
    // of another kind, ends the program as the form is built, not at a click.
    void misnamedHandlesEndTheProgramAtOnce()
    {
        enum class Made { TextBox, Label, Timer, Click };
        struct Case {
            const char* what;
            Made made;
            const char* name;
            bool aborts;
        };
        const Case cases[] = {
            {"a text box of the design", Made::TextBox, "Text1", false},
            {"a timer of the design", Made::Timer, "Timer1", false},
            {"a click on a control of the design", Made::Click, "Text1", false},
            {"a control the design lacks", Made::TextBox, "Text2", true},
            {"a control of another kind", Made::Label, "Text1", true},
            {"a timer the design lacks", Made::Timer, "Timer2", true},
            {"a click on a control the design lacks", Made::Click, "Command1", true},
        };
        const auto make = [](Made made, const QString& name) {
            Probe form;
            switch (made) {
                case Made::TextBox: static_cast<void>(TextBox(form, name)); break;
                case Made::Label: static_cast<void>(Label(form, name)); break;
                case Made::Timer: static_cast<void>(Timer(form, name)); break;
                case Made::Click: static_cast<void>(ClickProbe(name)); break;
            }
        };
        for (const Case& c : cases)
            QVERIFY2(abortsInChild([&] { make(c.made, QString::fromLatin1(c.name)); }) == c.aborts, c.what);
    }

    // A tick that falls due while its handler waits is dropped, not queued or nested.
    void ticksDroppedWhileTheHandlerWaits()
    {
        Probe form;
        int entries = 0, depth = 0, deepest = 0;
        form.tick = [&] {
            ++entries;
            deepest = std::max(deepest, ++depth);
            Pause(0.4f);
            --depth;
        };
        form.timer("Timer1").setEnabled(true);
        QTest::qWait(1300);
        form.timer("Timer1").setEnabled(false);
        QTRY_COMPARE(depth, 0);
        QCOMPARE(deepest, 1);
        QVERIFY2(entries >= 2 && entries <= 4, qPrintable(QString::number(entries)));
    }

    // Switching on a running timer keeps its countdown.
    void enablingARunningTimerKeepsItRunning()
    {
        Probe form;
        int ticks = 0;
        form.tick = [&] { ++ticks; };
        form.timer("Timer1").setEnabled(true);
        for (int i = 0; i < 20; ++i) {  // 400 ms of switching on, faster than the interval
            form.timer("Timer1").setEnabled(true);
            QTest::qWait(20);
        }
        QVERIFY2(ticks >= 4, qPrintable(QString::number(ticks)));
    }

    // Any use of an unloaded form loads it, hidden; closing by the user unloads it.
    void loadOnUseAfterUnload()
    {
        Probe form;
        QVERIFY(!form.isLoaded());
        form.textBox("Text1").setText("first");
        QVERIFY(form.isLoaded());
        QCOMPARE(form.loads, 1);
        QVERIFY(!form.window()->isVisible());

        form.Show();
        QVERIFY(form.window()->isVisible());
        form.window()->close();  // as the close box does
        QTRY_VERIFY(!form.isLoaded());
        QCOMPARE(form.unloads, 1);

        QCOMPARE(form.textBox("Text1").text(), QString());  // a new load: its design text
        QCOMPARE(form.loads, 2);
        QVERIFY(!form.window()->isVisible());
    }

    // A handler whose form is closed during its wait runs on; a control it
    // touches afterwards loads the form anew.
    void handlerOutlivesTheUnloadOfItsForm()
    {
        Probe form;
        bool finished = false;
        form.tick = [&] {
            form.timer("Timer1").setEnabled(false);
            Pause(0.5f);
            form.textBox("Text1").setText("after the wait");
            finished = true;
        };
        form.Show();
        form.timer("Timer1").setEnabled(true);
        // The close box, while the handler waits.
        QTimer::singleShot(200, form.window(), [&form] { form.window()->close(); });
        QTRY_VERIFY(finished);
        QVERIFY(form.isLoaded());
        QCOMPARE(form.loads, 2);
        QCOMPARE(form.unloads, 1);
        QCOMPARE(qobject_cast<QLineEdit*>(form.widget("Text1"))->text(), QStringLiteral("after the wait"));
        QVERIFY(!form.window()->isVisible());
    }
};

QTEST_MAIN(FormRuntimeTest)
#include "form_runtime_test.moc"

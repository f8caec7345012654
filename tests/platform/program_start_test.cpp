// Starting programs detached: what the started program receives, what it
// does not inherit, and the errors when nothing can be started.
#include "platform/program_start.h"
#include "platform/errors.h"
#include "tests/support/wine_prefix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace {

// Records how it was started next to itself, in <own path>.record.*: its
// arguments (NUL-ended), its environment as exec gave it, the descriptors
// that a child of it inherits, and its pid with its /proc stat line. Tests
// may have narrowed PATH, so it sets its own.
constexpr char kRecorder[] = R"sh(#!/bin/sh
PATH=/usr/bin:/bin
r="$0.record"
for a in "$@"; do printf '%s\0' "$a"; done > "$r.args"
cat /proc/$$/environ > "$r.environ"
ls -l /proc/self/fd > "$r.fds"
echo "$$ $(cat /proc/$$/stat)" > "$r.stat"
: > "$r.done"
)sh";

QString writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    file.setPermissions(permissions);
    return path;
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kNotExecutable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList nulSeparated(const QByteArray& bytes)
{
    QStringList words;
    for (const QByteArray& word : bytes.split('\0')) words.append(QString::fromUtf8(word));
    words.removeLast();  // after the last NUL
    return words;
}

// The run-time error number that call raises, 0 for none.
int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// True when this process has no child, neither running nor waiting to be reaped.
bool hasNoChild()
{
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

}  // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void notFound();
    void mayNotRun_data();
    void mayNotRun();
    void startedProgramGetsExactlyItsArguments();
    void bareNameOnPath();
    void windowsProgramThroughWine();

private:
    QList<QJsonObject> launches() const;
    void putPath(const QString& folder) { qputenv("PATH", QFile::encodeName(folder)); }

    QTemporaryDir scratch_;
    QByteArray savedPath_;
    qsizetype traceStart_ = 0;
};

void ProgramStartTest::initTestCase()
{
    QVERIFY(scratch_.isValid());
    qputenv("TAVROLIN_TRACE", QFile::encodeName(scratch_.filePath("trace.jsonl")));
    savedPath_ = qgetenv("PATH");
}

// The trace file stays open for the whole run: each test reads what it added.
void ProgramStartTest::init()
{
    traceStart_ = readAll(scratch_.filePath("trace.jsonl")).size();
}

void ProgramStartTest::cleanup()
{
    qputenv("PATH", savedPath_);
}

QList<QJsonObject> ProgramStartTest::launches() const
{
    QList<QJsonObject> lines;
    for (const QByteArray& line : readAll(scratch_.filePath("trace.jsonl")).mid(traceStart_).split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.value("event").toString() == u"launch") lines.append(object);
    }
    return lines;
}

void ProgramStartTest::notFound()
{
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    const QTemporaryDir emptyFolder;
    putPath(emptyFolder.path());

    QCOMPARE(errorOf([] { platform::startProgram({"tavrolin-nowhere.exe"}, platform::WindowStyle::Normal); }),
             platform::err::FileNotFound);
    QCOMPARE(errorOf([] {
                 platform::startCommandLine(R"("c:\program files\internet explorer\iexplore.exe" http://x/)",
                                            platform::WindowStyle::Normal);
             }),
             platform::err::FileNotFound);
    QCOMPARE(errorOf([&] { platform::startProgram({emptyFolder.filePath("missing")}, platform::WindowStyle::Normal); }),
             platform::err::FileNotFound);
    QVERIFY(launches().isEmpty());
}

void ProgramStartTest::mayNotRun_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("wineOnPath");

    const QByteArray script = "#!/bin/sh\n: > \"$0.ran\"\n";
    QTest::newRow("no execute right") << script << false << true;
    QTest::newRow("exec fails") << QByteArray("#!/nonexistent/interpreter\n") << true << true;
    QTest::newRow("windows program without wine") << QByteArray("MZ\x90\0", 4) << true << false;
}

void ProgramStartTest::mayNotRun()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, wineOnPath);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QDir().mkpath(folder.filePath("bin"));
    if (wineOnPath) writeFile(folder.filePath("bin/wine"), kRecorder, kExecutable);
    putPath(folder.filePath("bin"));
    const QString program = writeFile(folder.filePath("program"), content, executable ? kExecutable : kNotExecutable);

    QCOMPARE(errorOf([&] {
                 platform::startProgram({program, "x"}, platform::WindowStyle::Normal);
             }),
             platform::err::PermissionDenied);
    QVERIFY(hasNoChild());
    QTest::qWait(300);  // long enough for a wrongly started program to leave its mark
    QVERIFY(!QFile::exists(program + ".ran"));
    QVERIFY(!QFile::exists(folder.filePath("bin/wine.record.done")));
    QVERIFY(launches().isEmpty());
}

void ProgramStartTest::startedProgramGetsExactlyItsArguments()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = writeFile(folder.filePath("recorder"), kRecorder, kExecutable);
    const QStringList arguments{"two words", "", "a\"b", "*.exe", "$HOME", "c:\\x\\", "ünï"};
    qputenv(platform::kWindowStyleVariable, "9");  // the starter's own value gives way
    qputenv("TAVROLIN_P1_INHERITED", "yes");
    // A descriptor without close-on-exec: the started program must not get it.
    const int leaked = ::open("/dev/null", O_RDONLY);
    QVERIFY(leaked >= 3);

    platform::startProgram(QStringList{program} + arguments, platform::WindowStyle::Minimized);
    ::close(leaked);
    qunsetenv(platform::kWindowStyleVariable);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".record.done"), 10000);
    QCOMPARE(nulSeparated(readAll(program + ".record.args")), arguments);

    const QStringList environment = nulSeparated(readAll(program + ".record.environ"));
    QCOMPARE(environment.filter(QRegularExpression("^TAVROLIN_WINDOW_STYLE=")), QStringList{"TAVROLIN_WINDOW_STYLE=2"});
    QVERIFY(environment.contains("TAVROLIN_P1_INHERITED=yes"));

    // ls's own reading of /proc/self/fd is the one descriptor above 2 it may show.
    static const QRegularExpression fdLine(R"((\d+) -> (.*)$)");
    for (const QString& line : QString::fromUtf8(readAll(program + ".record.fds")).split('\n')) {
        const QRegularExpressionMatch match = fdLine.match(line);
        if (match.hasMatch() && match.captured(1).toInt() > 2)
            QVERIFY2(QRegularExpression(R"(^/proc/\d+/fd$)").match(match.captured(2)).hasMatch(), qPrintable(line));
    }

    // "<pid> <pid> (sh) <state> <ppid> <pgrp> <session> ...": the program leads a session of its own.
    const QString stat = QString::fromUtf8(readAll(program + ".record.stat"));
    const qint64 pid = stat.section(u' ', 0, 0).toLongLong();
    const QStringList fields = stat.mid(stat.lastIndexOf(u')') + 2).split(u' ');
    QVERIFY(fields.size() > 3);
    QCOMPARE(fields.at(3).toLongLong(), pid);
    QVERIFY(fields.at(3).toLongLong() != ::getsid(0));
    // Started straight from us, with no go-between: our child until we end
    // (the callers end at once), and the only one.
    QCOMPARE(::waitpid(-1, nullptr, 0), static_cast<pid_t>(pid));
    QVERIFY(hasNoChild());

    const QList<QJsonObject> lines = launches();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("style").toInt(), 2);
    QCOMPARE(lines.first().value("argv").toArray(), QJsonArray::fromStringList(QStringList{program} + arguments));
}

void ProgramStartTest::bareNameOnPath()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = writeFile(folder.filePath("Recorder"), kRecorder, kExecutable);
    putPath(folder.path());

    platform::startCommandLine(R"(recorder.exe "x  y" z)", platform::WindowStyle::Normal);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".record.done"), 10000);
    QCOMPARE(nulSeparated(readAll(program + ".record.args")), (QStringList{"x  y", "z"}));
    QVERIFY(nulSeparated(readAll(program + ".record.environ")).contains("TAVROLIN_WINDOW_STYLE=1"));
    QCOMPARE(launches().size(), 1);
    QCOMPARE(launches().first().value("argv").toArray(), QJsonArray::fromStringList({program, "x  y", "z"}));
}

void ProgramStartTest::windowsProgramThroughWine()
{
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    // Wine's stubs need no execute right: wine reads them.
    const QString browser = prefix.make("Program Files/Internet Explorer/iexplore.exe", QByteArray("MZ\x90\0", 4));
    QVERIFY(QFile::setPermissions(browser, kNotExecutable));
    const QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString wine = writeFile(bin.filePath("wine"), kRecorder, kExecutable);
    putPath("/nonexistent:" + bin.path());

    platform::startCommandLine(R"("c:\program files\internet explorer\iexplore.exe" http://127.0.0.1:8080/a?b=c)",
                               platform::WindowStyle::Normal);

    const QString resolved = prefix.onC("Program Files/Internet Explorer/iexplore.exe");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wine + ".record.done"), 10000);
    QCOMPARE(nulSeparated(readAll(wine + ".record.args")), (QStringList{resolved, "http://127.0.0.1:8080/a?b=c"}));
    QVERIFY(nulSeparated(readAll(wine + ".record.environ")).contains("TAVROLIN_WINDOW_STYLE=1"));
    QCOMPARE(launches().size(), 1);
    QCOMPARE(launches().first().value("style").toInt(), 1);
    QCOMPARE(launches().first().value("argv").toArray(),
             QJsonArray::fromStringList({resolved, "http://127.0.0.1:8080/a?b=c"}));
}

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "program_start_test.moc"

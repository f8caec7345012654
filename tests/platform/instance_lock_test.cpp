// The previous-instance test across processes, through a probe program that
// asks it once (INSTANCE_LOCK_PROBE).
#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user id as text; the private folder in the temporary directory is named with it as a suffix,
// so uid 1000 gives a folder name ending in "-1000".
const QString kUid = QString::number(::getuid());

// A probe, running while it holds: its answer and the pid of a program it started, if any.
struct Probe {
    // Held by pointer because a QProcess, being a QObject, cannot be copied or moved, yet the
    // Probe is returned by value while a "hold" probe keeps running; destroying the QProcess kills
    // a probe still running.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    // Empty when the probe did not start or print within ten seconds, so a comparison with "0" or
    // "1" fails instead of hanging.
    QString answer;
    // Set only in "spawn" mode; without a second word toLongLong of the empty string leaves 0.
    qint64 childPid = 0;
    // Filled only for modes other than "hold", after the probe has ended.
    QByteArray errors;  // what it wrote on standard error
};

}  // namespace

// Each test runs the probe as separate processes whose XDG_RUNTIME_DIR and TMPDIR point into fresh
// temporary folders, so locks from other tests or the real session cannot meet.
class InstanceLockTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopySeesTheFirst();
    void unsafeCharactersInTheName();
    void startedProgramsDoNotHoldTheLock();
    void privateFolderInTemp();
    void unsafeTempFolderIsRefused_data();
    void unsafeTempFolderIsRefused();
    void unusableRuntimeFolderFallsBackToTemp_data();
    void unusableRuntimeFolderFallsBackToTemp();
    void twentyCopiesAtOnce_data();
    void twentyCopiesAtOnce();

private:
    // Starts the probe with XDG_RUNTIME_DIR and TMPDIR as given (unset when empty).
    Probe probe(const QString& name, const QString& mode, const QString& runtimeDir, const QString& tempDir = {});
};

// Waits up to ten seconds each for the start and for the first line, then splits that line at
// single spaces. A "hold" probe is returned still running with its standard input open, so its
// lock lasts until the caller closes the write channel.
Probe InstanceLockTest::probe(const QString& name, const QString& mode, const QString& runtimeDir,
                              const QString& tempDir)
{
    Probe probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both are removed first so the test's own environment cannot leak in; an empty argument then
    // means unset, not inherited.
    environment.remove("XDG_RUNTIME_DIR");
    environment.remove("TMPDIR");
    if (!runtimeDir.isEmpty()) environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    if (!tempDir.isEmpty()) environment.insert("TMPDIR", tempDir);
    probe.process->setProcessEnvironment(environment);
    probe.process->start(QStringLiteral(INSTANCE_LOCK_PROBE), {name, mode});
    if (probe.process->waitForStarted(10000) && probe.process->waitForReadyRead(10000)) {
        const QStringList words = QString::fromUtf8(probe.process->readLine()).trimmed().split(u' ');
        probe.answer = words.value(0);
        probe.childPid = words.value(1).toLongLong();
    }
    // A holding probe ends only when its standard input closes, so waiting for it here would only
    // time out.
    if (mode != u"hold") {
        probe.process->waitForFinished(10000);
        probe.errors = probe.process->readAllStandardError();
    }
    return probe;
}

void InstanceLockTest::secondCopySeesTheFirst()
{
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString name = QStringLiteral("Tavrolin v1.0.1");

    Probe first = probe(name, "hold", runtime.path());
    QCOMPARE(first.answer, "0");
    // The instance name is kept as given in the lock file's name, spaces and dots included.
    QVERIFY(QFile::exists(runtime.filePath("tavrolin-Tavrolin v1.0.1.lock")));
    QCOMPARE(probe(name, "", runtime.path()).answer, "1");
    // A different name takes its own lock, so it sees no earlier copy.
    QCOMPARE(probe("start", "", runtime.path()).answer, "0");

    // Closing standard input ends the probe's read loop; once it has exited its lock is gone and a
    // new copy answers "0".
    first.process->closeWriteChannel();
    QVERIFY(first.process->waitForFinished(10000));
    QCOMPARE(probe(name, "", runtime.path()).answer, "0");
}

void InstanceLockTest::unsafeCharactersInTheName()
{
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The slash and the tab each become an underscore while the dots stay, so "../a/b\tc" gives
    // ".._a_b_c" and the file lands directly in the runtime folder: the listing must hold exactly
    // that one entry.
    QCOMPARE(probe("../a/b\tc", "", runtime.path()).answer, "0");
    QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"tavrolin-.._a_b_c.lock"});
}

void InstanceLockTest::startedProgramsDoNotHoldTheLock()
{
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    Probe first = probe("ultimate", "spawn", runtime.path());
    QCOMPARE(first.answer, "0");
    QVERIFY(first.childPid > 0);

    // The second copy asks while the started sleep still lives; had it inherited the lock's
    // descriptor, the answer would be "1".
    const QString second = probe("ultimate", "", runtime.path()).answer;
    ::kill(static_cast<pid_t>(first.childPid), SIGTERM);
    // The child is killed before the comparison, so a failure does not leave it sleeping.
    QCOMPARE(second, "0");
}

void InstanceLockTest::privateFolderInTemp()
{
    const QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // With no runtime folder the lock goes into a private folder below TMPDIR.
    Probe first = probe("start", "hold", {}, temp.path());
    QCOMPARE(first.answer, "0");

    const QString folder = temp.filePath("tavrolin-" + kUid);
    // Qt sets both the Owner and the User flags for a file the running user owns; the 0x7777 mask
    // keeps every permission group, so any group or other right makes the values differ.
    QCOMPARE(QFileInfo(folder).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                           QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QVERIFY(QFile::exists(folder + "/tavrolin-start.lock"));
    QCOMPARE(probe("start", "", {}, temp.path()).answer, "1");
    first.process->closeWriteChannel();
    QVERIFY(first.process->waitForFinished(10000));
}

void InstanceLockTest::unsafeTempFolderIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    // Group and others may read and enter such a folder.
    QTest::newRow("open to others") << "0755";
    QTest::newRow("symbolic link to a private folder") << "link";
}

// Someone else's or a shared folder could let another user fake or steal the
// lock: the test then answers "no previous instance" and leaves nothing there.
void InstanceLockTest::unsafeTempFolderIsRefused()
{
    QFETCH(QString, kind);
    const QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString folder = temp.filePath("tavrolin-" + kUid);
    if (kind == u"link") {
        QVERIFY(QDir().mkpath(temp.filePath("elsewhere")));
        QVERIFY(::chmod(QFile::encodeName(temp.filePath("elsewhere")).constData(), 0700) == 0);
        // The private folder's name becomes a link to a folder that is itself private.
        QVERIFY(QFile::link(temp.filePath("elsewhere"), folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    }

    Probe first = probe("start", "hold", {}, temp.path());
    // Even the first copy answers "0": the refused folder holds no lock at all.
    QCOMPARE(first.answer, "0");
    const Probe second = probe("start", "", {}, temp.path());
    QCOMPARE(second.answer, "0");
    QVERIFY2(second.errors.contains("running without the previous-instance test"), second.errors.constData());
    first.process->closeWriteChannel();
    QVERIFY(first.process->waitForFinished(10000));
    // For the link row this looks through the link into its target, so nothing may be made in
    // either.
    QVERIFY(QDir(folder).isEmpty());
}

namespace {

// Spoils the runtime folder the way the row says; gives the XDG_RUNTIME_DIR to use.
QString spoiledRuntimeFolder(const QString& kind, const QTemporaryDir& scratch)
{
    // The runtime folder is always made first; each kind then spoils it differently, and a kind
    // matching none, such as "usable", returns it intact.
    const QString runtime = scratch.filePath("runtime");
    QDir().mkpath(runtime);
    const QString lockFile = runtime + "/tavrolin-start.lock";
    if (kind == u"regular file") {
        QFile file(scratch.filePath("runtime-file"));
        // Opening for writing creates an empty file, which is handed over as the runtime "folder".
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }
    // A dangling link at the lock file's place, pointing at a file that does not exist.
    if (kind == u"lock file a link") QFile::link(scratch.filePath("elsewhere.lock"), lockFile);
    if (kind == u"lock file a folder") QDir().mkpath(lockFile);
    // A relative path, resolved against the probe's working folder.
    if (kind == u"relative") return QStringLiteral("runtime");
    return runtime;
}

}  // namespace

void InstanceLockTest::unusableRuntimeFolderFallsBackToTemp_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a regular file") << "regular file";
    QTest::newRow("lock file a symbolic link") << "lock file a link";
    QTest::newRow("lock file a folder") << "lock file a folder";
    QTest::newRow("relative") << "relative";
}

// The runtime folder cannot hold the lock: the private folder in the
// temporary directory does, and the link's target is never made.
void InstanceLockTest::unusableRuntimeFolderFallsBackToTemp()
{
    QFETCH(QString, kind);
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString runtime = spoiledRuntimeFolder(kind, scratch);
    QVERIFY(QDir().mkpath(scratch.filePath("temp")));

    Probe first = probe("start", "hold", runtime, scratch.filePath("temp"));
    QCOMPARE(first.answer, "0");
    // The lock moved to the private folder in the temporary directory.
    QVERIFY(QFile::exists(scratch.filePath("temp/tavrolin-" + kUid + "/tavrolin-start.lock")));
    const Probe second = probe("start", "", runtime, scratch.filePath("temp"));
    QCOMPARE(second.answer, "1");
    // Falling back is silent, unlike a refused temporary folder, which writes a warning.
    QCOMPARE(second.errors, QByteArray());
    first.process->closeWriteChannel();
    QVERIFY(first.process->waitForFinished(10000));
    // The lock code did not follow the dangling link and create its target.
    QVERIFY(!QFile::exists(scratch.filePath("elsewhere.lock")));
}

void InstanceLockTest::twentyCopiesAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("usable runtime folder") << "usable";
    QTest::newRow("runtime folder a regular file") << "regular file";
    QTest::newRow("lock file a symbolic link") << "lock file a link";
}

// Copies started together, the private folder made by whichever comes
// first: exactly one is the first.
void InstanceLockTest::twentyCopiesAtOnce()
{
    QFETCH(QString, kind);
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString runtime = spoiledRuntimeFolder(kind, scratch);
    QVERIFY(QDir().mkpath(scratch.filePath("temp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set unconditionally, unlike probe(), since every row yields a runtime path.
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("TMPDIR", scratch.filePath("temp"));

    std::vector<std::unique_ptr<QProcess>> copies;
    // All twenty start before any answer is read, so they race for the private folder and the
    // lock.
    for (int i = 0; i < 20; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessEnvironment(environment);
        copies.back()->start(QStringLiteral(INSTANCE_LOCK_PROBE), {"start", "hold"});
    }
    QStringList answers;
    for (const auto& copy : copies) {
        // Twenty seconds for the first line, since all copies start at once.
        QVERIFY(copy->waitForStarted(10000) && copy->waitForReadyRead(20000));
        answers.append(QString::fromUtf8(copy->readLine()).trimmed());
    }
    // No copy lets go before every answer has been read, so the first one's lock is held whenever
    // another asks.
    for (const auto& copy : copies) {
        copy->closeWriteChannel();
        QVERIFY(copy->waitForFinished(10000));
    }
    QCOMPARE(answers.count("0"), 1);
    QCOMPARE(answers.count("1"), 19);
}

// No display is needed; only a core application runs.
QTEST_GUILESS_MAIN(InstanceLockTest)
#include "instance_lock_test.moc"

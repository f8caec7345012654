// The program search: the program's own folder, then PATH; letter case and
// ".exe" do not matter; Windows paths go through the prefix.
#include "platform/program_search.h"
#include "platform/program_start.h"
#include "tests/support/wine_prefix.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a result into text for QCOMPARE: the found path decoded, or "-" when nothing was found,
// matching the table's marker.
QString shown(const std::optional<QByteArray>& path)
{
    return path ? QFile::decodeName(*path) : QStringLiteral("-");
}

// The search takes folders as bytes in the local file name encoding.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

}  // namespace

class ProgramSearchTest : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void windowsPath();
    void runningProgramsOwnFolderAndPath();
    void relativePathFoldersAreSkipped();
    void folderNamesThatAreNotText();
};

void ProgramSearchTest::search_data()
{
    QTest::addColumn<QStringList>("files");  // below a scratch folder: own/, p1/, p2/; "x/" is a folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // below the scratch folder, "-" for nothing found

    // The files are made without any execute right, and the rows still find them.
    QTest::newRow("own folder before PATH") << QStringList{"p1/start", "own/start"} << "start"
                                            << "own/start";
    QTest::newRow("PATH in its order") << QStringList{"p2/start", "p1/start"} << "start"
                                       << "p1/start";
    QTest::newRow("exe suffix finds the bare file") << QStringList{"own/ultimate"} << "ultimate.exe"
                                                    << "own/ultimate";
    QTest::newRow("letter case") << QStringList{"p2/start"} << "Start.exe"
                                 << "p2/start";
    QTest::newRow("a real exe file") << QStringList{"own/setup.exe"} << "SETUP.EXE"
                                     << "own/setup.exe";
    // Both spellings match regardless of case; the one whose case equals the name without ".exe"
    // wins, so "start.exe" finds own/start rather than own/START.
    QTest::newRow("exact names first") << QStringList{"own/START", "own/start"} << "start.exe"
                                       << "own/start";
    // A file literally named "x.exe" wins over the bare "x".
    QTest::newRow("exact name before the bare file") << QStringList{"own/x", "own/x.exe"} << "x.exe"
                                                     << "own/x.exe";
    // The folder own/start is skipped even though the own folder comes first, so the search goes
    // on to p1/Start.
    QTest::newRow("folders are no programs") << QStringList{"own/start/", "p1/Start"} << "start.exe"
                                             << "p1/Start";
    QTest::newRow("not found") << QStringList{"own/start", "p1/ultimate"} << "iexplore.exe"
                               << "-";
    // Only ".exe" is dropped: "start.com" does not find "start".
    QTest::newRow("other suffix") << QStringList{"own/start"} << "start.com"
                                  << "-";
}

void ProgramSearchTest::search()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    for (const QString& file : files) {
        const QString path = scratch.filePath(file);
        // A trailing slash means the entry is a folder to make; otherwise its parent is made and
        // then an empty file.
        QVERIFY(QDir().mkpath(file.endsWith(u'/') ? path : QFileInfo(path).path()));
        if (!file.endsWith(u'/')) QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    }

    // The empty entry between p1 and p2 names no usable folder and is passed over, so p2 is still
    // reached.
    const QList<QByteArray> pathFolders{native(scratch.filePath("p1")), {}, native(scratch.filePath("p2"))};
    const std::optional<QByteArray> found = platform::findProgramIn(name, native(scratch.filePath("own")), pathFolders);
    // Expected paths are relative to the scratch folder, except the "-" marker.
    QCOMPARE(shown(found), expected == u"-" ? expected : scratch.filePath(expected));
}

void ProgramSearchTest::windowsPath()
{
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    prefix.make(QStringLiteral("Program Files/Internet Explorer/iexplore.exe"), "MZ");
    const QByteArray own = native(prefix.root());
    const QString browser = QStringLiteral(R"(c:\program files\internet explorer\iexplore.exe)");

    // The name is given all in lowercase while the file was made in mixed case, so resolving
    // through the prefix ignores letter case.
    QCOMPARE(shown(platform::findProgramIn(browser, own, {})),
             prefix.onC(QStringLiteral("Program Files/Internet Explorer/iexplore.exe")));
    // A path that names a folder is not a program.
    QCOMPARE(shown(platform::findProgramIn(QStringLiteral(R"(C:\Program Files\Internet Explorer)"), own, {})),
             QStringLiteral("-"));
    QCOMPARE(shown(platform::findProgramIn(QStringLiteral(R"(C:\Program Files\Opera\opera.exe)"), own, {})),
             QStringLiteral("-"));
    // A path with a slash is taken as it stands, without search.
    const QString unixPath = prefix.root() + QStringLiteral("/drive_c/Program Files/Internet Explorer/iexplore.exe");
    QCOMPARE(shown(platform::findProgramIn(unixPath, {}, {})), unixPath);
    // A path containing a slash is used as it stands, so the uppercase spelling names no existing
    // file.
    QCOMPARE(shown(platform::findProgramIn(unixPath.toUpper(), {}, {})), QStringLiteral("-"));
}

// findProgram looks in the test program's folder and in the real PATH.
void ProgramSearchTest::runningProgramsOwnFolderAndPath()
{
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // The test program's own name, uppercased with ".exe" added, is still found in its own folder.
    QCOMPARE(shown(platform::findProgram(self.fileName().toUpper() + QStringLiteral(".exe"))),
             self.absolutePath() + u'/' + self.fileName());

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile(folder.filePath("Tool")).open(QIODevice::WriteOnly));
    // PATH is restored before the comparison, since a failing QCOMPARE returns at once and would
    // leave it changed.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "/nonexistent:" + QFile::encodeName(folder.path()));
    const QString found = shown(platform::findProgram(QStringLiteral("tool.exe")));
    qputenv("PATH", savedPath);
    QCOMPARE(found, folder.filePath("Tool"));
}

// An empty or relative PATH entry names the current folder, which may be
// anyone's: a program there is not found through it, in any spelling.
void ProgramSearchTest::relativePathFoldersAreSkipped()
{
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir().mkpath(scratch.filePath("bin")));
    QVERIFY(QFile(scratch.filePath("start")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(scratch.filePath("bin/start")).open(QIODevice::WriteOnly));
    const QString savedFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.path()));
    const QByteArray savedPath = qgetenv("PATH");
    // ".", the empty entry, "bin" and "./bin" are all relative, so the only absolute entry is a
    // folder that does not exist.
    qputenv("PATH", ".::bin:./bin:/nonexistent");
    const QString viaPath = shown(platform::findProgram(QStringLiteral("start.exe")));
    qputenv("PATH", savedPath);
    const QString relativeOwn = shown(
        platform::findProgramIn(QStringLiteral("start"), "bin", {".", "", "bin", "../" + native(scratch.path())}));
    // Restored before the comparisons for the same reason as PATH.
    QDir::setCurrent(savedFolder);
    QCOMPARE(viaPath, QStringLiteral("-"));
    QCOMPARE(relativeOwn, QStringLiteral("-"));
}

// Folders whose names hold bytes that are not UTF-8 are searched as they
// are, and the path found is the same bytes.
void ProgramSearchTest::folderNamesThatAreNotText()
{
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The folder name ends in a lone byte that is not valid UTF-8.
    const QByteArray folder = native(scratch.path()) + "/own_\xe9";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const int fd = ::open((folder + "/Start").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0700);
    QVERIFY(fd >= 0);
    ::close(fd);
    // Found through the own folder and then through a PATH entry, the result is the very same
    // bytes.
    QCOMPARE(platform::findProgramIn(QStringLiteral("start.exe"), folder, {}), std::optional(folder + "/Start"));
    QCOMPARE(platform::findProgramIn(QStringLiteral("start.exe"), "/nonexistent", {folder}),
             std::optional(folder + "/Start"));
    // QTemporaryDir cannot remove names that are not text.
    ::unlink((folder + "/Start").constData());
    ::rmdir(folder.constData());
}

QTEST_GUILESS_MAIN(ProgramSearchTest)
#include "program_search_test.moc"

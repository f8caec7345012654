// The program search: the program's own folder, then PATH; letter case and
// ".exe" do not matter; Windows paths go through the prefix.
#include "platform/program_search.h"
#include "platform/program_start.h"
#include "tests/support/wine_prefix.h"

#include <QtTest>

namespace {

QString shown(const std::optional<QString>& path)
{
    return path.value_or(QStringLiteral("-"));
}

}  // namespace

class ProgramSearchTest : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void windowsPath();
    void runningProgramsOwnFolderAndPath();
};

void ProgramSearchTest::search_data()
{
    QTest::addColumn<QStringList>("files");  // below a scratch folder: own/, p1/, p2/; "x/" is a folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // below the scratch folder, "-" for nothing found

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
    QTest::newRow("exact names first") << QStringList{"own/START", "own/start"} << "start.exe"
                                       << "own/start";
    QTest::newRow("exact name before the bare file") << QStringList{"own/x", "own/x.exe"} << "x.exe"
                                                     << "own/x.exe";
    QTest::newRow("folders are no programs") << QStringList{"own/start/", "p1/Start"} << "start.exe"
                                             << "p1/Start";
    QTest::newRow("not found") << QStringList{"own/start", "p1/ultimate"} << "iexplore.exe"
                               << "-";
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
        QVERIFY(QDir().mkpath(file.endsWith(u'/') ? path : QFileInfo(path).path()));
        if (!file.endsWith(u'/')) QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    }

    const QStringList pathFolders{scratch.filePath("p1"), QString(), scratch.filePath("p2")};
    const std::optional<QString> found = platform::findProgramIn(name, scratch.filePath("own"), pathFolders);
    QCOMPARE(shown(found), expected == u"-" ? expected : scratch.filePath(expected));
}

void ProgramSearchTest::windowsPath()
{
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    prefix.make(QStringLiteral("Program Files/Internet Explorer/iexplore.exe"), "MZ");
    const QString own = prefix.root();
    const QString browser = QStringLiteral(R"(c:\program files\internet explorer\iexplore.exe)");

    QCOMPARE(shown(platform::findProgramIn(browser, own, {})),
             prefix.onC(QStringLiteral("Program Files/Internet Explorer/iexplore.exe")));
    QCOMPARE(shown(platform::findProgramIn(QStringLiteral(R"(C:\Program Files\Internet Explorer)"), own, {})),
             QStringLiteral("-"));
    QCOMPARE(shown(platform::findProgramIn(QStringLiteral(R"(C:\Program Files\Opera\opera.exe)"), own, {})),
             QStringLiteral("-"));
    // A path with a slash is taken as it stands, without search.
    const QString unixPath = prefix.root() + QStringLiteral("/drive_c/Program Files/Internet Explorer/iexplore.exe");
    QCOMPARE(shown(platform::findProgramIn(unixPath, QString(), {})), unixPath);
    QCOMPARE(shown(platform::findProgramIn(unixPath.toUpper(), QString(), {})), QStringLiteral("-"));
}

// findProgram looks in the test program's folder and in the real PATH.
void ProgramSearchTest::runningProgramsOwnFolderAndPath()
{
    const QFileInfo self(QCoreApplication::applicationFilePath());
    QCOMPARE(shown(platform::findProgram(self.fileName().toUpper() + QStringLiteral(".exe"))),
             self.absolutePath() + u'/' + self.fileName());

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile(folder.filePath("Tool")).open(QIODevice::WriteOnly));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "/nonexistent:" + QFile::encodeName(folder.path()));
    const QString found = shown(platform::findProgram(QStringLiteral("tool.exe")));
    qputenv("PATH", savedPath);
    QCOMPARE(found, folder.filePath("Tool"));
}

QTEST_GUILESS_MAIN(ProgramSearchTest)
#include "program_search_test.moc"

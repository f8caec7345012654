// Windows paths resolved in a Wine prefix: drive mapping, letter case, and
// the names that are no path.
#include "platform/windows_path.h"
#include "platform/errors.h"
#include "tests/support/wine_prefix.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

// A resolved path, or "-" for none: comparable, and readable in a failure.
QString shown(const std::optional<QByteArray>& path)
{
    // Resolved paths begin with the prefix's absolute folder, so none can equal "-"; decodeName
    // turns the bytes back into text through the local file-name encoding.
    return path ? QFile::decodeName(*path) : QStringLiteral("-");
}

}  // namespace

// Each test makes its own WinePrefix, which points WINEPREFIX at a fresh folder and restores the
// earlier value when it goes out of scope, so no row sees another row's files or setting.
class WindowsPathTest : public QObject {
    Q_OBJECT

private slots:
    void resolves_data();
    void resolves();
    void secondDriveMappedToFolder();
    void rejects_data();
    void rejects();
    void prefixDefaultsToHomeWine();
    void driveCWithoutPrefix_data();
    void driveCWithoutPrefix();
    void prefixNamedWithBytesThatAreNotText();
};

void WindowsPathTest::resolves_data()
{
    // A name ending in "/" is made as a folder and any other name as an empty file, through
    // WinePrefix::make.
    QTest::addColumn<QStringList>("entries");  // below drive_c; "x/" is a folder
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected");  // below C:, "-" for no such entry

    // Most rows share this one file, so each row differs from the others only in the Windows path
    // it resolves.
    const QStringList marker{QStringLiteral("Program Files/Tavrolin Yarvo/Version/1.0.1.exe")};
    QTest::newRow("exact") << marker << R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe)"
                           << "Program Files/Tavrolin Yarvo/Version/1.0.1.exe";
    QTest::newRow("other letter case") << marker << R"(c:\PROGRAM FILES\tavrolin yarvo\VERSION\1.0.1.EXE)"
                                       << "Program Files/Tavrolin Yarvo/Version/1.0.1.exe";
    QTest::newRow("slashes and doubled separators")
        << marker << R"(C:/Program Files\\Tavrolin Yarvo//Version\1.0.1.exe)"
        << "Program Files/Tavrolin Yarvo/Version/1.0.1.exe";
    // Dot-dot above the drive root stays at the root, and "Nowhere\.." cancels out even though
    // Nowhere does not exist, so the dots are applied to the text before any lookup: the path
    // becomes Program Files\Tavrolin Yarvo.
    QTest::newRow("dot and dot-dot") << marker << R"(C:\..\Program Files\Nowhere\..\.\Tavrolin Yarvo)"
                                     << "Program Files/Tavrolin Yarvo";
    QTest::newRow("trailing separator") << marker << R"(C:\Program Files\)"
                                        << "Program Files";
    // The drive root resolves to the mapping itself; onC("") gives dosdevices/c: with no trailing
    // slash.
    QTest::newRow("drive root") << marker << R"(c:\)"
                                << "";

    // Two files and one folder whose names differ only in letter case.
    const QStringList variants{QStringLiteral("Data/foo"), QStringLiteral("Data/Foo"), QStringLiteral("Data/FOO/")};
    QTest::newRow("exact name among case variants") << variants << R"(C:\Data\Foo)"
                                                    << "Data/Foo";
    // With no exact match, the name that sorts first by bytes wins: "FOO" comes before "Foo" and
    // "foo" because upper-case letters have lower codes.
    QTest::newRow("first sorted case variant") << variants << R"(C:\DATA\fOO)"
                                               << "Data/FOO";

    // Paths that lead nowhere give no result rather than an error.
    QTest::newRow("missing file") << marker << R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.2.exe)"
                                  << "-";
    QTest::newRow("missing folder on the way") << marker << R"(C:\Program Files\UltimateBet\UltimateBet.exe)"
                                               << "-";
    // A file in the middle of the path cannot be entered, and it gives no result rather than an
    // error.
    QTest::newRow("file in the middle") << marker << R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe\x)"
                                        << "-";
}

// An expected "-" is compared as it is; any other expected path is placed under the C: mapping, so
// the result has to run through dosdevices/c: and not straight into drive_c.
void WindowsPathTest::resolves()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    for (const QString& entry : entries) prefix.make(entry);

    QCOMPARE(shown(platform::resolveWindowsPath(windowsPath)), expected == u"-" ? expected : prefix.onC(expected));
}

// Here drive D:'s mapping is a real folder, not a link, and the match is still case-insensitive:
// GAMES finds Games.
void WindowsPathTest::secondDriveMappedToFolder()
{
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir().mkpath(prefix.dosDrive(u'd') + QStringLiteral("/Games")));

    QCOMPARE(shown(platform::resolveWindowsPath(QStringLiteral(R"(D:\GAMES)"))), prefix.dosDrive(u'd') + "/Games");
    // A missing name below a mapped drive gives no result, like one on C:.
    QCOMPARE(shown(platform::resolveWindowsPath(QStringLiteral(R"(d:\games\none)"))), QStringLiteral("-"));
}

void WindowsPathTest::rejects_data()
{
    // BadFileName is expected for text that is not a drive path at all; DeviceUnavailable is
    // expected for a well-formed path whose drive cannot be used.
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<int>("error");

    const int bad = platform::err::BadFileName;
    QTest::newRow("empty") << "" << bad;
    QTest::newRow("bare name") << "start.exe" << bad;
    QTest::newRow("no drive") << R"(\Program Files\x.exe)" << bad;
    QTest::newRow("network path") << R"(\\server\share\x.exe)" << bad;
    QTest::newRow("digit drive") << R"(1:\x.exe)" << bad;
    // Building the QByteArray from a C string stops at its terminating NUL, so the loop covers the
    // nine listed characters; the row names print each one in hex, which keeps the tab and control
    // characters readable.
    for (const char c : QByteArray("*?\"<>|:\t\x01"))
        QTest::addRow("character %02x", c) << QStringLiteral("C:\\Program Files\\a%1b").arg(QChar(c)) << bad;
    // BadFileName wins over DeviceUnavailable here, so the name is checked before the drive is
    // looked up.
    QTest::newRow("wildcard on an unmapped drive") << R"(Q:\*.exe)" << bad;

    const int unavailable = platform::err::DeviceUnavailable;
    QTest::newRow("unmapped drive") << R"(Q:\x.exe)" << unavailable;
    QTest::newRow("unmapped drive, lower case") << "q:" << unavailable;
    QTest::newRow("dangling mapping") << R"(E:\x.exe)" << unavailable;
    QTest::newRow("mapping to a file") << R"(F:\x.exe)" << unavailable;
}

void WindowsPathTest::rejects()
{
    QFETCH(QString, windowsPath);
    QFETCH(int, error);
    const test_support::WinePrefix prefix;
    QVERIFY(prefix.isValid());
    // E: maps to a link whose target does not exist, and F: is a plain file: neither can serve as
    // a drive.
    QVERIFY(QFile::link(prefix.root() + "/nowhere", prefix.dosDrive(u'e')));
    QVERIFY(QFile(prefix.dosDrive(u'f')).open(QIODevice::WriteOnly));

    // Any result, even "no such entry", fails the row, because only the thrown error is expected.
    try {
        const QString path = shown(platform::resolveWindowsPath(windowsPath));
        QFAIL(qPrintable(QStringLiteral("no error; resolved to ") + path));
    } catch (const platform::RuntimeError& e) {
        QCOMPARE(e.number(), error);
    }
}

// A trailing slash is dropped from WINEPREFIX; once it is unset, the prefix becomes HOME plus
// "/.wine".
void WindowsPathTest::prefixDefaultsToHomeWine()
{
    const QByteArray savedHome = qgetenv("HOME");
    const test_support::WinePrefix prefix;  // puts WINEPREFIX back when done
    qputenv("WINEPREFIX", "/srv/games/prefix/");
    QCOMPARE(platform::winePrefix(), QByteArray("/srv/games/prefix"));
    qunsetenv("WINEPREFIX");
    qputenv("HOME", "/home/somebody");
    const QByteArray prefixFromHome = platform::winePrefix();
    // HOME is restored before the comparison, because a failing QCOMPARE returns at once and would
    // leave HOME changed for later tests.
    qputenv("HOME", savedHome);
    QCOMPARE(prefixFromHome, QByteArray("/home/somebody/.wine"));
}

void WindowsPathTest::driveCWithoutPrefix_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no prefix folder") << "missing";
    QTest::newRow("empty prefix folder") << "empty";
    QTest::newRow("prefix without dosdevices/c:") << "no drive c";
    QTest::newRow("c: a dangling link") << "dangling";
}

// Without a prefix, drive C: is there and empty: its paths are absent, not
// an error. Other drives still need their mapping.
void WindowsPathTest::driveCWithoutPrefix()
{
    QFETCH(QString, kind);
    // This object only restores WINEPREFIX; its own prefix goes unused, because the setenv below
    // points WINEPREFIX elsewhere.
    const test_support::WinePrefix saved;  // puts WINEPREFIX back when done
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString prefix = scratch.filePath("prefix");
    // The cases build up step by step: the missing kind makes nothing, the empty kind makes only
    // the folder, the no-drive-c kind adds dosdevices, and the dangling kind adds a c: link to a
    // drive_c that is never made.
    if (kind != u"missing") QVERIFY(QDir().mkpath(prefix));
    if (kind == u"no drive c") QVERIFY(QDir().mkpath(prefix + "/dosdevices"));
    if (kind == u"dangling") {
        QVERIFY(QDir().mkpath(prefix + "/dosdevices"));
        QVERIFY(QFile::link(prefix + "/drive_c", prefix + "/dosdevices/c:"));
    }
    qputenv("WINEPREFIX", QFile::encodeName(prefix));

    // "c:" with no separator is covered too, and it also gives no result.
    for (const char* path : {R"(C:\Program Files\UltimateBet\UltimateBet.exe)", "c:", R"(c:\)"})
        QCOMPARE(shown(platform::resolveWindowsPath(QString::fromLatin1(path))), QStringLiteral("-"));
    try {
        platform::resolveWindowsPath(QStringLiteral(R"(D:\x.exe)"));
        QFAIL("no error for an unmapped drive D:");
    } catch (const platform::RuntimeError& e) {
        QCOMPARE(e.number(), platform::err::DeviceUnavailable);
    }
}

// The prefix is the environment's bytes: a folder name that is not UTF-8
// still leads to the files in it.
void WindowsPathTest::prefixNamedWithBytesThatAreNotText()
{
    const test_support::WinePrefix saved;  // puts WINEPREFIX back when done
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // A lone 0xE9 byte is not valid UTF-8, so this folder name cannot be held as text without
    // loss.
    const QByteArray prefix = QFile::encodeName(scratch.path()) + "/pfx_\xe9";
    for (const QByteArray& folder :
         {prefix, prefix + "/dosdevices", prefix + "/drive_c", prefix + "/drive_c/Caf\xe9", prefix + "/drive_c/Games"})
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    QVERIFY(::symlink("../drive_c", (prefix + "/dosdevices/c:").constData()) == 0);
    qputenv("WINEPREFIX", prefix);

    // The result is compared as raw bytes, not through shown(), so the non-UTF-8 part of the
    // prefix is checked exactly.
    QCOMPARE(platform::resolveWindowsPath(QStringLiteral(R"(C:\GAMES)")),
             std::optional(prefix + "/dosdevices/c:/Games"));
    // A name that is not UTF-8 is matched by nothing a Windows path can spell.
    QCOMPARE(shown(platform::resolveWindowsPath(QStringLiteral(u"C:\\Caf\u00e9"))), QStringLiteral("-"));
    // Even the replacement character, which a failed decode would produce, does not match the
    // byte.
    QCOMPARE(shown(platform::resolveWindowsPath(QStringLiteral(u"C:\\Caf\ufffd"))), QStringLiteral("-"));
    // QTemporaryDir cannot remove names that are not text.
    ::unlink((prefix + "/dosdevices/c:").constData());
    // Removal runs deepest first and finishes with the prefix itself, the empty suffix, because
    // rmdir only removes empty folders.
    for (const char* folder : {"/drive_c/Games", "/drive_c/Caf\xe9", "/drive_c", "/dosdevices", ""})
        ::rmdir((prefix + folder).constData());
}

// No windows are involved, so a core application is enough.
QTEST_GUILESS_MAIN(WindowsPathTest)
#include "windows_path_test.moc"

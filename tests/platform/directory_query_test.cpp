// The directory query under the normal attribute set: which entries count as
// ordinary files, with DOS attributes kept in user.DOSATTRIB.
#include "platform/directory_query.h"
#include "platform/errors.h"
#include "tests/support/wine_prefix.h"

#include <QtTest>

#include <sys/xattr.h>

#include <cerrno>

namespace {

// Writes value as the entry's user.DOSATTRIB, creating or replacing it. On false, errno is left
// for the caller's strerror.
bool setDosAttribute(const QString& path, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value.constData(),
                      static_cast<size_t>(value.size()), 0) == 0;
}

// True when files in folder can carry user extended attributes.
bool userAttributesWork(const QString& folder)
{
    // The probe is made inside the folder itself because attribute support belongs to that
    // folder's file system. The probe is removed when it goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/xattr-probe-XXXXXX"));
    return probe.open() && setDosAttribute(probe.fileName(), "0x0");
}

}  // namespace

class DirectoryQueryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void query_data();
    void query();
    void symbolicLink_data();
    void symbolicLink();
    void pathErrorsReachTheCaller();

private:
    // Empty when neither candidate folder keeps attributes. Only the rows that write an attribute
    // are skipped then.
    QString base_;  // where prefixes go: a file system with user attributes, if any
};

void DirectoryQueryTest::initTestCase()
{
    // The temporary folder is tried first, then the test program's own folder, and the first that
    // works is kept.
    for (const QString& folder : {QDir::tempPath(), QCoreApplication::applicationDirPath()}) {
        if (userAttributesWork(folder)) {
            base_ = folder;
            break;
        }
    }
    if (base_.isEmpty())
        qWarning("neither %s nor %s keeps user extended attributes: the attribute cases are skipped",
                 qPrintable(QDir::tempPath()), qPrintable(QCoreApplication::applicationDirPath()));
}

// Rows show the rules. An entry counts only if it is a file, not a folder and not missing. A
// dot-name is hidden unless it carries an attribute, even a malformed one. An attribute reads as
// "0x" and hexadecimal digits up to a NUL, and it hides the file when the hidden bit 0x2 or system
// bit 0x4 is set. For example, 0x2A includes 0x2, so the answer is empty. Values that do not
// parse, such as "6", "0x", "0x2g" or binary bytes, hide nothing.
void DirectoryQueryTest::query_data()
{
    QTest::addColumn<QString>("entry");         // below drive_c; "x/" is a folder
    QTest::addColumn<QByteArray>("attribute");  // user.DOSATTRIB, none when null
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    const QString app = QStringLiteral(R"(C:\Program Files\UltimateBet\)");
    const auto row = [&](const char* name, const QString& entry, const QByteArray& attribute, const QString& query,
                         const QString& expected) {
        // Every row built here lives under Program Files/UltimateBet, is writable, and queries app
        // plus the given name.
        QTest::newRow(name) << "Program Files/UltimateBet/" + entry << attribute << false << app + query << expected;
    };
    row("ordinary file", "UltimateBet.exe", none, "UltimateBet.exe", "UltimateBet.exe");
    // The query matches regardless of letter case, and the answer is the name as spelled on disk.
    row("name as on disk", "UltimateBet.exe", none, "ULTIMATEBET.EXE", "UltimateBet.exe");
    row("folder", "UltimateBet.exe/", none, "UltimateBet.exe", "");
    row("missing file", "Other.exe", none, "UltimateBet.exe", "");
    row("dot-name", ".UltimateBet.exe", none, ".UltimateBet.exe", "");
    row("archive bit", "a.exe", "0x20", "a.exe", "a.exe");
    row("hidden bit", "a.exe", "0x2", "a.exe", "");
    row("hidden among others", "a.exe", "0x2A", "a.exe", "");
    row("system bit", "a.exe", "0x4", "a.exe", "");
    row("hidden and system", "a.exe", "0x26", "a.exe", "");
    row("with a NUL and more", "a.exe", QByteArray("0x2\0\x03\x00\x04", 7), "a.exe", "");
    row("plain with a NUL", "a.exe", QByteArray("0x20\0", 5), "a.exe", "a.exe");
    row("attribute overrides a dot-name", ".a.exe", "0x20", ".a.exe", ".a.exe");
    row("decimal digits", "a.exe", "6", "a.exe", "a.exe");
    row("no digits", "a.exe", "0x", "a.exe", "a.exe");
    row("not hexadecimal", "a.exe", "0x2g", "a.exe", "a.exe");
    row("binary blob", "a.exe", QByteArray("\x02\x00\x00\x00", 4), "a.exe", "a.exe");
    row("malformed on a dot-name", ".a.exe", "hidden", ".a.exe", ".a.exe");

    // The read-only row shows that permissions do not matter. The next row shows that a missing
    // folder on the path gives an empty answer, not an error.
    QTest::newRow("read-only file") << "Version/1.0.1.exe" << none << true << R"(C:\Version\1.0.1.exe)"
                                    << "1.0.1.exe";
    QTest::newRow("missing folder on the way") << "Version/1.0.1.exe" << none << false << R"(C:\Versions\1.0.1.exe)"
                                               << "";
}

void DirectoryQueryTest::query()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, attribute);
    QFETCH(bool, readOnly);
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);
    if (!attribute.isNull() && base_.isEmpty()) QSKIP("no file system here keeps user extended attributes");

    // A fresh prefix for each row. make creates the entry below drive_c and returns its host path.
    const test_support::WinePrefix prefix(base_);
    QVERIFY(prefix.isValid());
    const QString file = prefix.make(entry);
    if (!attribute.isNull()) QVERIFY2(setDosAttribute(file, attribute), strerror(errno));
    // Permissions are dropped only after the file is made, leaving read bits alone.
    if (readOnly) QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    QCOMPARE(platform::directoryQuery(windowsPath), expected);
}

// A symbolic link counts as what it points to, attribute included; its own name is the answer.
void DirectoryQueryTest::symbolicLink_data()
{
    QTest::addColumn<QString>("target");  // below drive_c, "x/" a folder, empty for none
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("expected");

    QTest::newRow("to a file") << "lib/client.bin" << QByteArray() << "client";
    QTest::newRow("to a hidden file") << "lib/client.bin" << QByteArray("0x2") << "";
    QTest::newRow("to a folder") << "lib/client.bin/" << QByteArray() << "";
    QTest::newRow("dangling") << "" << QByteArray() << "";
}

// The link bin/client points relatively to ../lib/client.bin, and the query spells the folder as
// BIN. setxattr follows the link, so the attribute lands on the target.
void DirectoryQueryTest::symbolicLink()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, attribute);
    QFETCH(QString, expected);
    if (!attribute.isNull() && base_.isEmpty()) QSKIP("no file system here keeps user extended attributes");

    const test_support::WinePrefix prefix(base_);
    QVERIFY(prefix.isValid());
    // An empty target leaves the link dangling. No row pairs that with an attribute, which could
    // not be set through a dangling link.
    if (!target.isEmpty()) prefix.make(target);
    const QString link = prefix.make(QStringLiteral("bin/"));
    QVERIFY(QFile::link(QStringLiteral("../lib/client.bin"), link + QStringLiteral("client")));
    if (!attribute.isNull()) QVERIFY2(setDosAttribute(link + QStringLiteral("client"), attribute), strerror(errno));

    QCOMPARE(platform::directoryQuery(QStringLiteral(R"(C:\BIN\client)")), expected);
}

// This runs even with an empty base_, since it writes no attribute. A wildcard in the name must
// raise BadFileName, and drive M: must raise DeviceUnavailable. QFAIL catches a call that returns
// instead of throwing.
void DirectoryQueryTest::pathErrorsReachTheCaller()
{
    const test_support::WinePrefix prefix(base_);
    QVERIFY(prefix.isValid());
    for (const auto& [path, error] : {std::pair{R"(C:\UltimateBet\*.exe)", platform::err::BadFileName},
                                      std::pair{R"(M:\UltimateBet.exe)", platform::err::DeviceUnavailable}}) {
        try {
            platform::directoryQuery(QString::fromLatin1(path));
            QFAIL(path);
        } catch (const platform::RuntimeError& e) {
            QCOMPARE(e.number(), error);
        }
    }
}

QTEST_GUILESS_MAIN(DirectoryQueryTest)
#include "directory_query_test.moc"

// Folder lookups: matching by letter case over the file system's bytes, and
// kept listings that never hide a change.
#include "platform/folder_entries.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Converts to the bytes the file system uses, as QFile::encodeName does.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Creates an empty file, or leaves an existing one as it is. Returns true only if both open and
// close succeed.
bool makeFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// The name is given as UTF-8 bytes and decoded to text.
QList<QByteArray> matches(const QByteArray& folder, const char* name)
{
    return platform::matchingEntries(folder, QString::fromUtf8(name));
}

}  // namespace

class FolderEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void matching();
    void changesAreSeenOnTheNextLookup();
};

void FolderEntriesTest::matching()
{
    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray folder = native(scratch.path());
    // Files are made from raw bytes, so "caf\xe9" is a name that is not valid UTF-8, beside the
    // UTF-8 "café".
    for (const char* name : {"start", "START", "Start", "caf\xc3\xa9", "caf\xe9", "other"})
        QVERIFY(makeFile(folder + '/' + name));

    // These two lines expect the exact spelling first and the other case variants in byte order.
    QCOMPARE(matches(folder, "Start"), (QList<QByteArray>{"Start", "START", "start"}));
    QCOMPARE(matches(folder, "sTART"), (QList<QByteArray>{"START", "Start", "start"}));
    // A name that is not UTF-8 matches no text, not even the replacement character.
    QCOMPARE(matches(folder, "CAF\xc3\x89"), QList<QByteArray>{"caf\xc3\xa9"});
    QCOMPARE(platform::matchingEntries(folder, QStringLiteral(u"caf\ufffd")), QList<QByteArray>());
    // "." finds nothing, and neither does a folder that does not exist; a missing folder gives an
    // empty list rather than an error.
    QCOMPARE(matches(folder, "."), QList<QByteArray>());
    QCOMPARE(matches(folder + "/nowhere", "start"), QList<QByteArray>());
    ::unlink((folder + "/caf\xe9").constData());  // QTemporaryDir cannot remove it
}

// Each change is made to a folder whose listing is kept and old enough to
// be reused; the next lookup must see it.
void FolderEntriesTest::changesAreSeenOnTheNextLookup()
{
    // before lists the files made ahead of time, make applies the change to the case folder, and
    // after is what the second lookup must return.
    struct Change {
        const char* what;
        const char* lookedUp;  // below the case's folder: "<folder>|<name>"
        QList<QByteArray> before;
        std::function<bool(const QByteArray&)> make;
        QList<QByteArray> after;
    };
    // Sets only the folder's modification time; UTIME_OMIT leaves the access time alone.
    const auto moveBack = [](const QByteArray& folder, const timespec& modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, modified};
        return ::utimensat(AT_FDCWD, folder.constData(), times, 0) == 0;
    };
    const QList<Change> changes{
        {"a file added", "|x", {}, [](const QByteArray& f) { return makeFile(f + "/X"); }, {"X"}},
        {"a file removed", "|x", {"x"}, [](const QByteArray& f) { return ::unlink((f + "/x").constData()) == 0; }, {}},
        {"renamed to another letter case",
         "|x",
         {"x"},
         [](const QByteArray& f) { return ::rename((f + "/x").constData(), (f + "/X").constData()) == 0; },
         {"X"}},
        {"renamed inside a subfolder",
         "sub|x",
         {"x"},
         [](const QByteArray& f) { return ::rename((f + "/sub/x").constData(), (f + "/sub/y").constData()) == 0; },
         {}},
        {"folder replaced by another",
         "sub|x",
         {"x"},
         [](const QByteArray& f) {
             // The subfolder is swapped for a new one of the same name holding X, so the kept
             // listing of the old sub must not be reused.
             return ::rename((f + "/sub").constData(), (f + "/old").constData()) == 0 &&
                    ::mkdir((f + "/sub").constData(), 0700) == 0 && makeFile(f + "/sub/X");
         },
         {"X"}},
        {"modification time put back",
         "|x",
         {},
         [&](const QByteArray& f) {
             // The folder's time is saved before x is added and put back afterwards. The lookup
             // must therefore notice the change without relying on the modification time.
             struct stat status {};
             return ::stat(f.constData(), &status) == 0 && makeFile(f + "/x") && moveBack(f, status.st_mtim);
         },
         {"x"}},
    };

    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const auto caseFolder = [&](int i) { return native(scratch.filePath(QString::number(i))); };
    // One numbered folder per case, each with a sub folder. The before files go into the folder
    // that the case looks up.
    for (int i = 0; i < changes.size(); ++i) {
        const QByteArray folder = caseFolder(i);
        QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::mkdir((folder + "/sub").constData(), 0700) == 0);
        const QList<QByteArray> lookedUp = QByteArray(changes[i].lookedUp).split('|');
        for (const QByteArray& name : changes[i].before) QVERIFY(makeFile(folder + '/' + lookedUp[0] + '/' + name));
    }
    // Listings are kept only for folders left alone for a while.
    QTest::qWait(3500);
    for (int i = 0; i < changes.size(); ++i) {
        const QList<QByteArray> lookedUp = QByteArray(changes[i].lookedUp).split('|');
        const QByteArray folder = lookedUp[0].isEmpty() ? caseFolder(i) : caseFolder(i) + '/' + lookedUp[0];
        // Looking up sub keeps the case folder's own listing too. For the subfolder cases, this
        // puts a kept listing above the folder being changed.
        QCOMPARE(matches(caseFolder(i), "sub"), QList<QByteArray>{"sub"});
        // This first lookup fills the kept listing, which the lookup after the change must not
        // return unchanged.
        QCOMPARE(platform::matchingEntries(folder, QString::fromUtf8(lookedUp[1])), changes[i].before);
        QVERIFY2(changes[i].make(caseFolder(i)), changes[i].what);
        QCOMPARE(platform::matchingEntries(folder, QString::fromUtf8(lookedUp[1])), changes[i].after);
    }
}

QTEST_GUILESS_MAIN(FolderEntriesTest)
#include "folder_entries_test.moc"

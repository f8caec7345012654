// The pictures as the platform reads them for the windows: every one reads,
// in its named format, without loading image plugins it does not need; the
// busy strip keeps its frames and steps them no faster than their delays.
#include "platform/pictures.h"
#include "platform/control_widgets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace {

// The image-format plugins this process has mapped, by file name.
QStringList imagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at < 0) continue;
        const QString name = QString::fromLocal8Bit(line.mid(at + 14));
        if (!plugins.contains(name)) plugins << name;
    }
    return plugins;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void stillPicturesReadWithoutPlugins();
    void busyStripReadsWithTheGifPluginAlone();
    void missingPictureIsNull();
    void stripStepsNoFasterThanItsDelays();
    void stripShowsTheFormAroundItsFrames();
};

void PicturesTest::stillPicturesReadWithoutPlugins()
{
    struct Row {
        const char* path;
        QSize size;
    };
    const Row rows[] = {
        {":/assets/icon.png", {32, 32}},
        {":/assets/background.png", {500, 500}},
        {":/assets/background_wide.png", {547, 500}},
        {":/assets/screen.png", {50, 50}},
        {":/assets/screen_globe.png", {55, 53}},
        {":/assets/arrow.png", {24, 24}},
        {":/assets/invitation.png", {400, 350}},
        {":/assets/stop.png", {48, 48}},
        {":/assets/bulb.png", {27, 36}},
    };
    for (const Row& row : rows) {
        const QPixmap picture = platform::loadPicture(QString::fromLatin1(row.path));
        QVERIFY2(!picture.isNull(), row.path);
        QCOMPARE(picture.size(), row.size);
    }
    QCOMPARE(imagePlugins(), QStringList());
}

void PicturesTest::busyStripReadsWithTheGifPluginAlone()
{
    const platform::Animation strip = platform::loadAnimation(QStringLiteral(":/assets/busy.gif"));
    QCOMPARE(strip.frames.size(), size_t{23});
    QCOMPARE(strip.loopCount, -1);
    for (const auto& frame : strip.frames) {
        QCOMPARE(frame.pixmap.size(), QSize(150, 13));
        QCOMPARE(frame.delayMs, 90);
    }
    QCOMPARE(imagePlugins(), QStringList{QStringLiteral("libqgif.so")});
}

void PicturesTest::missingPictureIsNull()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("picture .*none\\.png does not read")));
    QVERIFY(platform::loadPicture(QStringLiteral(":/assets/none.png")).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("picture .*none\\.gif does not read")));
    QVERIFY(platform::loadAnimation(QStringLiteral(":/assets/none.gif")).frames.empty());
    // A still picture is no animation: it reads as one frame and stands still.
    platform::AnimatedPictureWidget still(QStringLiteral(":/assets/arrow.png"), nullptr);
    QCOMPARE(still.frameCount(), 1);
    QVERIFY(!still.isRunning());
}

void PicturesTest::stripStepsNoFasterThanItsDelays()
{
    platform::AnimatedPictureWidget strip(QStringLiteral(":/assets/busy.gif"), nullptr);
    QCOMPARE(strip.frameCount(), 23);
    QVERIFY(strip.isRunning());
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    int shown = strip.currentFrame();
    bool wrapped = false;  // past the last frame, the loop starts again at the first
    // Till a loop has come round (about 2 s), slower on a loaded machine.
    while (clock.elapsed() < 2500 || (!wrapped && clock.elapsed() < 15000)) {
        QTest::qWait(5);
        if (strip.currentFrame() == shown) continue;
        wrapped = wrapped || strip.currentFrame() < shown;
        shown = strip.currentFrame();
        ++steps;
    }
    // 90 ms a frame; a loaded machine steps fewer, never more (coarse timers may fire 5 % early).
    QVERIFY2(steps <= clock.elapsed() / 85 + 1, qPrintable(QString::number(steps)));
    QVERIFY2(steps >= 5, qPrintable(QString::number(steps)));
    QVERIFY(wrapped);
    QVERIFY(strip.isRunning());
}

// The control is larger than the picture: beyond the frames the form shows through.
void PicturesTest::stripShowsTheFormAroundItsFrames()
{
    QWidget form;
    form.setAutoFillBackground(true);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::red);
    form.setPalette(palette);
    form.resize(200, 40);
    platform::AnimatedPictureWidget strip(QStringLiteral(":/assets/busy.gif"), &form);
    strip.setGeometry(10, 10, 153, 17);
    const platform::Animation animation = platform::loadAnimation(QStringLiteral(":/assets/busy.gif"));
    QVERIFY(!animation.frames.empty());
    const QImage frame = animation.frames.front().pixmap.toImage();
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.pixelColor(10 + 5, 10 + 6), frame.pixelColor(5, 6));
    QCOMPARE(shown.pixelColor(10 + 151, 10 + 6), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(10 + 5, 10 + 15), QColor(Qt::red));
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"

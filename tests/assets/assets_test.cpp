// The pictures as the windows load them from the resources: sizes, the busy strip's
// animation, transparency where the window's background must show through, colour depth.
#include <QColor>
#include <QImage>
#include <QMovie>
#include <QSet>
#include <QSize>
#include <QString>
#include <QtTest>

// Each slot checks a picture as compiled into the Qt resources. Each _data slot feeds one row per
// picture to the slot of the same name.
class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void busyStripLoopsTwentyThreeFrames();
    void transparentCorners_data();
    void transparentCorners();
    void iconHasAtMost256Colours();
    void backgrounds_data();
    void backgrounds();
    void invitationIsOpaqueTrueColour();
};

void AssetsTest::sizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    struct Row {
        const char* path;
        int width;
        int height;
    };
    // Each path also names its test row, so a failure shows which picture broke.
    const Row rows[] = {
        {.path = ":/assets/icon.png", .width = 32, .height = 32},
        {.path = ":/assets/background.png", .width = 500, .height = 500},
        {.path = ":/assets/background_wide.png", .width = 547, .height = 500},
        {.path = ":/assets/busy.gif", .width = 150, .height = 13},
        {.path = ":/assets/screen.png", .width = 50, .height = 50},
        {.path = ":/assets/screen_globe.png", .width = 55, .height = 53},
        {.path = ":/assets/arrow.png", .width = 24, .height = 24},
        {.path = ":/assets/invitation.png", .width = 400, .height = 350},
        {.path = ":/assets/stop.png", .width = 48, .height = 48},
        {.path = ":/assets/bulb.png", .width = 27, .height = 36},
    };
    for (const Row& row : rows)
        QTest::newRow(row.path) << QString::fromLatin1(row.path) << QSize(row.width, row.height);
}

void AssetsTest::sizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A null image means the resource is missing or unreadable. This is checked before the size so
    // that the message names the path.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
    QCOMPARE(image.size(), size);
}

void AssetsTest::busyStripLoopsTwentyThreeFrames()
{
    QMovie movie(QStringLiteral(":/assets/busy.gif"));
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 23);
    // -1 is QMovie's value for looping for ever.
    QCOMPARE(movie.loopCount(), -1);
    QImage previous;
    for (int frame = 0; frame < 23; ++frame) {
        QVERIFY(movie.jumpToFrame(frame));
        const QImage image = movie.currentImage();
        QCOMPARE(image.size(), QSize(150, 13));
        // previous starts as a null image, so frame 0 passes. Each later frame must differ from
        // the one just before it.
        QVERIFY2(image != previous, "a frame repeats the one before it: the strip would stand still");
        previous = image;
    }
}

void AssetsTest::transparentCorners_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("arrow") << QStringLiteral(":/assets/arrow.png");
    QTest::newRow("stop sign") << QStringLiteral(":/assets/stop.png");
}

void AssetsTest::transparentCorners()
{
    QFETCH(QString, path);
    const QImage image(path);
    // Without an alpha channel every pixel reports alpha 255, so the corner checks could never
    // pass.
    QVERIFY(image.hasAlphaChannel());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(image.pixelColor(corner).alpha(), 0);
    // The centre, (12, 12) for the 24×24 arrow, must be fully opaque, so a blank transparent
    // picture fails.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
}

void AssetsTest::iconHasAtMost256Colours()
{
    const QImage image(QStringLiteral(":/assets/icon.png"));
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    // Counts distinct ARGB values, so pixels that differ only in alpha count as separate colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() <= 256, qPrintable(QString::number(colours.size()) + " colours"));
    // More than two colours rules out a blank or two-tone icon.
    QVERIFY(colours.size() > 2);
}

void AssetsTest::backgrounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("step windows") << QStringLiteral(":/assets/background.png");
    QTest::newRow("notice window") << QStringLiteral(":/assets/background_wide.png");
}

// Light blue at both edges, white in the middle, every row the same.
void AssetsTest::backgrounds()
{
    QFETCH(QString, path);
    // Conversion to RGB32 drops alpha and any palette, so the pixels compare as plain colours.
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QRgb edgeBlue = qRgb(173, 175, 253);
    const int right = image.width() - 1;
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(edgeBlue));
    QCOMPARE(QColor(image.pixel(right, 0)), QColor(edgeBlue));
    QCOMPARE(QColor(image.pixel(image.width() / 2, 0)), QColor(Qt::white));
    // By x = 80 the white middle has begun, while at x = 40 the blend from the edge must still
    // lean blue.
    QCOMPARE(QColor(image.pixel(80, 0)), QColor(Qt::white));
    QVERIFY(qBlue(image.pixel(40, 0)) > qRed(image.pixel(40, 0)));
    // The first row is the reference; every later row must equal it, rows 1 to 499 for
    // background.png.
    const QImage firstRow = image.copy(0, 0, image.width(), 1);
    for (int y = 1; y < image.height(); ++y)
        QVERIFY2(image.copy(0, y, image.width(), 1) == firstRow, qPrintable("row " + QString::number(y) + " differs"));
}

void AssetsTest::invitationIsOpaqueTrueColour()
{
    const QImage image(QStringLiteral(":/assets/invitation.png"));
    // Depth 24 or more rules out indexed 8-bit storage.
    QVERIFY(!image.hasAlphaChannel());
    QVERIFY(image.depth() >= 24);
}

QTEST_MAIN(AssetsTest)
#include "assets_test.moc"

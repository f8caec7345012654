// The forum window as the step-1 window's Terminate handling brings it up.
#include "forum.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

// A font's size in points, as the windows were drawn: 96 dots per inch.
double points(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

}  // namespace

class ForumTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void borderlessWithoutTaskbarButton();
    void controls_data();
    void controls();
    void buttonAndNotice();
    void focusOnTheButton();
    void timerEndsAfterNineSeconds();
    void invitationPictureUnscaled();

private:
    QWidget* control(const QString& name);

    start::forum forum_;
};

QWidget* ForumTest::control(const QString& name)
{
    QWidget* widget = forum_.widget(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
}

// Each test shows the window afresh and unloads it well before its timer,
// which would end this process, falls due.
void ForumTest::init()
{
    forum_.Show();
    forum_.setVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(forum_.window()));
}

void ForumTest::cleanup()
{
    forum_.Unload();
    QVERIFY(!forum_.isLoaded());
}

void ForumTest::borderlessWithoutTaskbarButton()
{
    QWidget* window = forum_.window();
    QCOMPARE(window->size(), QSize(399, 305));
    QCOMPARE(window->windowTitle(), QStringLiteral("Thank you for using Tavrolin ( Corvessa )"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    // A top-level window of its own, not a floating tool window; it keeps off
    // the taskbar through its window state (checked under a window manager).
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!window->parentWidget());  // modeless, without an owner
    QVERIFY(!window->isModal());
}

void ForumTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Command1") << "Command1" << QRect(136, 240, 113, 25);
    QTest::newRow("Label3") << "Label3" << QRect(104, 280, 177, 17);
}

void ForumTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QCOMPARE(control(name)->geometry(), pixels);
    QVERIFY(control(name)->isVisible());
}

void ForumTest::buttonAndNotice()
{
    auto* button = qobject_cast<QAbstractButton*>(control(QStringLiteral("Command1")));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Visit our forum!"));
    QCOMPARE(button->font(), forum_.window()->font());  // the window's default font

    auto* label = qobject_cast<QLabel*>(control(QStringLiteral("Label3")));
    QVERIFY(label);
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->font().family(), QStringLiteral("Lucida Sans Unicode"));
    QCOMPARE(points(label->font()), 8.25);
    QCOMPARE(label->palette().color(label->foregroundRole()), QColor(0, 0, 0));
    QVERIFY(!label->autoFillBackground());
    // One line high: the notice must fit the label's width.
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px")
                            .arg(QFontMetrics(label->font()).horizontalAdvance(label->text()))
                            .arg(label->width())));
}

void ForumTest::focusOnTheButton()
{
    QVERIFY(QTest::qWaitForWindowActive(forum_.window()));
    QWidget* button = control(QStringLiteral("Command1"));
    QTRY_VERIFY(button->hasFocus());
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QCOMPARE(control(QStringLiteral("Label3"))->focusPolicy(), Qt::NoFocus);
}

void ForumTest::timerEndsAfterNineSeconds()
{
    platform::Timer timer = forum_.timer(QStringLiteral("Timer1"));
    QVERIFY(timer.enabled());
    QCOMPARE(timer.interval(), 9000);
}

void ForumTest::invitationPictureUnscaled()
{
    const QImage invitation(QStringLiteral(":/assets/invitation.png"));
    QCOMPARE(invitation.size(), QSize(400, 350));
    const QImage shot = forum_.window()->grab().toImage();
    // Points away from the button and the label: the picture's own pixels.
    const QList<QPoint> spots = {{0, 0}, {200, 30}, {398, 150}, {20, 300}, {380, 300}};
    for (const QPoint& point : spots) {
        const QRgb seen = shot.pixel(point * shot.devicePixelRatio());
        const QRgb drawn = invitation.pixel(point);
        QVERIFY2(qAbs(qRed(seen) - qRed(drawn)) <= 2 && qAbs(qGreen(seen) - qGreen(drawn)) <= 2 &&
                     qAbs(qBlue(seen) - qBlue(drawn)) <= 2,
                 qPrintable(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y())));
    }
}

QTEST_MAIN(ForumTest)
#include "forum_test.moc"

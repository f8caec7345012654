// The forum window as the step-1 window's Terminate handling brings it up.
#include "Choose_a_poker_site/forum.h"
#include "tests/support/form_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>

using test_support::control;
using test_support::points;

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
    site_chooser::forum forum_;
};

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
    QCOMPARE(control(forum_, name)->geometry(), pixels);
    QVERIFY(control(forum_, name)->isVisible());
}

void ForumTest::buttonAndNotice()
{
    auto* button = qobject_cast<QAbstractButton*>(control(forum_, QStringLiteral("Command1")));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Visit our forum!"));
    QCOMPARE(button->font(), forum_.window()->font());  // the window's default font

    auto* label = qobject_cast<QLabel*>(control(forum_, QStringLiteral("Label3")));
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
    QWidget* button = control(forum_, QStringLiteral("Command1"));
    QTRY_VERIFY(button->hasFocus());
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QCOMPARE(control(forum_, QStringLiteral("Label3"))->focusPolicy(), Qt::NoFocus);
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
    // Points away from the button and the label: the picture's own pixels.
    const QString wrong = test_support::pictureMismatch(forum_.window(), invitation,
                                                        {{0, 0}, {200, 30}, {398, 150}, {20, 300}, {380, 300}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(ForumTest)
#include "forum_test.moc"

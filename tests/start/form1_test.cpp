// The step-1 window as it comes up: caption, size, controls, list and focus.
#include "Choose_a_poker_site/form1.h"
#include "Choose_a_poker_site/forum.h"
#include "tests/support/form_checks.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using test_support::control;
using test_support::points;

// The slots share one Form1 that is shown once in initTestCase, and they run in the order they are
// declared.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionAndClientArea();
    void controlGeometry_data();
    void controlGeometry();
    void frameAroundThePrompt();
    void siteList();
    void onlyTheListTakesFocus();
    void labelFonts_data();
    void labelFonts();
    void backgroundPictureUnscaledBehindLabels();
    void resizingMovesNoControl();

private:
    site_chooser::forum forum_;
    // Members are built in declaration order, so forum_ exists before form1_ is given it.
    site_chooser::Form1 form1_{forum_};
};

void Form1Test::initTestCase()
{
    form1_.Show();
    QVERIFY(form1_.window());
    QVERIFY(QTest::qWaitForWindowExposed(form1_.window()));
    // Showing step 1 must not load the forum window too.
    QVERIFY(!forum_.isLoaded());
}

void Form1Test::captionAndClientArea()
{
    QCOMPARE(form1_.window()->windowTitle(), QStringLiteral("Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"));
    // This size is the widget's own area, without any frame the window manager adds.
    QCOMPARE(form1_.window()->size(), QSize(500, 212));
    QVERIFY(form1_.window()->isVisible());
    const Qt::WindowFlags flags = form1_.window()->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    // The masked type is a plain Window, not a Tool, Dialog or Popup.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);  // a taskbar button
}

void Form1Test::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    // Geometry is relative to the parent widget, which is why Label2, the one control inside
    // Frame1, is measured from the frame.
    QTest::addColumn<QRect>("pixels");  // from the client area, or from Frame1 for Label2
    QTest::newRow("Frame1") << "Frame1" << QRect(96, 24, 297, 57);
    QTest::newRow("Label2") << "Label2" << QRect(16, 24, 265, 17);
    QTest::newRow("Combo1") << "Combo1" << QRect(176, 104, 137, 21);
    QTest::newRow("Label1") << "Label1" << QRect(344, 138, 33, 17);
    QTest::newRow("Image3") << "Image3" << QRect(376, 136, 24, 24);
    QTest::newRow("Image4") << "Image4" << QRect(328, 128, 81, 41);
    QTest::newRow("Label3") << "Label3" << QRect(160, 184, 185, 17);
}

void Form1Test::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QWidget* widget = control(form1_, name);
    QCOMPARE(widget->geometry(), pixels);
    QVERIFY(widget->isVisible());
    // Both sides are true for Label2 and false for every other control, so only Label2 may sit
    // inside Frame1.
    QCOMPARE(widget->parentWidget() == control(form1_, QStringLiteral("Frame1")), name == QLatin1String("Label2"));
}

void Form1Test::frameAroundThePrompt()
{
    auto* frame = qobject_cast<QGroupBox*>(control(form1_, QStringLiteral("Frame1")));
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral(" Step 1 / 2 "));
    QCOMPARE(frame->font(), form1_.window()->font());  // the window's default font
    QVERIFY(frame->autoFillBackground());
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(Qt::white));
}

void Form1Test::siteList()
{
    // An empty expected entry makes the loop below check that item's shape instead of its exact
    // text.
    const QStringList expected = {
        "FullTilt Poker",
        "Party Poker",
        "Poker Stars",
        "Ultimate Bet",
        "Bodog Poker",
        "Paradise Poker",
        "Pacific Poker",
        "Mansion Poker",
        "",
        /* a domain */ "Hollywood Poker",
        "",
        /* a domain */ "Titan Poker",
        "Betonbet Poker",
        "Bet365 Poker",
        "Inter Poker",
        "Sportsbook Poker",
        "Crazy Poker",
        "Ladbrokes Poker",
        "Betfair Poker",
    };
    auto* combo = qobject_cast<QComboBox*>(control(form1_, QStringLiteral("Combo1")));
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->currentText(), QStringLiteral("FullTilt Poker"));
    // The form's own combo-box accessor has to agree with the widget, here for the text and at the
    // end of the loop for each item.
    QCOMPARE(form1_.comboBox(QStringLiteral("Combo1")).text(), QStringLiteral("FullTilt Poker"));
    QCOMPARE(combo->count(), 19);
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = combo->itemText(i);
        if (expected[i].isEmpty()) {
            // The 9th and 11th entries are poker rooms written as web domains.
            QVERIFY2(entry.startsWith(QLatin1String("www.")) && entry.endsWith(QLatin1String(".example")),
                     qPrintable(entry));
        } else {
            QCOMPARE(entry, expected[i]);
        }
        QCOMPARE(form1_.comboBox(QStringLiteral("Combo1")).list(i), entry);
    }
}

void Form1Test::onlyTheListTakesFocus()
{
    QWidget* combo = control(form1_, QStringLiteral("Combo1"));
    // Focus goes only to widgets in the active window, so activation is awaited first; QTRY_VERIFY
    // then retries until its timeout.
    QVERIFY(QTest::qWaitForWindowActive(form1_.window()));
    QTRY_VERIFY(combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()));

    // findChildren searches the whole tree, so it also reaches the list's inner edit field and its
    // drop-down.
    const QList<QWidget*> all = form1_.window()->findChildren<QWidget*>();
    for (QWidget* widget : all) {
        // The list's own parts, and its drop-down (a window of its own).
        if (widget == combo || combo->isAncestorOf(widget) || widget->window() != form1_.window()) continue;
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus,
                 qPrintable(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className()));
    }
    // The keyboard cannot leave the list, and no key performs Next.
    QTest::keyClick(form1_.window(), Qt::Key_Tab);
    // Return in the editable list would add its text as an item if the combo box allowed inserts;
    // the count check below shows it does not.
    QTest::keyClick(form1_.window(), Qt::Key_Return);
    QTest::keyClick(form1_.window(), Qt::Key_Space);
    QVERIFY(combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()));
    // Enter in the edit field adds nothing to the list.
    QCOMPARE(qobject_cast<QComboBox*>(combo)->count(), 19);
}

void Form1Test::labelFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("Label2") << "Label2"
                            << "Please choose  a poker site and click \" Next \"." << QColor(128, 128, 255);
    QTest::newRow("Label1") << "Label1"
                            << "Next" << QColor(0, 0, 0);
    // An empty expected text means Label3 may show any text that is not empty.
    QTest::newRow("Label3") << "Label3" << QString() << QColor(0, 0, 0);
}

void Form1Test::labelFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    auto* label = qobject_cast<QLabel*>(control(form1_, name));
    QVERIFY(label);
    if (!text.isEmpty())
        QCOMPARE(label->text(), text);
    else
        QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->font().family(), QStringLiteral("Lucida Sans Unicode"));
    // A font sized in pixels is converted at 96 dots per inch: 12 px gives 12 × 72 / 96 = 9.0
    // points.
    QCOMPARE(points(label->font()), 9.0);
    QVERIFY(!label->font().bold());
    QCOMPARE(label->palette().color(label->foregroundRole()), color);
    // With no fill, the label does not paint over the window's background picture.
    QVERIFY(!label->autoFillBackground());
}

// The shared background is drawn at its own size from the top-left corner,
// and shows through the labels and the click area.
void Form1Test::backgroundPictureUnscaledBehindLabels()
{
    const QImage background(QStringLiteral(":/assets/background.png"));
    QVERIFY(!background.isNull());
    // The picture is taller than the 212-pixel window, so only its top strip shows; drawing it
    // unscaled means window pixel (x, y) must equal picture pixel (x, y), within 2 per colour
    // channel.
    QCOMPARE(background.size(), QSize(500, 500));
    // Points outside every control, and inside the empty click area.
    const QString wrong = test_support::pictureMismatch(
        form1_.window(), background, {{0, 0}, {2, 100}, {497, 100}, {250, 208}, {40, 150}, {331, 131}, {404, 165}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The edges are shaded blue, the middle is white: the picture is there.
    QVERIFY(qBlue(background.pixel(1, 100)) > qRed(background.pixel(1, 100)) + 20);
    // The mask drops the alpha byte and leaves only red, green and blue.
    QCOMPARE(background.pixel(250, 100) & 0xffffff, 0xffffffu);
}

void Form1Test::resizingMovesNoControl()
{
    QWidget* window = form1_.window();
    window->resize(800, 500);
    // Resizing is applied through the window system, so the new size is awaited before the
    // controls are checked.
    QTRY_COMPARE(window->size(), QSize(800, 500));
    QCOMPARE(control(form1_, QStringLiteral("Combo1"))->geometry(), QRect(176, 104, 137, 21));
    QCOMPARE(control(form1_, QStringLiteral("Image4"))->geometry(), QRect(328, 128, 81, 41));
    // The window goes back to its designed size so that it ends the run as it started.
    window->resize(500, 212);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"

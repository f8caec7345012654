// The suite's push button: Enter and Return press it when it has the focus,
// once a press, as Space does; it never becomes a default button.
#include "platform/control_widgets.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// Each row of keys_data drives one run of keys, and disabledButtonIgnoresEnter covers the disabled
// case on its own.
class PushButtonTest : public QObject {
    Q_OBJECT

private slots:
    // Columns: the key, its modifiers as an int, whether both events are flagged auto-repeat, and
    // the clicks expected from one press and release. Keypad Enter carries KeypadModifier. An
    // auto-repeated Return, Ctrl+Return and a letter must all give no click.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
        QTest::newRow("held Return repeats nothing") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << 0;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(int, clicks);
        QWidget window;
        platform::PushButtonWidget button(QStringLiteral("OK"), &window);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        const auto keyModifiers = Qt::KeyboardModifiers(modifiers);
        // Press and release share the auto-repeat flag. sendEvent hands them straight to the
        // button, so no window is shown and no focus is set.
        QKeyEvent press(QEvent::KeyPress, key, keyModifiers, QString(), autoRepeat);
        QKeyEvent release(QEvent::KeyRelease, key, keyModifiers, QString(), autoRepeat);
        QApplication::sendEvent(&button, &press);
        QApplication::sendEvent(&button, &release);
        QCOMPARE(clicked.count(), clicks);
        // Checked on every row: no key may turn the button into a default or auto-default button.
        QVERIFY(!button.isDefault());
        QVERIFY(!button.autoDefault());
    }

    // Enter on a disabled button does nothing: it takes no keys.
    void disabledButtonIgnoresEnter()
    {
        QWidget window;
        platform::PushButtonWidget button(QStringLiteral("OK"), &window);
        button.setEnabled(false);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // keyClick sends a press and a release. The spy must stay at zero.
        QTest::keyClick(&button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
    }
};

QTEST_MAIN(PushButtonTest)
#include "push_button_test.moc"

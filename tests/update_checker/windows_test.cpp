#include "Checking For Updates/newversion.h"
#include "Checking For Updates/ver.h"
#include "tests/support/form_checks.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using test_support::control;
using update_checker::newversion;
using update_checker::ver;

// The update checker's two windows against their design, in pixels.
class UpdateCheckerWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtimeDir_;

private slots:
    void initTestCase()
    {
        // The status window's instance lock lives here, apart from other tests.
        qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
    }

    void statusWindow()
    {
        newversion notice;
        ver status(notice);
        status.Show();
        QWidget* window = status.window();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tavrolin v1.0 ( Corvessa )"));
        QCOMPARE(window->size(), QSize(499, 225));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) || window->windowType() == Qt::Window);

        struct Expected {
            const char* name;
            QRect geometry;
            bool visible;
        };
        const Expected expected[] = {
            {"Image1", {104, 24, 50, 50}, true},      {"AniGIF1", {168, 56, 153, 17}, true},
            {"Image2", {336, 24, 55, 53}, true},      {"Frame1", {96, 88, 297, 57}, true},
            {"Label1", {16, 24, 209, 17}, true},      {"Image3", {336, 158, 24, 24}, true},
            {"Label2", {360, 160, 33, 17}, true},     {"Image4", {336, 160, 57, 25}, true},
            {"Label3", {144, 200, 185, 17}, true},    {"web", {216, 232, 9, 9}, true},
            {"updatetext", {528, 0, 249, 19}, false},
        };
        for (const auto& [name, geometry, visible] : expected) {
            QWidget* widget = control(status, name);
            QCOMPARE(widget->geometry(), geometry);
            QCOMPARE(!widget->isHidden(), visible);
        }
        QCOMPARE(control(status, "Label1")->parentWidget(), control(status, "Frame1"));
        QCOMPARE(qobject_cast<QGroupBox*>(control(status, "Frame1"))->title(), QStringLiteral(" Status "));

        // The status line: Lucida Sans Unicode 9 point, red 128, green 128, blue 255; the rest black.
        auto* statusLine = qobject_cast<QLabel*>(control(status, "Label1"));
        QCOMPARE(statusLine->text(), QStringLiteral("Checking for new updates ..."));
        QCOMPARE(statusLine->font().family(), QStringLiteral("Lucida Sans Unicode"));
        QCOMPARE(statusLine->font().pixelSize(), 12);
        QCOMPARE(statusLine->palette().color(QPalette::WindowText), QColor(128, 128, 255));
        for (const char* label : {"Label2", "Label3"})
            QCOMPARE(control(status, label)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        for (const char* label : {"Label1", "Label2", "Label3"}) QVERIFY(!control(status, label)->autoFillBackground());
        QCOMPARE(qobject_cast<QLabel*>(control(status, "Label2"))->text(), QStringLiteral("Skip"));

        for (int n = 1; n <= 10; ++n) {
            auto* box = qobject_cast<QLineEdit*>(control(status, QStringLiteral("ver%1").arg(n)));
            QVERIFY(box);
            QVERIFY(box->isHidden());
            QVERIFY(box->text().isEmpty());
            QCOMPARE(box->size(), QSize(73, 19));
            QVERIFY(box->x() >= 528);
        }

        QVERIFY(status.timer("Timer12").enabled());
        QCOMPARE(status.timer("Timer12").interval(), 100);
        QCOMPARE(status.timer("Timer1").interval(), 1000);
        for (int n = 1; n <= 10; ++n) {
            QVERIFY(!status.timer(QStringLiteral("Timer%1").arg(n)).enabled());
            if (n > 1) QCOMPARE(status.timer(QStringLiteral("Timer%1").arg(n)).interval(), 111);
        }
        status.timer("Timer12").setEnabled(false);  // no page read in this test
    }

    void noticeWindow()
    {
        newversion notice;
        notice.Show();
        QWidget* window = notice.window();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("New Version Detected!"));
        QCOMPARE(window->size(), QSize(547, 184));

        const QString message = qobject_cast<QLabel*>(control(notice, "Label2"))->text();
        QCOMPARE(message.size(), 113);
        QVERIFY(message.endsWith(QLatin1String("version. ")));
        auto* headline = qobject_cast<QLabel*>(control(notice, "Label1"));
        QCOMPARE(headline->text(), QStringLiteral("A new version of Tavrolin is now available."));
        QCOMPARE(headline->font().family(), QStringLiteral("Arial"));
        QVERIFY(headline->font().bold());
        QCOMPARE(headline->font().pixelSize(), 13);

        auto* download = qobject_cast<QPushButton*>(control(notice, "Command1"));
        auto* carryOn = qobject_cast<QPushButton*>(control(notice, "Command2"));
        QCOMPARE(download->text(), QStringLiteral("Download the new version!"));
        QCOMPARE(carryOn->text(), QStringLiteral("Continue what i was doing >>"));
        QCOMPARE(download->geometry(), QRect(88, 112, 161, 25));
        QCOMPARE(carryOn->geometry(), QRect(312, 112, 169, 25));
        QVERIFY(!download->isDefault() && !carryOn->isDefault());

        // The focus starts on the download button; Tab moves it on.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), download);
        QTest::keyClick(download, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), carryOn);

        // Shown again, it stays the one window.
        const QWidget* before = notice.window();
        notice.Show();
        notice.setVisible(true);
        QCOMPARE(notice.window(), before);
    }
};

QTEST_MAIN(UpdateCheckerWindowsTest)
#include "windows_test.moc"

// Every design text of every window is whole on screen in the fonts that this
// machine gives the controls: each label's text, laid out as the label lays it
// out, fits inside the label's box, and each button's caption inside the button.
// Labels are taken from the loaded windows, so a new label is checked too.
#include "Checking For Updates/newversion.h"
#include "Checking For Updates/ver.h"
#include "Choose_a_poker_site/form1.h"
#include "Choose_a_poker_site/forum.h"
#include "client_check/forms.h"
#include "platform/control_widgets.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// What does not fit in one loaded window, one line per text.
QStringList overflowsIn(const QWidget& window)
{
    QStringList faults;
    const auto describe = [](const QWidget& widget, const QString& text, QSize need, QSize room) {
        return QStringLiteral("%1 %2 \"%3\" (%4): needs %5x%6, has %7x%8")
            .arg(widget.window()->objectName(), widget.objectName(), text, QFontInfo(widget.font()).family())
            .arg(need.width())
            .arg(need.height())
            .arg(room.width())
            .arg(room.height());
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (qobject_cast<const platform::PictureWidget*>(label) ||
            qobject_cast<const platform::AnimatedPictureWidget*>(label) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        // A box as tall as need be: the height shows how many lines it takes.
        const QRect need = label->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)), flags,
                                                             label->text());
        if (need.width() > room.width() || need.height() > room.height())
            faults << describe(*label, label->text(), need.size(), room.size());
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The caption's own width plus the room the style keeps beside it.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const QSize need(button->fontMetrics().horizontalAdvance(button->text()) + margin,
                         button->fontMetrics().height());
        if (need.width() > button->width() || need.height() > button->height())
            faults << describe(*button, button->text(), need, button->size());
    }
    return faults;
}

// Shows the form as its program would and checks its window.
QStringList overflowsOf(platform::Form& form)
{
    form.Show();
    if (!form.window()) return {form.name() + QStringLiteral(": no window")};
    return overflowsIn(*form.window());
}

using Check = std::function<QStringList()>;

}  // namespace

Q_DECLARE_METATYPE(Check)

class DesignTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtimeDir_;

private slots:
    void initTestCase()
    {
        // The status window's instance lock lives here, apart from other tests.
        qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
    }

    void wholeOnScreen_data()
    {
        QTest::addColumn<Check>("check");
        QTest::newRow("update ver") << Check([] {
            update_checker::newversion notice;
            update_checker::ver status(notice);
            return overflowsOf(status);
        });
        QTest::newRow("update newversion") << Check([] {
            update_checker::newversion notice;
            return overflowsOf(notice);
        });
        QTest::newRow("start Form1") << Check([] {
            site_chooser::forum forum;
            site_chooser::Form1 form1(forum);
            return overflowsOf(form1);
        });
        QTest::newRow("start forum") << Check([] {
            site_chooser::forum forum;
            return overflowsOf(forum);
        });
        QTest::newRow("ultimate TavrolinProjectForm1") << Check([] {
            client_check::Forms forms;
            return overflowsOf(forms.TavrolinProjectForm1);
        });
        QTest::newRow("ultimate error1") << Check([] {
            client_check::Forms forms;
            return overflowsOf(forms.error1);
        });
        QTest::newRow("ultimate Form1") << Check([] {
            client_check::Forms forms;
            return overflowsOf(forms.Form1);
        });
    }

    void wholeOnScreen()
    {
        QFETCH(Check, check);
        const QStringList faults = check();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The stand-ins hold whatever fontconfig would pick: each design family
    // resolves to a family that is installed, never to fontconfig's default.
    void designFamiliesResolveToTheirStandIns_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
        QTest::newRow("Lucida Sans Unicode")
            << QStringLiteral("Lucida Sans Unicode") << QStringLiteral("DejaVu Sans Condensed");
    }

    void designFamiliesResolveToTheirStandIns()
    {
        QFETCH(QString, design);
        QFETCH(QString, standIn);
        update_checker::newversion notice;
        notice.Show();  // the platform's look is set up with the first form
        QFont font(design);
        font.setPixelSize(12);
        const QString family = QFontInfo(font).family();
        if (family != design) QCOMPARE(family, standIn);  // an installed original is used as it is
    }
};

QTEST_MAIN(DesignTextsTest)
#include "design_texts_test.moc"

#pragma once

// What the widget tests of the suite's forms check alike: a control found by
// its name, a font's size as drawn, a picture shown unscaled, the tab order.

#include "platform/form.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace test_support {

// The widget of a loaded form's control, found by its object name; a missing
// one ends the test run, as every check after it would be void.
inline QWidget* control(const platform::Form& form, const QString& name)
{
    QWidget* window = form.window();
    QWidget* found = window ? window->findChild<QWidget*>(name) : nullptr;
    if (!found) qFatal("%s has no loaded control %s", qPrintable(form.name()), qPrintable(name));
    return found;
}

// A font's size in points, as the windows were drawn: 96 dots per inch.
inline double points(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

inline bool sameColour(QRgb a, QRgb b, int tolerance = 2)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Where a window's picture differs from the picture drawn unscaled from its
// top-left corner, at the given client points; empty when it shows there.
inline QString pictureMismatch(QWidget* window, const QImage& picture, const QList<QPoint>& spots)
{
    const QImage shot = window->grab().toImage();
    for (const QPoint& point : spots) {
        if (!sameColour(shot.pixel(point * shot.devicePixelRatio()), picture.pixel(point)))
            return QStringLiteral("the picture differs at %1,%2").arg(point.x()).arg(point.y());
    }
    return {};
}

// Buttons that Enter would not press by themselves.
inline bool noDefaultButton(const QList<QPushButton*>& buttons)
{
    for (const QPushButton* button : buttons) {
        if (button->isDefault() || button->autoDefault()) return false;
    }
    return true;
}

// Focuses the first widget of the chain in its active window and presses Tab
// once per widget: the focus must walk the chain in order and come back to
// the first. Empty when it does; else where it went astray.
inline QString tabCycleMismatch(const QList<QWidget*>& chain)
{
    if (chain.isEmpty()) return QStringLiteral("no tab chain");
    QWidget* window = chain.first()->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return QStringLiteral("the window never became active");
    chain.first()->setFocus();
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == chain.first(); }))
        return QStringLiteral("%1 does not take the focus").arg(chain.first()->objectName());
    for (qsizetype i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* expected = chain[i % chain.size()];
        QWidget* focused = QApplication::focusWidget();
        if (focused != expected)
            return QStringLiteral("Tab went to %1, not %2")
                .arg(focused ? focused->objectName() : QStringLiteral("nothing"), expected->objectName());
    }
    return {};
}

}  // namespace test_support

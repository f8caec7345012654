#pragma once

#include "platform/late_bound.h"

#include <QString>
#include <QWidget>

namespace platform {

// The web-browser control as the forms runtime knows it. The control itself
// lives in a library of its own, which only the program that has one links;
// it registers its maker with setBrowserMaker.
class BrowserControl : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Starts loading the page and returns at once.
    virtual void Navigate2(const QString& address) = 0;
    // The document of the last navigation.
    virtual Variant Document() const = 0;
};

// Makes a browser control owned by `parent`.
using BrowserMaker = BrowserControl* (*)(QWidget* parent);

void setBrowserMaker(BrowserMaker maker);

// A browser control from the registered maker; without one, an empty pane
// whose members a program cannot call (error 438).
QWidget* makeBrowserControl(QWidget* parent);

}  // namespace platform

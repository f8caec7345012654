/*
 * Keeps one registered maker; makeBrowserControl uses it when set, else a plain QWidget, so
 * registration must come first.
 */
#include "platform/browser_control.h"

namespace platform {
namespace {

BrowserMaker registeredMaker = nullptr;

}  // namespace

void setBrowserMaker(BrowserMaker maker)
{
    registeredMaker = maker;
}

QWidget* makeBrowserControl(QWidget* parent)
{
    if (registeredMaker) return registeredMaker(parent);
    return new QWidget(parent);
}

}  // namespace platform

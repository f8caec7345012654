#pragma once

class QWidget;

namespace platform {

// Asks the window manager to list the top-level window in no taskbar and no
// pager (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER). Call it just
// before the window is mapped: Qt keeps these states when it writes its own
// there, and window managers read them at map time. Does nothing off X11.
void keepOffTaskbar(QWidget& window);

}  // namespace platform

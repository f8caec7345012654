#pragma once

#include <QString>

namespace platform {

// A modal message box with the text, an OK button alone and no icon,
// captioned with the program's title (or `title` when given). The program's
// other windows go on receiving messages behind it. Returns when it is closed.
//
// Test seam: TAVROLIN_MSGBOX_ANSWER_MS set to a number of milliseconds
// answers every box that long after it opened.
void MsgBox(const QString& prompt, const QString& title = {});

}  // namespace platform

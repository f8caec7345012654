#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/trace.h"

#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>

namespace platform {
namespace {

// Test seam: answer every box this many milliseconds after it opened.
int answerAfterMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TAVROLIN_MSGBOX_ANSWER_MS", &ok);
    return ok ? ms : -1;
}

}  // namespace

void MsgBox(const QString& prompt, const QString& title)
{
    const QString caption = title.isEmpty() ? programTitle() : title;
    trace::write(QStringLiteral("msgbox"), {{QStringLiteral("title"), caption}, {QStringLiteral("text"), prompt}});

    QMessageBox box(QMessageBox::NoIcon, caption, prompt, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (const int ms = answerAfterMs(); ms >= 0) QTimer::singleShot(ms, &box, &QMessageBox::accept);
    box.exec();  // a nested loop: the program's other windows keep their messages flowing
}

}  // namespace platform

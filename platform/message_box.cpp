#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/trace.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QJsonObject>
#include <QMessageBox>
#include <QSpacerItem>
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

// The width a window manager's title bar needs for the caption. Title fonts
// are larger than the box's own, often bold: 12 point sans at 96 dots per
// inch is the common default. Beside the caption lie the window's icon, its
// buttons and the frame.
constexpr int kTitlePixelSize = 16;
constexpr int kTitleBarRoom = 100;

int captionWidth(const QString& caption)
{
    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(kTitlePixelSize);
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarRoom;
}

}  // namespace

void MsgBox(const QString& prompt, const QString& title)
{
    const QString caption = title.isEmpty() ? programTitle() : title;
    trace::write(QStringLiteral("msgbox"), {{QStringLiteral("title"), caption}, {QStringLiteral("text"), prompt}});

    QMessageBox box(QMessageBox::NoIcon, caption, prompt, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // A row as wide as the caption needs: the box lays itself out at least that wide.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (const int ms = answerAfterMs(); ms >= 0) QTimer::singleShot(ms, &box, &QMessageBox::accept);
    box.exec();  // a nested loop: the program's other windows keep their messages flowing
}

}  // namespace platform

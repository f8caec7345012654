// One empty top-level window: what any Qt Widgets program costs to start.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(500, 212);
    window.show();
    return QApplication::exec();
}

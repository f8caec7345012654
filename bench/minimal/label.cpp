// One window with one label in the suite's label font: what any Qt Widgets
// program that shows text costs to start, font set-up included.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

// The family that the programs' labels end up with: the platform's stand-in
// for "Lucida Sans Unicode".
const QString kLabelFamily = QStringLiteral("DejaVu Sans Condensed");
constexpr int kLabelPixels = 12;  // 9 point at 96 dots per inch, as the programs set it

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal label"));
    window.resize(500, 212);
    QLabel label(QStringLiteral("The quick brown fox jumps over the lazy dog."), &window);
    QFont font(kLabelFamily);
    font.setPixelSize(kLabelPixels);
    label.setFont(font);
    label.setGeometry(20, 20, 460, 40);
    window.show();
    return QApplication::exec();
}

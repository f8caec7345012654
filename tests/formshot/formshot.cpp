// Renders a window of one of the suite's programs to a PNG file, offscreen,
// so that each window can be looked at beside its design:
//   formshot <program> <form> <file.png>
//   formshot --all <folder>          every window, as <program>-<form>.png
#include "Checking For Updates/newversion.h"
#include "Checking For Updates/ver.h"
#include "Choose_a_poker_site/form1.h"
#include "Choose_a_poker_site/forum.h"
#include "client_check/forms.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <functional>
#include <map>

namespace {

// Shows the form, draws its window into a picture and writes it.
bool snapshot(platform::Form& form, const QString& file)
{
    form.Show();
    QWidget* window = form.window();
    if (!window) return false;
    return window->grab().save(file, "PNG");
}

using Shot = std::function<bool(const QString& file)>;

// Each program's windows, built as the program builds them.
std::map<QString, std::map<QString, Shot>> windows()
{
    return {
        {QStringLiteral("update"),
         {{QStringLiteral("ver"),
           [](const QString& file) {
               update_checker::newversion notice;
               update_checker::ver status(notice);
               return snapshot(status, file);
           }},
          {QStringLiteral("newversion"),
           [](const QString& file) {
               update_checker::newversion notice;
               return snapshot(notice, file);
           }}}},
        {QStringLiteral("start"),
         {{QStringLiteral("Form1"),
           [](const QString& file) {
               site_chooser::forum forum;
               site_chooser::Form1 form1(forum);
               return snapshot(form1, file);
           }},
          {QStringLiteral("forum"),
           [](const QString& file) {
               site_chooser::forum forum;
               return snapshot(forum, file);
           }}}},
        {QStringLiteral("ultimate"),
         {{QStringLiteral("TavrolinProjectForm1"),
           [](const QString& file) {
               client_check::Forms forms;
               return snapshot(forms.TavrolinProjectForm1, file);
           }},
          {QStringLiteral("error1"),
           [](const QString& file) {
               client_check::Forms forms;
               return snapshot(forms.error1, file);
           }},
          {QStringLiteral("Form1"),
           [](const QString& file) {
               client_check::Forms forms;
               return snapshot(forms.Form1, file);
           }}}},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The status window takes its instance lock here, apart from a running suite.
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments().mid(1);
    const auto all = windows();

    if (args.size() == 2 && args[0] == QLatin1String("--all")) {
        QDir().mkpath(args[1]);
        for (const auto& [program, forms] : all)
            for (const auto& [form, shot] : forms) {
                const QString file = QDir(args[1]).filePath(program + u'-' + form + QStringLiteral(".png"));
                if (!shot(file)) {
                    err << "could not render " << program << ' ' << form << '\n';
                    return 1;
                }
            }
        return 0;
    }
    if (args.size() == 3 && all.contains(args[0]) && all.at(args[0]).contains(args[1]))
        return all.at(args[0]).at(args[1])(args[2]) ? 0 : 1;

    err << "usage: formshot <program> <form> <file.png> | formshot --all <folder>\n";
    for (const auto& [program, forms] : all)
        for (const auto& [form, shot] : forms) err << "  " << program << ' ' << form << '\n';
    return 2;
}

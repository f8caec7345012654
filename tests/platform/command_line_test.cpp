// Command lines split into words the way the launcher does it: no shell.
#include "platform/command_line.h"

#include <QtTest>

// Each row of split_data runs split once.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
};

// The rows pin the splitting rules. Runs of spaces and tabs separate words. A double quote
// switches quoting on or off without ending the word, so a"b c"d gives "ab cd". A lone "" is an
// empty word. An unclosed quote keeps every blank to the end. A backslash is an ordinary character
// that does not protect a quote, so a\"b" gives a\b.
void CommandLineTest::split_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("bare name") << "start.exe" << QStringList{"start.exe"};
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("blanks only") << " \t " << QStringList{};
    QTest::newRow("blanks and tabs around and between") << "  a \t b\t" << QStringList{"a", "b"};
    QTest::newRow("quoted path and address")
        << R"("c:\program files\internet explorer\iexplore.exe" http://www.tavrolin.example/x?a=1&b=2)"
        << QStringList{R"(c:\program files\internet explorer\iexplore.exe)", "http://www.tavrolin.example/x?a=1&b=2"};
    QTest::newRow("quotes inside a word") << R"(a"b c"d e)" << QStringList{"ab cd", "e"};
    QTest::newRow("empty quotes are a word") << R"(a "" b)" << QStringList{"a", "", "b"};
    QTest::newRow("unclosed quote runs to the end") << R"(x "a  b)" << QStringList{"x", "a  b"};
    QTest::newRow("backslashes are plain") << R"(c:\dir\ a\"b")" << QStringList{R"(c:\dir\)", R"(a\b)"};
    // Dollar signs, wildcards, single quotes, semicolons, pipes and redirections are ordinary
    // characters, so 'a b' stays two words.
    QTest::newRow("no shell") << "$HOME *.exe 'a b' ; | >x"
                              << QStringList{"$HOME", "*.exe", "'a", "b'", ";", "|", ">x"};
}

void CommandLineTest::split()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, words);
    // Comparing whole lists checks the word order and any empty words too.
    QCOMPARE(platform::splitCommandLine(commandLine), words);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

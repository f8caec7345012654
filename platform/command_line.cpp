/*
 * Splits a string into words one character at a time; each quotation mark flips the quoted state
 * and is dropped, and only unquoted blanks or tabs end a word.
 */
#include "platform/command_line.h"

#include <utility>

namespace platform {

QStringList splitCommandLine(const QString& commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;  // also true for a word of nothing but quotation marks ("")
    bool quoted = false;
    for (const QChar c : commandLine) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inWord) words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    // An unclosed quotation mark runs to the end: a "b c yields a and b c, and "" alone yields one
    // empty word.
    if (inWord) words.append(word);
    return words;
}

}  // namespace platform

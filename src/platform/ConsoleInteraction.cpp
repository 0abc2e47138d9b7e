#include "platform/ConsoleInteraction.h"

#include "platform/Text.h"

#include <QStringList>

void ConsoleInteraction::message(const QString &text)
{
    if (!stream_)
        return;
    // One line per line of the message, each after the prefix, so that a log
    // reader can tell which run said what. A message may quote a file's bytes:
    // its other control characters are written as escapes, so that a NUL
    // cannot cut the line short nor an escape sequence reach the terminal.
    const QString lines = QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stream_, "%s%s\n", qPrintable(prefix_), qPrintable(Text::oneLine(line)));
    std::fflush(stream_);
}

QString ConsoleInteraction::ask(const Question &question)
{
    message(question.text);
    return question.cancelButton;
}

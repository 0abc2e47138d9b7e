#include "platform/ConsoleInteraction.h"

#include <QStringList>

void ConsoleInteraction::message(const QString &text)
{
    if (!stream_)
        return;
    // One line per line of the message, each after the prefix, so that a log
    // reader can tell which run said what.
    const QString lines = QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stream_, "%s%s\n", qPrintable(prefix_), qPrintable(line));
    std::fflush(stream_);
}

QString ConsoleInteraction::ask(const Question &question)
{
    message(question.text);
    return question.cancelButton;
}

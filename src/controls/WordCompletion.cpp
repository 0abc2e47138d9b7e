/*
 * Splits text into dictionary words and offers the rest of the word being typed. keyDown must see
 * a key before textChanged sees the change it caused, since deletekey_ carries the backspace from
 * one call to the other.
 */
#include "controls/WordCompletion.h"

#include "platform/Text.h"

CompletionWords WordCompletion::Readtext(const QString &text, const QString &lineEnd)
{
    QString spaced = text;
    // Replacing an empty string would put a space between the letters.
    if (!lineEnd.isEmpty())
        spaced.replace(lineEnd, QStringLiteral(" "));
    for (const QChar c : QStringLiteral(".,;-?!:"))
        spaced.replace(c, QLatin1Char(' '));
    return CompletionWords(spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

QString WordCompletion::EscapedText(const QString &text, const QString &lineEnd)
{
    QString escaped = text;
    return escaped.replace(QStringLiteral("\\n"), lineEnd, Qt::CaseInsensitive);
}

void WordCompletion::setMydict(const CompletionWords &dictionary)
{
    mydict_ = dictionary;
    hasDictionary_ = true;
}

void WordCompletion::readText(const QString &text, const QString &lineEnd)
{
    setMydict(Readtext(text, lineEnd));
}

void WordCompletion::keyDown(const QString &key)
{
    if (Text::firstCodePoint(key) == 8)
        deletekey_ = true;
}

QString WordCompletion::textChanged(const QString &text, qint32 selStart, qint32 selLength)
{
    if (deletekey_) {
        deletekey_ = false;
        return {};
    }
    if (!hasDictionary_ || text.isEmpty() || selLength != 0 || selStart != Text::length(text))
        return {};
    // Without a space lastIndexOf gives -1, so the word starts at 0; for "the ca" it is "ca".
    const QString word = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    if (word.isEmpty())
        return {};
    return mydict_.rest(word).value_or(QString());
}

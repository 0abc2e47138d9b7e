#include "controls/WordCompletion.h"

#include "platform/Text.h"

Dictionary WordCompletion::Readtext(const QString &text, const QString &lineEnd)
{
    Dictionary dictionary;
    QString spaced = text;
    if (!lineEnd.isEmpty())
        spaced.replace(lineEnd, QStringLiteral(" "));
    for (const QChar c : QStringLiteral(".,;-?!:"))
        spaced.replace(c, QLatin1Char(' '));
    if (spaced.isEmpty())
        return dictionary;
    const QStringList words = spaced.split(QLatin1Char(' '));
    for (const QString &word : words) {
        const int length = Text::length(word);
        for (int n = length; n >= 1; --n)
            dictionary.setValue(Text::left(word, n), Text::mid(word, n + 1));
    }
    return dictionary;
}

QString WordCompletion::EscapedText(const QString &text, const QString &lineEnd)
{
    QString escaped = text;
    return escaped.replace(QStringLiteral("\\n"), lineEnd, Qt::CaseInsensitive);
}

void WordCompletion::setMydict(const Dictionary &dictionary)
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
    const QString word = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    if (word.isEmpty())
        return {};
    return mydict_.value(word).toString();
}

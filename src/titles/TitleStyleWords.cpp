#include "titles/TitleStyleWords.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <algorithm>

namespace TitleStyleWords {

namespace {

// The text between the word's first "(" and the next ")" (to the end when
// it is not closed); empty without "(".
QString valueOf(const QString &word)
{
    const qsizetype open = word.indexOf(u'(');
    if (open < 0)
        return {};
    const qsizetype close = word.indexOf(u')', open + 1);
    return close < 0 ? word.mid(open + 1) : word.mid(open + 1, close - open - 1);
}

// A colour part: the number at its start with the fraction dropped, kept
// within 0 to 255.
int colourPart(const QStringList &parts, int index)
{
    if (index >= parts.size())
        return 0;
    return std::clamp(Numbers::toInt32(Text::leadingNumber(parts[index])), 0, 255);
}

// The words without a value; false for any other word.
bool applyFaceOrAlignment(const QString &key, Subtitle &style)
{
    if (key == u"italic")
        style.italic = true;
    else if (key == u"bold")
        style.bold = true;
    else if (key == u"underline")
        style.underline = true;
    else if (key == u"plain")
        style.bold = style.italic = style.underline = false;
    else if (key == u"left")
        style.halign = 0;
    else if (key == u"center")
        style.halign = 1;
    else if (key == u"right")
        style.halign = 2;
    else if (key == u"centerleft")
        style.halign = 3;
    else
        return false;
    return true;
}

} // namespace

void apply(const QStringList &words, Subtitle &style, QStringList &extrastyle)
{
    for (const QString &word : words) {
        const qsizetype open = word.indexOf(u'(');
        const QString name = open < 0 ? word : word.left(open);
        const QString key = name.toLower();
        if (applyFaceOrAlignment(key, style)) {
            extrastyle << name;
        } else if (key == u"color") {
            style.textc = colourOf(word);
            extrastyle << word;
        } else if (key == u"boxlevel") {
            style.rectalpha = Text::leadingNumber(valueOf(word)) / 100.0;
        } else if (key == u"vertical" && style.ver) {
            style.ver->value = Numbers::toInt32(double(style.ver->value) + Text::leadingNumber(valueOf(word)));
        }
    }
    style.keepWithinLimits();
}

Color colourOf(const QString &word)
{
    const QStringList parts = valueOf(word).split(u',');
    return Color::rgb(colourPart(parts, 0), colourPart(parts, 1), colourPart(parts, 2));
}

} // namespace TitleStyleWords

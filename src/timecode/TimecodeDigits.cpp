#include "timecode/TimecodeDigits.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TimecodeDigits {

qint32 read(QStringView text)
{
    // One pass over the text, the separators skipped where they stand:
    // blanks and tabs, a sign, then the digits, counted in 64 bits and
    // saturated to 32 as soon as they pass it.
    const auto separator = [](QChar c) { return c == u':' || c == u';' || c == u'.'; };
    // The form labels are written in, "HH:MM:SS:FF", read at once: every
    // time of a long list passes here.
    if (text.size() == 11 && separator(text[2]) && separator(text[5]) && separator(text[8])) {
        qint32 value = 0;
        bool digits = true;
        for (const qsizetype at : {0, 1, 3, 4, 6, 7, 9, 10}) {
            const char16_t u = text[at].unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (digits)
            return value;
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipSeparators = [&] {
        while (i < n && separator(text[i]))
            ++i;
    };
    for (skipSeparators(); i < n && (text[i] == u' ' || text[i] == u'\t'); skipSeparators())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 beyond = qint64(1) << 31;
    qint64 value = 0;
    for (skipSeparators(); i < n && text[i] >= u'0' && text[i] <= u'9'; skipSeparators()) {
        value = std::min(beyond, value * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    if (negative)
        return value >= beyond ? std::numeric_limits<qint32>::min() : qint32(-value);
    return value >= beyond - 1 ? std::numeric_limits<qint32>::max() : qint32(value);
}

bool isTimecodeForm(const QString &text)
{
    int groups = 1;
    int digits = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 3)
                return false;
        } else if (c == u':' || c == u';' || c == u'.') {
            if (digits == 0 || ++groups > 4)
                return false;
            digits = 0;
        } else {
            return false;
        }
    }
    return groups >= 2 && digits > 0;
}

bool isLabelForm(const QString &text)
{
    return isTimecodeForm(text)
        || (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

bool standsForLabel(QStringView text)
{
    int fields = 1;
    int length = 0; // of the field being read
    bool marked = false;
    for (const QChar c : text) {
        if (c == u':' || c == u';' || c == u'.') {
            ++fields;
            length = 0;
            continue;
        }
        if (!c.isDigit() && !c.isLetter() && c != u'-')
            return false;
        if (++length > 3)
            return false;
        marked = marked || c.isDigit() || c == u'-';
    }
    // Separators alone are a label whose digits the list left out ("::").
    return fields >= 2 && (marked || (fields >= 3 && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u':'; })));
}

bool isNotSet(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool isUnsetLabel(QStringView text)
{
    return standsForLabel(text)
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'-' || c == u':' || c == u';' || c == u'.'; });
}

bool isLabelOrNotSet(const QString &text)
{
    return isLabelForm(text) || isUnsetLabel(text);
}

bool isTimeLine(QStringView line)
{
    QList<QStringView> words;
    for (qsizetype at = 0; at < line.size() && words.size() < 3;) {
        if (line[at] == u' ' || line[at] == u'\t') {
            ++at;
            continue;
        }
        const qsizetype from = at;
        while (at < line.size() && line[at] != u' ' && line[at] != u'\t')
            ++at;
        words << line.mid(from, at - from);
    }
    const auto shaped = [&words](qsizetype at) { return at < words.size() && standsForLabel(words[at]); };
    if ((shaped(0) && shaped(1)) || (shaped(1) && shaped(2)))
        return true;
    const qsizetype dash = line.indexOf(u" - ");
    return dash > 0 && standsForLabel(line.left(dash).trimmed()) && standsForLabel(line.mid(dash + 3).trimmed());
}

bool isReadable(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) <= 8;
}

LabelRate::LabelRate(double fps, bool dropFrame)
    // 24000/1001 counts 24 labels a second, 29.97 drop frame 30.
    : perSecond(qint32(std::lround(fps))), dropFrame(dropFrame)
{
}

namespace {

bool isSeparator(QChar c)
{
    return c == u':' || c == u';' || c == u'.';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The HHMMSSFF of a label without blanks around it: one to eight digits
// without a separator, or two to four fields of one or two digits between
// single separators, the frames last.
std::optional<qint32> valueOf(QStringView text)
{
    qint32 value = 0;  // the fields before the one being read
    qint32 field = 0;
    qsizetype digits = 0; // of the field being read
    qsizetype fields = 1;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            field = field * 10 + (c.unicode() - u'0');
            if (++digits > 8)
                return std::nullopt;
        } else if (isSeparator(c) && digits > 0 && digits <= 2 && ++fields <= 4) {
            value = value * 100 + field;
            field = 0;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (fields > 1 && digits > 2))
        return std::nullopt;
    return value * 100 + field;
}

// value written in the form of text: its separators, two digits a field
// (the frames last), or as many digits as text has where it has none.
QString withDigits(QStringView text, qint32 value)
{
    QString written;
    if (std::none_of(text.begin(), text.end(), isSeparator)) {
        written = QString::number(value).rightJustified(text.size(), u'0');
    } else {
        for (qsizetype at = text.size(); at-- > 0;) {
            if (isSeparator(text[at]))
                continue;
            while (at > 0 && !isSeparator(text[at - 1]))
                --at;
            written.prepend(QString::number(value % 100).rightJustified(2, u'0'));
            value /= 100;
            if (at > 0)
                written.prepend(text[at - 1]);
        }
    }
    return written;
}

} // namespace

std::optional<qint32> label(QStringView text, LabelRate rate)
{
    const std::optional<qint32> value = valueOf(withoutBlanks(text));
    if (!value)
        return std::nullopt;
    const qint64 seconds = (*value / 1000000 * 60 + *value / 10000 % 100) * 60 + *value / 100 % 100;
    if (seconds * rate.perSecond + *value % 100 >= qint64(24 * 3600) * rate.perSecond)
        return std::nullopt;
    // The labels drop frame skips, frames 00 and 01 of second 00 in every
    // minute but the tenth: no frame has them. Written with ";" before the
    // frames, as drop frame writes its labels, such a label is none; in
    // another form it is a list counted without dropping, read as the frame
    // the calculator gives it, the last of the minute before.
    if (rate.dropFrame && *value % 10000 < 2 && *value / 10000 % 10 != 0) {
        const QStringView bare = withoutBlanks(text);
        const auto last = std::find_if(bare.rbegin(), bare.rend(), isSeparator);
        if (last != bare.rend() && *last == u';')
            return std::nullopt;
        return *value - *value % 10000 - 10000 + 5929;
    }
    return value;
}

bool isLabelPair(QStringView line, QChar between)
{
    const qsizetype at = line.indexOf(between);
    if (at < 0 || line.indexOf(between, at + 1) >= 0)
        return false;
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (std::any_of(line.begin(), line.begin() + at, digit) && std::any_of(line.begin() + at + 1, line.end(), digit))
        return true;
    // One of a label's shape beside another or beside nothing.
    const QStringView in = withoutBlanks(line.left(at));
    const QStringView out = withoutBlanks(line.mid(at + 1));
    return (standsForLabel(in) && (out.isEmpty() || standsForLabel(out)))
        || (in.isEmpty() && standsForLabel(out));
}

std::optional<QString> labelText(const QString &text, LabelRate rate)
{
    const QStringView bare = withoutBlanks(text);
    const std::optional<qint32> value = label(bare, rate);
    if (!value)
        return std::nullopt;
    // A label read as another (a skipped one of a list not dropping frames)
    // is written as the one it was read as.
    if (*value != *valueOf(bare))
        return withDigits(bare, *value);
    // Its own form with a field of one digit given two, so that read() takes
    // it as label() does; digits without separators stand as they are.
    const auto fieldOfOne = [&bare](qsizetype at) {
        return (at == 0 || isSeparator(bare[at - 1])) && (at + 1 == bare.size() || isSeparator(bare[at + 1]));
    };
    if (!std::any_of(bare.begin(), bare.end(), isSeparator))
        return bare.size() == text.size() ? text : bare.toString();
    QString written;
    bool padded = false;
    for (qsizetype at = 0; at < bare.size(); ++at) {
        if (!isSeparator(bare[at]) && fieldOfOne(at)) {
            if (!padded)
                written = bare.left(at).toString();
            padded = true;
            written += u'0';
        }
        if (padded)
            written += bare[at];
    }
    if (padded)
        return written;
    return bare.size() == text.size() ? text : bare.toString();
}

} // namespace TimecodeDigits

/*
 * Builds titles from records that carry only an in point. The latest numbered title stays open,
 * held by its index, until the next add gives it an out point or finish does; a caption without
 * text still closes it.
 */
#include "import/CaptionMakerTitles.h"

#include "import/ConverterTime.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <optional>

CaptionMakerTitles::CaptionMakerTitles(cTitleList &list, double fps, qint32 splitdistance)
    : list_(list), splitdistance_(splitdistance)
{
    tc_.SetFps(fps);
}

bool CaptionMakerTitles::isTimecode(const QString &text) const
{
    return tc_.IsTC(text);
}

QString CaptionMakerTitles::outPoint(const QString &in) const
{
    TimeCode t = tc_;
    t.SetText(in);
    // With a split distance of 2 at 25 frames, 00:00:10:00 gives 00:00:09:23.
    t.SetFrames(t.GetFrames() - splitdistance_);
    return t.GetText();
}

void CaptionMakerTitles::add(const QString &in, const QString &text)
{
    const std::optional<QString> label = TimecodeDigits::labelText(in, tc_.GetLabelRate());
    const QString &point = label ? *label : in;
    if (previous_ >= 0 && label)
        list_.titles[previous_].ende = outPoint(point);
    else
        finish();
    // Cleared before the append, so a record that yields no title, or one without a label, leaves
    // none open for the next record to end.
    previous_ = -1;
    if (append(point, text, label.has_value(), true) && label)
        previous_ = list_.titles.size() - 1;
}

void CaptionMakerTitles::skip(const QString &in, const QString &text)
{
    // previous_ stays as it is: the open title still waits for the next add.
    append(in, text, false, false);
}

bool CaptionMakerTitles::append(const QString &in, const QString &text, bool label, bool numbered)
{
    QStringList lines;
    for (const QString &line : Text::toCR(text).split(QLatin1Char('\r'))) {
        if (!line.isEmpty())
            lines << line;
    }
    if (lines.isEmpty())
        return false;
    cTitle title;
    // Counted after the test for empty captions, so these leave no gap in the numbers.
    if (numbered)
        title.eventnr = ++count_;
    title.start = ConverterTime::pointOf(title, label ? std::optional<QString>(in) : std::nullopt, in);
    title.lines = lines;
    list_.titles << title;
    return true;
}

void CaptionMakerTitles::finish()
{
    if (previous_ < 0)
        return;
    cTitle &last = list_.titles[previous_];
    TimeCode t = tc_;
    t.SetText(last.start);
    // Two seconds in whole frames: 50 at a rate of 25.
    t.SetFrames(t.GetFrames() + qint32(t.GetFps()) * 2);
    last.ende = t.GetText();
    previous_ = -1;
}

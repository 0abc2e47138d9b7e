#include "import/CaptionMakerTitles.h"

#include "platform/Text.h"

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
    t.SetFrames(t.GetFrames() - splitdistance_);
    return t.GetText();
}

void CaptionMakerTitles::add(const QString &in, const QString &text)
{
    if (previous_ >= 0)
        list_.titles[previous_].ende = outPoint(in);
    previous_ = -1;
    QStringList lines;
    for (const QString &line : Text::toCR(text).split(QLatin1Char('\r'))) {
        if (!line.isEmpty())
            lines << line;
    }
    if (lines.isEmpty())
        return;
    cTitle title;
    title.eventnr = ++count_;
    title.start = in;
    title.lines = lines;
    list_.titles << title;
    previous_ = list_.titles.size() - 1;
}

void CaptionMakerTitles::finish()
{
    if (previous_ < 0)
        return;
    cTitle &last = list_.titles[previous_];
    TimeCode t = tc_;
    t.SetText(last.start);
    t.SetFrames(t.GetFrames() + qint32(t.GetFps()) * 2);
    last.ende = t.GetText();
    previous_ = -1;
}

/*
 * Works out the playing position from an anchor, a timecode text paired with a clock reading,
 * rather than by adding up tick lengths. The J, K and L keys and the cut searches set a speed and
 * then a new anchor, so time already played is not counted again at the new speed. Nothing runs by
 * itself here: the owner calls tick() and reads tc afterwards.
 */
#include "monitor/FullScreenClock.h"

#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "platform/Numbers.h"

#include <QRegularExpression>

FullScreenClock::FullScreenClock(const Clock &clock, const KeyState &keys)
    : clock_(clock), keys_(keys)
{
}

bool FullScreenClock::tick()
{
    const double now = double(clock_.microseconds());
    if (!tc || !(lasttime > 0))
        return false;
    // tc still holds the last tick's result, so it goes back to the anchor first. Anchored at 10
    // s, 2,000,000 microseconds ago, at speed -1, it reads 8 s.
    tc->SetText(lasttc);
    const double seconds = tc->GetTotalSeconds() + (now - lasttime) * speed / 1000000.0;
    if (seconds < 0) {
        // Played back past the start: it stops there. A negative reading
        // would come back from its text a day later.
        tc->SetTotalSeconds(0);
        speed = 0;
        // Speed 0 alone would not hold it here: the next tick would count from the old anchor and
        // jump back to that position.
        anchor(tc->GetText());
        return true;
    }
    tc->SetTotalSeconds(seconds);
    return true;
}

void FullScreenClock::anchor(const QString &text)
{
    lasttc = text;
    lasttime = double(clock_.microseconds());
}

void FullScreenClock::reverse(const QString &shown)
{
    // With K held the speed is a quarter; otherwise repeated presses give -1, -2, -4. From any
    // forward speed the first press gives -1.
    if (keys_.isKeyDown(Qt::Key_K))
        speed = -0.25;
    else if (speed > -1)
        speed = -1;
    else
        speed *= 2;
    anchor(shown);
}

void FullScreenClock::stop(const QString &shown)
{
    speed = 0;
    anchor(shown);
}

void FullScreenClock::forward(const QString &shown)
{
    if (keys_.isKeyDown(Qt::Key_K))
        speed = 0.25;
    else if (speed < 1)
        speed = 1;
    else
        speed *= 2;
    anchor(shown);
}

void FullScreenClock::home(FullScreenDocument *document, const QString &shown)
{
    if (document) {
        speed = 0;
        anchor(document->firstTitleInPoint());
    } else {
        anchor(shown);
    }
}

void FullScreenClock::previousCut(FullScreenDocument &document)
{
    stopAtCut(document, false);
}

void FullScreenClock::nextCut(FullScreenDocument &document)
{
    stopAtCut(document, true);
}

void FullScreenClock::stopAtCut(FullScreenDocument &document, bool next)
{
    if (!tc)
        return; // not linked: there is no title map to search
    tc->SetText(lasttc);
    if (next)
        document.nextCutFromTimecode(*tc);
    else
        document.previousCutFromTimecode(*tc);
    speed = 0;
    anchor(tc->GetText());
}

QString FullScreenClock::speedText(double speed)
{
    // The mask "-0%": a whole number, a minus sign only when below zero.
    return QString::number(Numbers::roundToInt32(speed * 100)) + QLatin1Char('%');
}

QString FullScreenClock::nextTitleText(const std::optional<FullScreenDocument::NextTitle> &title)
{
    if (!title)
        return {};
    QString first = title->cleanText;
    const qsizetype end = first.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        first.truncate(end);
    return first + QLatin1Char(' ') + title->inPoint;
}

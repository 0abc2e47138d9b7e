#include "import/cTitlelistConverter.h"

#include "import/ConversionRefused.h"
#include "platform/CancelToken.h"
#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"
#include "timecode/ClockTime.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>
#include <utility>

namespace {

// Takes out every title with a point the reader could not read
// (cTitle::unreadabletime) or the title list cannot read without losing
// digits (TimecodeDigits::isReadable), and its edit event; how many went,
// and how many of those a tally names for their time.
// The edit lists hold no event of a title the reader could not read.
struct Dropped {
    qsizetype titles = 0;
    qsizetype named = 0;
};

Dropped withoutUnreadableTimes(cTitleList &list, QList<cEDL> &edls)
{
    const auto unreadable = [](const QString &point) { return !point.isEmpty() && !TimecodeDigits::isReadable(point); };
    Dropped dropped;
    dropped.titles = list.titles.removeIf([&](const cTitle &title) {
        const bool drop = title.unreadabletime() || unreadable(title.start) || unreadable(title.ende);
        dropped.named += drop && UnusableTimes::unreadableTime(title);
        return drop;
    });
    if (dropped.titles == 0)
        return dropped;
    for (cEDL &edl : edls) {
        edl.events.removeIf(
            [&](const cEDLevent &event) { return unreadable(event.recordin) || unreadable(event.recordout); });
        qint32 number = 0;
        for (cEDLevent &event : edl.events)
            event.eventnr = ++number;
    }
    return dropped;
}

} // namespace

cTitlelistConverter::cTitlelistConverter(const ImportFormat &format)
    : label(QString::fromUtf8(format.label)), binaryfile(format.binary)
{
}

void cTitlelistConverter::Convert(ImportContent content, const QString &italic)
{
    titlelist = cTitleList();
    edls.clear();
    messages.clear();
    unusabletimes.clear();
    italicstring = italic;
    handedOver_ = 0;
    runOn_.clear();
    dropped_ = 0;
    untold_ = 0;
    timedHandedOver_ = false;
    tally_.reset();
    if (tc)
        tally_.emplace(*tc);
    try {
        if (binaryfile) {
            DoConvertBinary(content.bytes);
        } else {
            if (content.encoding.isUtf16())
                userencoding = TextEncoding::utf8();
            DoConvert(Text::withoutTrailingBlankLines(ChangeSeparators(std::exchange(content.text, QString()))));
        }
        for (const QString &message : UnusableTimes::ranOn(documentname, runOn_))
            ShowMessage(message);
    } catch (const ConversionRefused &refusal) {
        // A binary file's refusal has always been told as a message of a
        // run that read nothing; a text's fails the run.
        if (!binaryfile)
            throw;
        titlelist = cTitleList();
        edls.clear();
        ShowMessage(QString::fromUtf8(refusal.what()));
    } catch (const NilObjectError &) {
        ShowMessage(Labels::text("importsendfile", "Could not convert the file. Please send the file to ^1",
                                 {XMLDictionary::SupportAddress()}));
    }
    if (settle)
        handOver();
    else
        settleTimes();
    // A point whose digits the title list cannot hold (a frame field of
    // forty digits) gives no title at all; a title the tally names for its
    // time is told once, by the tally.
    if (untold_ > 0)
        ShowMessage(UnusableTimes::skipped(documentname, untold_));
    unusabletimes = tally_ ? tally_->message(documentname) : QString();
}

void cTitlelistConverter::TitlesSettled()
{
    // In batches: a handing over costs a call, not a title; and a batch
    // small enough to be handed over while its titles are still in the
    // processor's caches.
    constexpr qsizetype batch = 256;
    if (settle && !makesedls && titlelist.titles.size() >= batch)
        handOver();
}

void cTitlelistConverter::settleTimes()
{
    if (tally_)
        tally_->add(titlelist);
    const Dropped dropped = withoutUnreadableTimes(titlelist, edls);
    dropped_ += dropped.titles;
    untold_ += dropped.titles - (tally_ ? dropped.named : 0);
}

void cTitlelistConverter::handOver()
{
    handedOver_ += titlelist.titles.size();
    settleTimes();
    timedHandedOver_ = anyTimed();
    settle(titlelist);
    titlelist.titles.clear();
}

bool cTitlelistConverter::anyTimed() const
{
    // A title whose time could not be read, or whose point is not set, has
    // a timing: the run says why it was skipped or kept untimed, not that
    // the file has none.
    return timedHandedOver_ || dropped_ > 0
        || std::any_of(titlelist.titles.begin(), titlelist.titles.end(), [](const cTitle &title) {
               return title.unreadabletime() || title.unsetpoint() || (!title.start.isEmpty() && !title.ende.isEmpty());
           });
}

void cTitlelistConverter::Progress(qint32 value)
{
    if (myprogress)
        myprogress->report(value, 100, QString());
}

void cTitlelistConverter::CreateEDL(const QString &name, qint32 first, qint32 last)
{
    if (!makesedls)
        return;
    first = qMax(first, 0);
    last = qMin<qint32>(last, qint32(titlelist.titles.size()) - 1);
    cEDL edl;
    edl.title = name;
    edl.events.reserve(qMax(0, last - first + 1));
    const bool plainTapes = qint64(last) - first < 255;
    qint32 counter = 0;
    for (qint32 i = first; i <= last; ++i) {
        const cTitle &title = titlelist.titles[i];
        if (title.start.isEmpty() || title.ende.isEmpty() || title.start == QStringLiteral("00:00:00:00")
            || title.unreadabletime())
            continue;
        cEDLevent event;
        event.eventnr = ++counter;
        event.tape = plainTapes ? title.eventnr : Numbers::mod(title.eventnr, 200);
        event.filename = title.filename();
        event.sourcein = event.recordin = title.start;
        event.sourceout = event.recordout = title.ende;
        if (clipnames && !title.lines.isEmpty())
            event.comment = title.lines.first();
        edl.events.append(event);
    }
    edls.append(edl);
}

QString cTitlelistConverter::GuessFieldSeparator(const QString &line) const
{
    static const QString timecodeCharacters = QStringLiteral("01234567890.:;");
    for (const char32_t c : line.toUcs4()) {
        if (c > 0xFFFF || !timecodeCharacters.contains(QChar(c)))
            return QString::fromUcs4(&c, 1);
    }
    return {};
}

bool cTitlelistConverter::IsItalic(qint32 position) const
{
    return position >= 1 && position <= italicstring.size()
        && italicstring[position - 1] == QLatin1Char('I');
}

void cTitlelistConverter::DoConvert(const QString &) {}

void cTitlelistConverter::DoConvertBinary(const QByteArray &) {}

QString cTitlelistConverter::ChangeSeparators(QString text) const
{
    return Text::fileToCR(std::move(text));
}

QString cTitlelistConverter::MakeItalic(const QString &text, qint32 position) const
{
    QString result;
    bool inItalic = false;
    qint32 at = position;
    for (const char32_t c : text.toUcs4()) {
        const bool italic = IsItalic(at++);
        if (italic != inItalic)
            result += italic ? QStringLiteral("<i>") : QStringLiteral("</i>");
        inItalic = italic;
        result += QString::fromUcs4(&c, 1);
    }
    if (inItalic)
        result += QStringLiteral("</i>");
    return result;
}

void cTitlelistConverter::ProgressStep(qint32 i, qint32 n)
{
    if (Numbers::mod(i, 10) != 0)
        return;
    Progress(n > 0 ? Numbers::toInt32(i * 66.0 / n + 33) : 33);
}

bool cTitlelistConverter::UserCancelled() const
{
    return cancel && cancel->isCancelled();
}

void cTitlelistConverter::Refuse(const QString &why)
{
    throw ConversionRefused(why);
}

void cTitlelistConverter::NoteRunOn(const cTitle &title, const ClockTime::Reading &time, QStringView text,
                                    bool appended)
{
    // Almost every time is in range: a note is made for the first past it.
    if (time.secondsRanOn && !runOn_.noted(RunOnTimes::Field::Seconds))
        NoteRunOn(title, RunOnTimes::Field::Seconds, text.toString(), 0, appended);
    if (time.minutesRanOn && !runOn_.noted(RunOnTimes::Field::Minutes))
        NoteRunOn(title, RunOnTimes::Field::Minutes, text.toString(), 0, appended);
}

void cTitlelistConverter::NoteRunOn(const cTitle &title, RunOnTimes::Field field, const QString &text, qint32 labels,
                                    bool appended)
{
    if (!title.unreadabletime() && !runOn_.noted(field))
        runOn_.note({.field = field, .title = handedOver_ + titlelist.titles.size() + (appended ? 0 : 1),
                     .line = UnusableTimes::quoted(title), .time = text, .labels = labels});
}

void cTitlelistConverter::ShowMessage(const QString &text)
{
    messages.append(text);
}

TimeCodeOld &cTitlelistConverter::Tc() const
{
    if (!tc)
        throw NilObjectError("no timecode calculator");
    return *tc;
}

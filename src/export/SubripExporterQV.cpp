#include "export/StandIns.h"
#include "export/SubripTag.h"
#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

#include <algorithm>

namespace ExportFormats {
extern const ExportFormat subrip; // listed in ExportRegistry.cpp
}

namespace {

// "Subrip": numbered entries of a timing line in milliseconds and the
// title's text lines with their face tags, separated by empty lines. Times
// are each frame's clock time (ClockTimeOf).
class SubripExporterQV : public TitleExporterQV {
public:
    SubripExporterQV() : TitleExporterQV(ExportFormats::subrip) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "DOS Latin1"},
    {"lineending", "Windows"},
};

} // namespace

constinit const ExportFormat ExportFormats::subrip = {
    .label = "Subrip",
    .make = makeExporter<SubripExporterQV>,
    .extension = ".srt",
    .options = defaultOptions,
};

namespace {

// Whether the "<" at `at` begins one of the title's own face tags (<i>,
// <b>, <u> and their ends, any letter case), which stay.
bool isFaceTag(QStringView text, qsizetype at)
{
    const qsizetype name = at + 1 < text.size() && text[at + 1] == u'/' ? at + 2 : at + 1;
    if (name + 1 >= text.size() || text[name + 1] != u'>')
        return false;
    const char16_t c = text[name].unicode() | 0x20; // ASCII letters in lower case
    return c == u'i' || c == u'b' || c == u'u';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether c may stand in a tag's name that ffmpeg takes whatever it is.
bool isTagNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'/';
}

// The names by which ffmpeg takes a tag wherever it stands (any letter
// case, blanks before them or not): its font, faces and line break.
bool isReadersName(QStringView name)
{
    for (const char *known : {"font", "b", "i", "s", "u", "br", "br/"}) {
        if (name.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the "<" at `at` begins what a reader takes for a tag, hides or
// reads as its own: angle text (SubripTag) that the program's own reader
// takes for a tag, or whose name (after blanks, to the next blank) is one
// ffmpeg reads (isReadersName), or that is made of ASCII letters, digits,
// "_" and "/" alone and follows the "<" at once, not after another "<"
// unless it closes (ffmpeg drops those: "<3>", "<>", "<</x>", not
// "<<x>"). ffmpeg shows one of more than 127 bytes as text; it gets the
// stand-in all the same, since that count is of the bytes of the file's
// encoding.
bool isTag(QStringView text, qsizetype at)
{
    const std::optional<SubripTag::Angle> angle = SubripTag::angleAt(text, at);
    if (!angle)
        return false;
    if (SubripTag::isReadersTag(*angle))
        return true;
    const QStringView inside = angle->inside;
    qsizetype name = 0;
    while (name < inside.size() && inside[name] == u' ')
        ++name;
    const qsizetype blank = inside.indexOf(u' ', name);
    const QStringView word = inside.mid(name, (blank < 0 ? inside.size() : blank) - name);
    if (isReadersName(word))
        return true;
    return name == 0 && std::all_of(word.begin(), word.end(), isTagNameCharacter)
        && (angle->closing || at == 0 || text[at - 1] != u'<');
}

// The text with a no-break space after the "<" of each tag but the title's
// own, which readers would drop as markup or read as their own; every
// reader shows "<" and a no-break space as text, and takes it for no tag
// again. The text is copied only where it holds such a tag.
QString withoutForeignTags(QString text, StandIns &standIns, qint32 title)
{
    QString out;
    qsizetype copied = 0;
    // Most titles hold a "<" or two: each is found without a look at every character.
    for (qsizetype at = StandIns::indexOfAscii(text, '<'); at >= 0; at = StandIns::indexOfAscii(text, '<', at + 1)) {
        if (isFaceTag(text, at)) {
            at += 2;
            continue;
        }
        if (!isTag(text, at))
            continue;
        out += QStringView(text).mid(copied, at + 1 - copied);
        out += u'\u00A0';
        copied = at + 1;
    }
    if (copied == 0)
        return text;
    standIns.note(title, QStringLiteral("<"), QStringLiteral("<\u00A0"));
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

QByteArray SubripExporterQV::ExportEvent()
{
    const TimeCode rate = GetTimeCode();
    // Each entry ends with an empty line, the file without a line end after
    // the last one; so no empty line of a title's text is written.
    TextOutput file = TextFile(GetLineEnding());
    qint32 number = 0;
    QString timing; // keeps its room from title to title
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        file.line().number(++number);
        timing.resize(0);
        AppendClockTime(timing, title.GetInPoint(), rate, u",", 1000, 3);
        timing += QLatin1StringView(" --> ");
        AppendClockTime(timing, title.GetOutPoint(), rate, u",", 1000, 3);
        file.line(timing);
        const QString text = withoutForeignTags(title.GetTextWithStyle(), standIns, index + 1);
        qsizetype leftOut = 0;
        file.filledTextLines(text, &leftOut);
        if (leftOut > 0) {
            for (const QStringView line : TextOutput::blankLines(text))
                standIns.note(index + 1, line.toString(), QString());
        }
        file.line();
    });
    Warn(standIns.message());
    return file.take();
}

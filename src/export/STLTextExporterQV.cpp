#include "export/STLTextExporterQV.h"

#include "export/STLPaletteLines.h"
#include "export/SpruceText.h"
#include "export/StandIns.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"


namespace ExportFormats {
extern const ExportFormat stlText; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "MacRoman"},
    {"lineending", "Macintosh"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
    {"usetapeoffset", false},
};

} // namespace

constinit const ExportFormat ExportFormats::stlText = {
    .label = "STL Text",
    .make = makeExporter<STLTextExporterQV>,
    .extension = ".stl",
    .options = defaultOptions,
};

STLTextExporterQV::STLTextExporterQV() : TitleExporterQV(ExportFormats::stlText) {}

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The header's words are capitalised, the per-title ones are not.
QString horizontal(qint32 halign)
{
    switch (halign) {
    case 0: return QStringLiteral("Left");
    case 1:
    case 3: return QStringLiteral("Center");
    case 2: return QStringLiteral("Right");
    default: return {};
    }
}

QString vertical(qint32 valign)
{
    switch (valign) {
    case 0: return QStringLiteral("Top");
    case 1: return QStringLiteral("Center");
    case 2: return QStringLiteral("Bottom");
    default: return {};
    }
}

// The offset of the text from the edge its vertical alignment names.
qint32 verticalOffset(const Subtitle &style)
{
    const double v = style.ver->value;
    const double h = style.height;
    switch (style.valign) {
    case 0: return Numbers::toInt32(v - h * 0.1);
    case 1: return Numbers::toInt32(v - h / 2);
    case 2: return Numbers::toInt32(v - h * 0.9);
    default: return Numbers::toInt32(v);
    }
}

// Faces the title adds to the document's, around the whole text, then its
// inline tags; opening and closing tags give the same code.
QString withToggleCodes(QString text, const Subtitle &own, const Subtitle &document)
{
    auto wrap = [&text](const QString &code) { text = code + text + code; };
    if (own.underline && !document.underline)
        wrap(QStringLiteral("^U"));
    if (own.italic && !document.italic)
        wrap(QStringLiteral("^I"));
    if (own.bold && !document.bold)
        wrap(QStringLiteral("^B"));
    const struct {
        const char *tag;
        const char *code;
    } tags[] = {{"<b>", "^B"}, {"</b>", "^B"}, {"<i>", "^I"}, {"</i>", "^I"}, {"<u>", "^U"}, {"</u>", "^U"}};
    for (const auto &t : tags)
        text = Text::replaceAllIgnoreCase(text, QLatin1String(t.tag), QLatin1String(t.code));
    return text;
}

// HH:MM:SS:FF: the format's readers know no ";", a drop-frame label too
// keeps its digits with ":".
QString labelOf(const TimeCode &timecode)
{
    return timecode.GetText().replace(u';', u':');
}

} // namespace

QByteArray STLTextExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    bool tapeoffset = false;
    DictionaryExtensions::GetBoolean(dict, QStringLiteral("usetapeoffset"), tapeoffset);

    qint32 offset = verticalOffset(document);
    qint32 position = document.ver->value;
    qint32 alignment = document.halign;

    // Written as it goes: a long list never stands as its lines.
    TextOutput file = TextFile(GetLineEnding());
    file.line(QStringLiteral("$TapeOffset = ") + flag(tapeoffset));
    file.line(QStringLiteral("$FontName = ") + document.font);
    file.line(QStringLiteral("$FontSize = ")).number(document.size);
    file.line(QStringLiteral("$Bold = ") + flag(document.bold));
    file.line(QStringLiteral("$Italic = ") + flag(document.italic));
    file.line(QStringLiteral("$Underline = ") + flag(document.underline));
    if (const QString word = horizontal(document.halign); !word.isEmpty())
        file.line(QStringLiteral("$HorzAlign = ") + word);
    if (const QString word = vertical(document.valign); !word.isEmpty())
        file.line(QStringLiteral("$VertAlign = ") + word);
    file.line(QStringLiteral("$YOffset = ")).number(offset);
    for (const QString &line : STLPaletteLines::of(document, QStringLiteral("$TextContrast"), application.shortVersion))
        file.line(line);

    const Clock clock = RunClock();
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        const QString in = labelOf(TimeCodeOf(title.GetInPoint(), clock));
        const QString out = labelOf(TimeCodeOf(title.GetOutPoint(), clock));
        const Subtitle &own = title.outputStyle();
        // The format has no escape for its own marks in the text: the line
        // break, the face switches and the tab that parts a line's fields.
        // Its readers take the blanks around a line for none of its text.
        QString plain = standIns.withoutPadding(SpruceText::withoutMarks(title.GetText(), standIns, index + 1),
                                                index + 1);
        const QString text = withToggleCodes(plain.replace(u'\r', QStringLiteral(" | ")), own, document);
        if (own.halign != alignment) {
            alignment = own.halign;
            if (const QString word = horizontal(own.halign); !word.isEmpty())
                file.line(QStringLiteral("$HorzAlign = ") + word.toLower());
        }
        if (own.ver->value != position) {
            offset += own.ver->value - position;
            position = own.ver->value;
            file.line(QStringLiteral("$YOffset = ")).number(offset);
        }
        file.line(in) << QStringLiteral(" , ") << out << QStringLiteral(" , ") << text;
    });
    Warn(standIns.message());
    return file.take();
}

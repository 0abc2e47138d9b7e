/*
 * Writes each timed title as a small text block and leaves untimed ones out. ExportEvent takes the
 * line ending once and uses it both for the TextOutput and inside a title's text, so that the
 * lines of a title end like the rest. convertTCexport makes the dotted times; convertTC goes the
 * other way and is not called by the export.
 */
#include "export/CinetypTimecodeExporterQV.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat cinetypTimecode; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"lineending", "Windows"},
    {"textencoding", "Windows Latin1"},
};

} // namespace

constinit const ExportFormat ExportFormats::cinetypTimecode = {
    .label = "Cinetyp Timecode",
    .make = makeExporter<CinetypTimecodeExporterQV>,
    .extension = ".txt",
    .options = defaultOptions,
};

CinetypTimecodeExporterQV::CinetypTimecodeExporterQV() : TitleExporterQV(ExportFormats::cinetypTimecode) {}

QString CinetypTimecodeExporterQV::convertTCexport(const QString &text)
{
    return text.trimmed().replace(u':', u'.');
}

QString CinetypTimecodeExporterQV::convertTC(const QString &text) const
{
    TimeCode timecode = GetTimeCode();
    timecode.SetTC(Text::leadingInt(text.trimmed().remove(u'.')));
    return timecode.GetText();
}

QByteArray CinetypTimecodeExporterQV::ExportEvent()
{
    const QString lineEnd = GetLineEnding();
    TextOutput file = TextFile(lineEnd);
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // The title's lines become lines of the file; only the first is numbered.
        file.line(convertTCexport(title.GetInPoint())) << QStringLiteral(" - ") << convertTCexport(title.GetOutPoint());
        file.line().number(++number) << u' ' << title.TextClean().replace(u'\r', lineEnd);
        file.line();
    });
    return file.take();
}

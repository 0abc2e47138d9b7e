#include "export/TMPGEncDVDAuthorExporterQV.h"

#include "platform/Text.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"

#include <utility>

namespace {

const QString itemMarker = QStringLiteral("[ItemData]");

// The fields of an item record that are read, counted from 0.
enum Field { NumberField = 0, StartField = 2, EndField = 3, TextField = 5, FieldCount = 6 };

} // namespace

QString TMPGEncDVDAuthorExporterQV::ConvertTC(const QString &text) const
{
    const std::optional<TimeCode> importRate = GetTimeCodeImport();
    TimeCode timecode = importRate ? *importRate : GetTimeCode();
    const QStringList parts = text.split(u',');
    // A time without milliseconds stands on its second.
    QString frames = QStringLiteral("00");
    if (parts.size() > 1) {
        double count = Text::leadingNumber(parts[1]) / 1000 * timecode.GetSpeed();
        if (count < 0)
            count = 0;
        if (count >= timecode.GetFps())
            count = timecode.GetFps() - 1;
        // Rounding may reach the rate: SetTC carries that into the next second.
        frames = Text::format(count, QStringLiteral("00"));
    }
    const QString digits = QString(parts[0].trimmed() + u':' + frames).remove(u'.').remove(u':').remove(u';');
    timecode.SetTC(Text::leadingInt(digits));
    return timecode.GetText();
}

QStringList TMPGEncDVDAuthorExporterQV::ParseCVSLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << std::exchange(field, QString());
        else
            field += c;
    }
    fields << field;
    return fields;
}

void TMPGEncDVDAuthorExporterQV::ImportEvent(const QString &text)
{
    titles.clear();
    const qint32 marker = Text::indexOfIgnoreCase(text, itemMarker);
    if (marker == 0) {
        if (text.trimmed().isEmpty())
            return;
        throw ExportError(Labels::text("tmpgnosection", "the file has no \"^1\" section", {itemMarker}));
    }
    const QStringList lines = Text::toCR(Text::mid(text, marker + Text::length(itemMarker))).split(u'\r');
    for (const QString &line : lines) {
        const QStringList fields = ParseCVSLine(line);
        if (fields.size() < FieldCount)
            continue;
        auto title = std::make_shared<OneTitle>(style);
        title->SetInOut(ConvertTC(fields[StartField]), ConvertTC(fields[EndField]));
        title->SetItemFilename(Text::leadingInt(fields[NumberField]), false);
        title->AddLine(fields[TextField].trimmed());
        titles << title;
    }
    if (titles.isEmpty())
        throw ExportError(Labels::text("tmpgnoitem", "the \"^1\" section holds no item of six fields "
                                                     "(number, -, start, end, -, text)",
                                       {itemMarker}));
}

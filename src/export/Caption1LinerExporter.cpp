#include "export/Caption1LinerExporter.h"

#include "platform/Text.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"

void Caption1LinerExporter::ImportEvent(const QString &text)
{
    const std::optional<TimeCode> importRate = GetTimeCodeImport();
    TimeCode timecode = importRate ? *importRate : GetTimeCode();
    const TimecodeDigits::LabelRate labels = timecode.GetLabelRate();
    TimeCode split = timecode.Clone();
    split.SetFrames(application.splitdistance);
    titles.clear();

    qint32 number = 0;
    // The caption that the next caption line ends: its time and text.
    std::optional<std::pair<QString, QString>> open;
    const auto close = [&](const QString &out) {
        const auto &[in, caption] = *open;
        if (caption.isEmpty())
            return;
        auto title = std::make_shared<OneTitle>(style);
        title->SetInOut(in, out);
        title->SetItemFilename(++number, false);
        QStringList lines;
        for (const QString &piece : caption.split(QStringLiteral("//")))
            lines << piece.trimmed();
        AddTextLines(*title, lines);
        titles << title;
    };
    qsizetype skipped = 0; // captions whose time cannot be read
    for (const QString &line : Text::fileToCR(text).split(u'\r')) {
        if (line.trimmed().isEmpty())
            continue;
        const QString time = Text::left(line, 11);
        const QString caption = Text::mid(line, 13);
        // A time that is no label ends the caption before where its end is
        // not known, as the last one ends, and opens none: its caption is
        // skipped and named.
        const std::optional<QString> label = TimecodeDigits::labelText(time, labels);
        if (!label) {
            if (open)
                close(QString());
            open.reset();
            if (!caption.isEmpty())
                unreadabletimes.append(
                    {number + ++skipped, caption.section(QStringLiteral("//"), 0, 0).trimmed(), time});
            continue;
        }
        if (open) {
            timecode.SetText(*label);
            timecode.Minus(split);
            close(timecode.GetText());
        }
        open.emplace(*label, caption);
    }
    if (open)
        close(QString());
    if (titles.isEmpty() && unreadabletimes.isEmpty() && !text.trimmed().isEmpty())
        throw ExportError(Labels::text("captionlinernocaption", "no caption was found: a caption line holds its "
                                                                "timecode in columns 1 to 11 and its text from column 13"));
}

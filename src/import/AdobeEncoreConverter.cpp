#include "import/AdobeEncoreConverter.h"

#include "export/EncoreTitleLine.h"
#include "export/SkippedBlock.h"
#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"

namespace ImportFormats {
extern const ImportFormat adobeEncoreText; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat adobeEncoreText; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::adobeEncoreText = {
    .label = "Adobe Encore Text",
    .converter = makeConverter<AdobeEncoreConverter>,
    .exportRow = &ExportFormats::adobeEncoreText,
};

AdobeEncoreConverter::AdobeEncoreConverter() : cTitlelistConverter(ImportFormats::adobeEncoreText) {}

void AdobeEncoreConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"encoreskippedone", "1 line before the first title was skipped: it holds no timecodes.",
                              "encoreskippedmany", "^1 lines before the first title were skipped: they hold no timecodes."});
    const QStringList lines = ReaderContext::lines(text);
    const qint32 last = qint32(lines.size()) - 1;
    qint32 count = 0;
    qint32 oneTime = 0;
    std::pair<qint32, QString> firstOneTime; // its line (from 1) and text
    for (qint32 i = 0; i <= last; ++i) {
        const QString &line = lines[i];
        // Words part at every white space: a no-break space beside a time
        // parts it from its neighbours as a blank does; the text keeps it.
        const EncoreTitleLine::Words cut = EncoreTitleLine::words(line);
        const QStringList &fields = cut.words;
        // A line with two times in their place is a title's, whether or not
        // the rule of labels reads them: one it refuses is skipped and
        // named, never taken as text. The title's number is not kept.
        if (const std::optional<qsizetype> at = EncoreTitleLine::inWord(fields)) {
            const qsizetype in = *at;
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), fields[in]);
            title.ende = ConverterTime::labelPoint(title, Tc(), fields[in + 1]);
            // The text follows the one separator after the out time.
            const qsizetype end = cut.starts[in + 1] + fields[in + 1].size();
            title.lines << (end < line.size() ? line.mid(end + 1) : QString());
            titlelist.titles.append(title);
        } else if (count > 0) {
            titlelist.titles.last().lines << line;
            // One time in the times' place, where a title line holds two: a
            // text line by the format's rule, or a title line whose other
            // label is empty or has a blank inside. Told, never passed over.
            if (EncoreTitleLine::holdsOneTime(fields) && oneTime++ == 0)
                firstOneTime = {i + 1, line};
        } else if (!line.trimmed().isEmpty()) {
            run.Skipped();
        }
        ProgressStep(count, last);
        if (UserCancelled())
            break;
    }
    if (oneTime > 0) {
        const bool one = oneTime == 1;
        ShowMessage(documentname + QStringLiteral(": ")
                    + (one ? Labels::text("encoreonetimeone", "1 line holds one time where a title line holds two: it "
                                                              "was read as text of the title above.")
                           : Labels::text("encoreonetimemany",
                                          "^1 lines hold one time where a title line holds two: they were read as "
                                          "text of the titles above.",
                                          {QString::number(oneTime)}))
                    + u' '
                    + SkippedBlock::where(firstOneTime.first, SkippedBlock::quoted(firstOneTime.second), one));
    }
    run.CloseTimed(text);
}

#include "import/EuroLabConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QString inMark = QStringLiteral("in: ");
const QString outMark = QStringLiteral("out: ");

} // namespace

namespace ImportFormats {
extern const ImportFormat euroLab; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::euroLab = {
    .label = "EuroLab",
    .converter = makeConverter<EuroLabConverter>,
};

EuroLabConverter::EuroLabConverter() : cTitlelistConverter(ImportFormats::euroLab) {}

void EuroLabConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"eurolabskipped", "the first title's in point reads as 00:00:00:00: the file begins "
                                                "with its \"in: \" line, where a header line belongs."});
    TimeCodeOld &tc = Tc();
    const QStringList records = ReaderContext::split(text, QStringLiteral("\r") + inMark, Qt::CaseInsensitive);
    qint32 count = 0;
    bool open = false;
    for (qsizetype r = 0; r < records.size(); ++r) {
        const QString &record = records[r];
        if (record.isEmpty() || record.startsWith(QLatin1Char('#')))
            continue;
        QStringList lines = ReaderContext::linesWithEmptyLast(record);
        if (lines.last().trimmed().isEmpty())
            lines.removeLast();
        if (lines.size() < 3)
            continue;
        // A first record that begins with its "in: " line has the mark in
        // the place of its in point, which reads as 0, as the run says.
        const bool markFirst = r == 0 && Text::startsWithIgnoreCase(record, inMark);
        if (markFirst)
            run.Skipped();
        const QString in = markFirst ? QStringLiteral("0") : lines.first();
        QString out = lines.last();
        if (const qsizetype mark = out.indexOf(outMark, 0, Qt::CaseInsensitive); mark >= 0)
            out.remove(mark, outMark.size());
        // An in point past the day closes no open title: that one keeps its
        // open out point, as the last title does.
        if (const std::optional<QString> at = ConverterTime::fromFeet(tc, in); open && at) {
            // The split distance passes as the timecode 00:00:00:ff.
            titlelist.titles.last().ende = tc.TCtoText(tc.TCminus(tc.TextToTC(*at), splitdistance));
        }
        open = out.startsWith(QStringLiteral("0.0"));
        cTitle title;
        title.start = ConverterTime::feetPoint(title, tc, in);
        title.ende = ConverterTime::feetPoint(title, tc, out);
        title.filename(Text::format(++count, QStringLiteral("0000")));
        title.lines = lines.mid(1, lines.size() - 2);
        titlelist.titles.append(title);
    }
    run.Close();
}

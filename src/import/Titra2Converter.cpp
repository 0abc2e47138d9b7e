#include "import/Titra2Converter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QString blank = QStringLiteral(" ");

// Whether a block that begins with an empty line holds text after it: a title
// that two empty lines in a row cut off from its header.
bool holdsText(const QStringList &lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat titra2; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::titra2 = {
    .label = "Titra 2",
    .converter = makeConverter<Titra2Converter>,
};

Titra2Converter::Titra2Converter() : cTitlelistConverter(ImportFormats::titra2) {}

void Titra2Converter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"titra2skippedone",
                              "1 block was skipped: it begins with an empty line, as two empty lines stand before it.",
                              "titra2skippedmany", "^1 blocks were skipped: they begin with an empty line, as two "
                                                   "empty lines stand before them."});
    Tc().Gauge(35);
    const QStringList blocks = ReaderContext::blocks(text);
    run.Units(blocks, qint32(blocks.size()) - 1, [&](const QString &block) {
        const QStringList lines = ReaderContext::lines(block);
        const QString header = lines.value(0);
        // Blanks before a padded number are none of it.
        const qint32 number = Text::leadingInt(ReaderContext::words(header).value(0));
        if (number <= 0) {
            if (header.isEmpty() && holdsText(lines))
                run.Skipped();
            return true;
        }
        // A "-" before a position's digits is its sign ("2 -0001.00-0002.00"),
        // which makes it none: the dash that parts the two is the next.
        const auto [in, out] = ConverterTime::inAndOut(header);
        cTitle title;
        title.eventnr = number;
        title.start = ConverterTime::feetPoint(title, Tc(), Text::fields(in.toString(), blank).last());
        title.ende = ConverterTime::feetPoint(title, Tc(), Text::field(out.toString(), blank, 1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines[i].startsWith(QStringLiteral("**")))
                title.addBlockLine(QStringLiteral("/ ") + lines[i]);
            else if (!lines[i].isEmpty())
                title.lines << lines[i];
        }
        titlelist.titles.append(title);
        return true;
    });
    run.Close();
}

/*
 * Cuts running text into numbered titles by the length of its words. DoConvert takes the
 * paragraphs in turn and hands each to Wrap, which fills a title word by word and closes it when
 * the next word would reach the limit. Words then move between neighbouring titles, so that a
 * title can end after punctuation and a very short last one is filled up.
 */
#include "import/TransscriptConverter.h"

#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString blank = QStringLiteral(" ");

bool endsWithBreak(const QString &word)
{
    static const QString breaks = QStringLiteral(".:?!,;-");
    return !word.isEmpty() && breaks.contains(word.back());
}

// The last `count` words of title move to the front of carried.
void carry(QStringList &title, QStringList &carried, qsizetype count)
{
    // Taking from the back and prepending keeps the words in reading order; title must hold at
    // least `count` words.
    for (; count > 0; --count)
        carried.prepend(title.takeLast());
}

} // namespace

namespace ImportFormats {
extern const ImportFormat transscript; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::transscript = {
    .label = "Transscript",
    .converter = makeConverter<TransscriptConverter>,
};

TransscriptConverter::TransscriptConverter() : cTitlelistConverter(ImportFormats::transscript) {}

void TransscriptConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    // Runs on across paragraphs, so the numbering does not restart with each.
    qint32 count = 0;
    for (const QString &paragraph : ReaderContext::blocks(text)) {
        for (const QString &titleText : Wrap(paragraph)) {
            cTitle title;
            title.eventnr = ++count;
            title.lines = ReaderContext::lines(titleText);
            titlelist.titles.append(title);
        }
        if (UserCancelled())
            break;
    }
    run.Close();
}

QStringList TransscriptConverter::Wrap(const QString &text) const
{
    const qint32 limit = 2 * charactercount;
    QStringList titles;
    QStringList current;
    qint32 length = 0;
    for (const QString &word : ReaderContext::split(QString(text).replace(QLatin1Char('\r'), blank), blank)) {
        length += Text::length(word);
        if (length < limit) {
            current << word;
            continue;
        }
        // Full: a title ends after a break character among its last three words.
        QStringList carried;
        // From four words up, giving away two still leaves two. In "a b c. d" the last word but
        // one ends in a point, so only "d" moves on.
        if (current.size() >= 4) {
            if (endsWithBreak(current[current.size() - 2]))
                carry(current, carried, 1);
            else if (endsWithBreak(current[current.size() - 3]))
                carry(current, carried, 2);
        }
        if (!current.isEmpty())
            titles << current.join(blank);
        current = carried << word;
        length = Text::length(word);
    }
    if (current.isEmpty())
        return titles;
    // A last title of one or two words takes up to two words of a long one before it.
    if (current.size() <= 2 && !titles.isEmpty()) {
        QStringList earlier = titles.takeLast().split(blank);
        // A title gives up a word only while it has five or more and so keeps four: six words
        // before a single one become four and three.
        if (earlier.size() >= 5)
            carry(earlier, current, 1);
        if (current.size() <= 2 && earlier.size() >= 5)
            carry(earlier, current, 1);
        titles << earlier.join(blank);
    }
    titles << current.join(blank);
    return titles;
}

/*
 * Holds the checks that fuzzing runs against arbitrary input: each returns an empty string when
 * its rule holds, or a sentence that names the broken one. titleList takes raw text through
 * splitting, joining, editing and cutting, then puts a tidied copy into a document state and ends
 * with documentReopens. documentReopens saves and opens a state twice through a scratch file.
 * styleOutsideLimits stands apart and compares a style's numbers with the input limits. The checks
 * stop at the first broken rule.
 */
#include "FuzzInvariants.h"

#include "document/DocumentState.h"
#include "document/XmlDocumentFile.h"
#include "platform/InputLimits.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"
#include "titles/TitleSplitJoin.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace FuzzInvariants {

namespace {

// The same size for every opening, so two openings of the same bytes cannot differ because of it.
const QSize kScreen(1920, 1080);

// Titles cut and joined per input: enough to meet every kind of block.
constexpr int kSplitTitles = 20;

// Writes the bytes to a scratch file and opens it into the given state. The one file name is used
// again each time, so an earlier save is overwritten. False means that either the writing or the
// opening failed.
bool reopened(const QByteArray &saved, DocumentState &into)
{
    const FileRef file = scratchFile(QStringLiteral("reopened.crn"));
    QFile out(file.path());
    // A short write counts as a failure, otherwise a truncated document would be blamed on the
    // reader.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(saved) != saved.size())
        return false;
    // Closing writes out what is still buffered; the reader opens the file by its path and would
    // miss it.
    out.close();
    return XmlDocumentFile::openxmldocument(into, file, kScreen).ok;
}

// Cutting and joining may move or change the white space between words, so texts are compared
// without blanks, tabs and line ends.
QString withoutBlanks(QString text)
{
    text.remove(u' ');
    text.remove(u'\t');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// "" when the title of blocks[k] cut in two and joined again keeps its words.
QString splitAndJoin(const QStringList &blocks, qsizetype k, const std::shared_ptr<Subtitle> &style)
{
    const QString block = blocks[k];
    const QString text = TitleSplitJoin::fullText(block);
    // The cut is placed by the title's full text. The two time points lie one frame apart and are
    // the same for every input.
    const TitleSplitJoin::SplitResult parts = TitleSplitJoin::split(
        block, TitleSplitJoin::divisionPoint(text), QStringLiteral("00:00:01:00"),
        QStringLiteral("00:00:01:01"), style);
    QStringList cut = blocks;
    // The first part takes the old place and the second goes right after it, so exactly one block
    // more is expected.
    cut[k] = parts.first;
    cut.insert(k + 1, parts.second);
    // Counted after joining and splitting the whole list again, so that a part which is empty or
    // holds an empty line shows up as a wrong number of blocks.
    if (TitleListText::splitBlocks(TitleListText::joinBlocks(cut)).size() != blocks.size() + 1)
        return QStringLiteral("cutting a title did not give two titles");
    const QString joined = TitleSplitJoin::join(parts.first, parts.second, style);
    if (withoutBlanks(TitleSplitJoin::fullText(joined)) != withoutBlanks(text))
        return QStringLiteral("cutting a title and joining the parts lost words");
    return {};
}

// Edits of the text (characters of the text itself put in at a few places)
// re-split around the edit as the whole edited text splits.
QString resplitAroundEdits(const QString &text)
{
    // The spans of the unedited text, from which every edit below starts.
    const QList<TitleListText::BlockSpan> spans = TitleListText::splitBlockSpans(text);
    // Start, a third, the middle and the end. For a text of 10 characters the second place is 3: 3
    // characters are removed there and the 3 from index 1 are put in.
    for (const qsizetype position : {qsizetype(0), text.size() / 3, text.size() / 2, text.size()}) {
        // Limited to what follows the position, so that nothing is removed past the end.
        const qsizetype removed = std::min<qsizetype>(text.size() - position, position % 4);
        const QString inserted = text.mid(position / 2, position % 5);
        const QString edited = QString(text).replace(position, removed, inserted);
        // A fresh copy for each edit, because the call below changes the list in place.
        QList<TitleListText::BlockSpan> again = spans;
        // The length passed is that of the text before the edit; the edited text goes in
        // separately.
        TitleListText::resplitBlockSpans(again, edited, ChangedSpan::edit(position, removed, text.size()));
        if (again != TitleListText::splitBlockSpans(edited))
            return QStringLiteral("the blocks found again around an edit differ from the whole text's");
    }
    return {};
}

} // namespace

FileRef scratchFile(const QString &name)
{
    // Created at the first call and kept until the program ends, when QTemporaryDir removes it
    // with its files. The same name gives the same path each time.
    static QTemporaryDir folder;
    return FileRef(folder.filePath(name));
}

QString documentReopens(const DocumentState &state)
{
    const Dictionary header; // no dates: the same state gives the same bytes
    const QByteArray saved = XmlDocumentFile::serialise(state, header);
    DocumentState second;
    if (!reopened(saved, second))
        return QStringLiteral("a saved document does not open");
    // After the first round only the title list is compared, since it must survive exactly.
    if (second.titlelist != state.titlelist)
        return QStringLiteral("saving and opening changed the title list");
    const QByteArray savedAgain = XmlDocumentFile::serialise(second, header);
    DocumentState third;
    if (!reopened(savedAgain, third))
        return QStringLiteral("a document saved twice does not open");
    // The whole document is compared from the second save on: whatever the first opening settled
    // must then stay the same, byte for byte.
    if (XmlDocumentFile::serialise(third, header) != savedAgain)
        return QStringLiteral("a second save and open changed the document");
    return {};
}

QString titleList(const QString &text)
{
    // Splits the text as it comes, with its own line ends, and joining must give back every
    // character.
    const QStringList blocks = TitleListText::splitBlocks(text);
    if (TitleListText::joinBlocks(blocks) != text)
        return QStringLiteral("the blocks do not join back into the text");
    if (const QString broken = resplitAroundEdits(text); !broken.isEmpty())
        return broken;

    const auto style = std::make_shared<Subtitle>();
    // Cutting titles works on text whose line ends are all "\r", so the blocks are split anew from
    // the converted text.
    const QStringList crBlocks = TitleListText::splitBlocks(Text::toCR(text));
    qsizetype titles = 0;
    for (qsizetype k = 0; k < crBlocks.size(); ++k) {
        if (TitleListText::isBlankBlock(crBlocks[k]))
            continue;
        // Every title that is not blank is counted, but only the first 20 are cut. The count must
        // go on beyond them because it is compared with the number of titles below.
        if (titles++ < kSplitTitles) {
            const QString broken = splitAndJoin(crBlocks, k, style);
            if (!broken.isEmpty())
                return broken;
        }
    }
    if (TitleListOperations::titlesFromText(text, style).size() != titles)
        return QStringLiteral("a block that is not blank gave no title");

    // The editor holds the list as the paste filter and the readers leave it.
    DocumentState state;
    // The list is cleaned and its long lines are split before saving, because documentReopens
    // demands that it come back unchanged.
    state.titlelist = TitleListText::splitLongLines(TitleListText::withoutControlCharacters(text),
                                                    InputLimits::maxLineLength);
    return documentReopens(state);
}

// Returns a message about the first field outside its range. The left, right and ver pointers are
// followed unchecked, so they must not be null.
QString styleOutsideLimits(const Subtitle &s)
{
    using namespace InputLimits;
    struct Field {
        const char *name;
        // All values are widened to double, so that one loop can compare whole numbers and
        // fractions alike.
        double value;
        Range range;
    };
    // The last three ranges come from the style itself: the side margins may reach its width and
    // ver its height, both ends included.
    const Field fields[] = {
        {"width", double(s.width), frameWidth},
        {"widthreal", double(s.widthreal), frameWidth},
        {"height", double(s.height), frameHeight},
        {"size", double(s.size), fontSize},
        {"antialiasing", double(s.antialiasing), InputLimits::antialiasing},
        {"textsoft", double(s.textsoft), softness},
        {"bordersoft", double(s.bordersoft), softness},
        {"rectsoft", double(s.rectsoft), softness},
        {"shadowsoft", double(s.shadowsoft), softness},
        {"borderwidth", double(s.borderwidth), borderWidth},
        {"shadowx", double(s.shadowx), shadowOffset},
        {"shadowy", double(s.shadowy), shadowOffset},
        {"textalpha", s.textalpha, opacity},
        {"borderalpha", s.borderalpha, opacity},
        {"rectalpha", s.rectalpha, opacity},
        {"shadowalpha", s.shadowalpha, opacity},
        {"leading", s.leading, InputLimits::leading},
        {"spacing", s.spacing, InputLimits::spacing},
        {"left", double(s.left->value), {0, s.width}},
        {"right", double(s.right->value), {0, s.width}},
        {"ver", double(s.ver->value), {0, s.height}},
    };
    for (const Field &field : fields) {
        // Written as a negated "inside" test so that a NaN is caught: every comparison with it is
        // false, and a plain "below or above" test would let it pass.
        if (!(field.value >= field.range.low && field.value <= field.range.high))
            return QStringLiteral("the style's %1 is %2, outside %3 to %4")
                .arg(QLatin1String(field.name))
                .arg(field.value)
                .arg(field.range.low)
                .arg(field.range.high);
    }
    return {};
}

} // namespace FuzzInvariants

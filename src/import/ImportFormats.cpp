/*
 * Answers every question about import formats from one table of pointers to rows that are defined
 * elsewhere. Looking up by import label, looking up by export label and building the menu each
 * walk that table from its start, so its order decides which row is met first. The table is
 * constant and holds addresses only, so it needs no code to run before its first use. Pointers and
 * spans handed out refer to static rows and stay valid while the program runs; the label lists are
 * fresh copies.
 */
#include "import/ImportFormats.h"

#include "export/ExportFormat.h"
#include "platform/Text.h"

#include <algorithm>

// The rows, each defined in its format's file. Only this file declares
// them: a new row rebuilds the list and its own file, nothing else.
namespace ImportFormats {
// A const object at namespace scope is private to its own file unless it is declared extern, so
// each row needs this word both here and where it is defined. A declaration alone offers nothing:
// a format is found and shown only once its address stands in the table below.
extern const ImportFormat adobeEncoreText;
extern const ImportFormat adobeEncoreImage;
extern const ImportFormat blueRayBDN;
extern const ImportFormat bsPlayer;
extern const ImportFormat avidDS;
extern const ImportFormat titra3;
extern const ImportFormat capMakerPlus;
extern const ImportFormat cavena890;
extern const ImportFormat cipTempo;
extern const ImportFormat cheetahAsc;
extern const ImportFormat cinetypFilm;
extern const ImportFormat cinetypTimeCode;
extern const ImportFormat cinetypTimeCode2;
extern const ImportFormat closedCaption;
extern const ImportFormat dcdmSubtitle;
extern const ImportFormat dlpCinema;
extern const ImportFormat captionOneliner;
extern const ImportFormat cmx3600;
extern const ImportFormat ebu;
extern const ImportFormat ebuTeletext;
extern const ImportFormat euroLab;
extern const ImportFormat euroLab2;
extern const ImportFormat fab;
extern const ImportFormat filmtextStudio;
extern const ImportFormat finalCutProTextEffect;
extern const ImportFormat flyingSky;
extern const ImportFormat ledit10;
extern const ImportFormat mauritiusFilm;
extern const ImportFormat mtlText;
extern const ImportFormat onlineCaptionMaker;
extern const ImportFormat pac;
extern const ImportFormat powerSubtitling;
extern const ImportFormat quickTime;
extern const ImportFormat softitler;
extern const ImportFormat softitrage;
extern const ImportFormat softniSub;
extern const ImportFormat sonicProducer;
extern const ImportFormat sonicScenarist;
extern const ImportFormat structuredTitles;
extern const ImportFormat stlText;
extern const ImportFormat cavenaSub;
extern const ImportFormat subrip;
extern const ImportFormat substationAlpha;
extern const ImportFormat tempo;
extern const ImportFormat timeCode;
extern const ImportFormat timeCodeAt;
extern const ImportFormat tmpgEncDvdAuthor;
extern const ImportFormat transscript;
extern const ImportFormat titra;
extern const ImportFormat titra2;
extern const ImportFormat titra4;
extern const ImportFormat titracode;
extern const ImportFormat scantitling;
} // namespace ImportFormats

namespace {

// One row per format, in the registry's fixed order (the order the session
// makes their objects in; the menu sorts the labels itself). A new row goes
// at the end.
const ImportFormat *const table[] = {
    &ImportFormats::adobeEncoreText,
    &ImportFormats::adobeEncoreImage,
    &ImportFormats::blueRayBDN,
    &ImportFormats::bsPlayer,
    &ImportFormats::avidDS,
    &ImportFormats::titra3,
    &ImportFormats::capMakerPlus,
    &ImportFormats::cavena890,
    &ImportFormats::cipTempo,
    &ImportFormats::cheetahAsc,
    &ImportFormats::cinetypFilm,
    &ImportFormats::cinetypTimeCode,
    &ImportFormats::cinetypTimeCode2,
    &ImportFormats::closedCaption,
    &ImportFormats::dcdmSubtitle,
    &ImportFormats::dlpCinema,
    &ImportFormats::captionOneliner,
    &ImportFormats::cmx3600,
    &ImportFormats::ebu,
    &ImportFormats::ebuTeletext,
    &ImportFormats::euroLab,
    &ImportFormats::euroLab2,
    &ImportFormats::fab,
    &ImportFormats::filmtextStudio,
    &ImportFormats::finalCutProTextEffect,
    &ImportFormats::flyingSky,
    &ImportFormats::ledit10,
    &ImportFormats::mauritiusFilm,
    &ImportFormats::mtlText,
    &ImportFormats::onlineCaptionMaker,
    &ImportFormats::pac,
    &ImportFormats::powerSubtitling,
    &ImportFormats::quickTime,
    &ImportFormats::softitler,
    &ImportFormats::softitrage,
    &ImportFormats::softniSub,
    &ImportFormats::sonicProducer,
    &ImportFormats::sonicScenarist,
    &ImportFormats::structuredTitles,
    &ImportFormats::stlText,
    &ImportFormats::cavenaSub,
    &ImportFormats::subrip,
    &ImportFormats::substationAlpha,
    &ImportFormats::tempo,
    &ImportFormats::timeCode,
    &ImportFormats::timeCodeAt,
    &ImportFormats::tmpgEncDvdAuthor,
    &ImportFormats::transscript,
    &ImportFormats::titra,
    &ImportFormats::titra2,
    &ImportFormats::titra4,
    &ImportFormats::titracode,
    &ImportFormats::scantitling,
};

} // namespace

namespace ImportFormats {

// The span views the table itself, in registry order. That is not the menu's order, so a position
// in menuLabels must not be used as an index here.
std::span<const ImportFormat *const> rows()
{
    return table;
}

// The first match is the answer, which is enough because no two labels differ by case alone. A new
// row has to keep to that, or the later of the two could never be found.
const ImportFormat *find(const QString &label)
{
    for (const ImportFormat *row : table) {
        if (Text::equalsIgnoreCase(QString::fromUtf8(row->label), label))
            return row;
    }
    return nullptr;
}

// Sorts a copy of the labels and leaves the table as it is. A chosen menu entry gets back to its
// row by its label, through find.
QStringList menuLabels()
{
    QStringList labels;
    for (const ImportFormat *row : table)
        labels << QString::fromUtf8(row->label);
    return sorted(labels);
}

// The link between the two menus is stored on the import row, so this direction is one find, while
// importRowOf has to search the links.
const ExportFormat *exportRowOf(const QString &importLabel)
{
    const ImportFormat *row = find(importLabel);
    return row ? row->exportRow : nullptr;
}

// Compares the label of the linked export row, not the import row's own, since the two may differ.
// Rows that are read only have no link, so exportRow is tested before its label is read. If
// several rows link to one export row, the first in the table is returned.
const ImportFormat *importRowOf(const QString &exportLabel)
{
    for (const ImportFormat *row : table) {
        if (row->exportRow && Text::equalsIgnoreCase(QString::fromUtf8(row->exportRow->label), exportLabel))
            return row;
    }
    return nullptr;
}

QStringList sorted(QStringList labels)
{
    // The comparison must be strictly "less", as the sort requires; labels equal but for case
    // count as equal and stay in the order given: "b", "A", "a" becomes "A", "a", "b". Digits
    // compare as characters, so "X 10" comes before "X 2".
    std::stable_sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return labels;
}

} // namespace ImportFormats

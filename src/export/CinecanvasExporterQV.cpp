/*
 * Writes the timed titles as a DCSubtitle XML document and hands reading to the base class's
 * ReadSubtitles. ExportEvent builds the head as an XmlNode tree and passes it to a ClipWriter,
 * through which WriteClip adds one Subtitle element per timed title. StandIns and TitleTally
 * gather what was changed on the way, and their messages are given as warnings after the last
 * title. The call to finish comes last and gives the file's bytes.
 */
#include "export/CinecanvasExporterQV.h"

#include "export/FaceRuns.h"
#include "export/StandIns.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/UniqueID.h"
#include "titles/OneTitle.h"

#include <QStringTokenizer>

namespace ExportFormats {
// A const object at namespace scope is local to its source file unless first declared extern;
// without this line the registry could not link to it.
extern const ExportFormat dlpCinema; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"fonttag", true},
    {"fontfile", ""},
    {"language", "English"},
    {"reelnumber", "1"},
};

const DigitalCinemaExporter::PlacementNames placement{QStringLiteral("HAlign"), QStringLiteral("HPosition"),
                                                      QStringLiteral("VAlign"), QStringLiteral("VPosition")};
const QString underlined = QStringLiteral("Underlined");

} // namespace

constinit const ExportFormat ExportFormats::dlpCinema = {
    .label = "DLP Cinema",
    .make = makeExporter<CinecanvasExporterQV>,
    .extension = ".xml",
    .options = defaultOptions,
    .encoding = "UTF-8",
};

CinecanvasExporterQV::CinecanvasExporterQV() : DigitalCinemaExporter(ExportFormats::dlpCinema, QStringLiteral("\t"))
{
}

QByteArray CinecanvasExporterQV::ExportEvent()
{
    bool fonttag = false;
    QString fontfile;
    QString language;
    QString reelnumber;
    DictionaryExtensions::GetBoolean(dict, QStringLiteral("fonttag"), fonttag);
    DictionaryExtensions::GetString(dict, QStringLiteral("fontfile"), fontfile);
    DictionaryExtensions::GetString(dict, QStringLiteral("language"), language);
    DictionaryExtensions::GetString(dict, QStringLiteral("reelnumber"), reelnumber);

    // Starts a fresh document each time, so that a second export does not add to the tree of the
    // first.
    xdoc = XmlNode::createDocument();
    xdoc.appendChild(XmlNode::createComment(QStringLiteral("Created with Quoravista Corantine ")
                                            + application.shortVersion + u'.'));
    if (!fontfile.isEmpty())
        xdoc.appendChild(XmlNode::createComment(QStringLiteral("You need to put the font file ") + fontfile
                                                + QStringLiteral(" into the same folder than the XML file")));
    XmlNode root = XmlNode::createElement(QStringLiteral("DCSubtitle"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    xdoc.appendChild(root);

    myuid = UniqueID::GetUniqueID();
    root.appendChild(TextElement(QStringLiteral("SubtitleID"), myuid));
    root.appendChild(TextElement(QStringLiteral("MovieTitle"), documentname));
    root.appendChild(TextElement(QStringLiteral("ReelNumber"), reelnumber));
    root.appendChild(TextElement(QStringLiteral("Language"), language));
    // The Id here must match the one on Font below; without a font file neither is written, so
    // Font does not name a font that was not loaded.
    if (!fontfile.isEmpty()) {
        XmlNode load = XmlNode::createElement(QStringLiteral("LoadFont"));
        load.setAttribute(QStringLiteral("Id"), QStringLiteral("theFont"));
        load.setAttribute(QStringLiteral("URI"), fontfile);
        root.appendChild(load);
    }

    XmlNode font = XmlNode::createElement(QStringLiteral("Font"));
    if (!fontfile.isEmpty())
        font.setAttribute(QStringLiteral("Id"), QStringLiteral("theFont"));
    font.setAttribute(QStringLiteral("Italic"), QStringLiteral("no"));
    SetColorAndEffect(font);
    font.setAttribute(QStringLiteral("Size"), QString::number(TitleSize()));
    XmlNode parent = root;
    // Font is filled in either way but joins the tree when fonttag is on; otherwise the Subtitle
    // elements hang directly below the root, and this element's colour, effect and size are not
    // written.
    if (fonttag) {
        root.appendChild(font);
        parent = font;
    }

    ClipWriter clips(*this, xdoc, parent, fonttag ? 2 : 1);
    // Counts the written titles, while index + 1 gives the place in the list: with the second of
    // three titles untimed, the third gets SpotNumber 2 but is reported as 3 in the warnings.
    qint32 spot = 0;
    const TimeCode rate = GetTimeCode();
    StandIns standIns;
    TitleTally moved = MovedInside();
    ForEachTitle([&](OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        // The format's readers take a line's first tab and the blanks
        // around it for the file's layout: a tab is written as a blank, a
        // line without the blanks around it, and a line of blanks has no
        // element.
        const QString text = standIns.withoutPadding(
            standIns.replaced(title.GetText(), QStringLiteral("\t"), QStringLiteral(" "), index + 1), index + 1);
        if (WriteClip(clips, ++spot, title, text, rate))
            moved.add(index + 1);
    });
    Warn(standIns.message());
    Warn(moved.message());
    return clips.finish();
}

bool CinecanvasExporterQV::WriteClip(ClipWriter &clips, qint32 number, const OneTitle &title, const QString &text,
                                     const TimeCode &rate) const
{
    // Works on a clone because SetText changes the TimeCode, and rate is shared by all titles of
    // the run.
    const auto ticks = [&rate](const QString &point) {
        TimeCode at = rate.Clone();
        at.SetText(point);
        return at.GetTextDLP();
    };
    const Subtitle &own = title.outputStyle();
    clips.start(QStringLiteral("Subtitle"));
    clips.attribute(QStringLiteral("SpotNumber"), number);
    clips.attribute(QStringLiteral("TimeIn"), ticks(title.GetInPoint()));
    clips.attribute(QStringLiteral("TimeOut"), ticks(title.GetOutPoint()));
    clips.attribute(QStringLiteral("FadeUpTime"), u"0");
    clips.attribute(QStringLiteral("FadeDownTime"), u"0");

    // The title's own faces stand around each line, as the style of the whole
    // title; its tagged runs stand inside their line, a face left open going
    // on in the next line. A line of blanks only has no element.
    const FaceRuns::Faces whole{own.bold, own.italic, own.underline};
    const qint32 count = qint32(text.count(u'\r')) + 1;
    FaceRuns::Faces open;
    qint32 i = 0;
    bool moved = false;
    for (const QStringView line : QStringTokenizer(text, u'\r')) {
        ++i;
        if (ShowsNothing(line, open))
            continue;
        if (whole.any())
            StartFace(clips, whole, underlined);
        // StartLine stands left of the || because it also opens the line's element; the other way
        // round it would be skipped after the first moved line.
        moved = StartLine(clips, own, count, i, placement) || moved;
        WriteRuns(clips, line, open, whole, underlined);
        clips.end();
        if (whole.any())
            clips.end();
    }
    clips.end();
    return moved;
}

void CinecanvasExporterQV::ImportEvent(const QString &text)
{
    ImportEventInPieces(TextPiece::of(text));
}

void CinecanvasExporterQV::ImportEventInPieces(const TextPieces &text)
{
    ReadSubtitles(text, {QStringLiteral("DCSubtitle"), TimeForm::Ticks, true});
}

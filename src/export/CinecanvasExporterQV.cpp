#include "export/CinecanvasExporterQV.h"

#include "export/FaceRuns.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/UniqueID.h"
#include "titles/OneTitle.h"

#include <algorithm>

namespace ExportFormats {
extern const ExportFormat dlpCinema; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"fonttag", true},
    {"fontfile", ""},
    {"language", "English"},
    {"reelnumber", "1"},
};

// A "Font" element that turns on the faces given.
XmlNode faceElement(const FaceRuns::Faces &faces)
{
    XmlNode face = XmlNode::createElement(QStringLiteral("Font"));
    if (faces.italic)
        face.setAttribute(QStringLiteral("Italic"), QStringLiteral("yes"));
    if (faces.underline)
        face.setAttribute(QStringLiteral("Underlined"), QStringLiteral("yes"));
    if (faces.bold)
        face.setAttribute(QStringLiteral("Weight"), QStringLiteral("bold"));
    return face;
}

} // namespace

constinit const ExportFormat ExportFormats::dlpCinema = {
    .label = "DLP Cinema",
    .make = makeExporter<CinecanvasExporterQV>,
    .extension = ".xml",
    .options = defaultOptions,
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
    if (fonttag) {
        root.appendChild(font);
        parent = font;
    }

    ClipWriter clips(*this, xdoc, parent, fonttag ? 2 : 1);
    qint32 spot = 0;
    ForEachTitle([&](OneTitle &title) {
        if (IsTimed(title))
            clips.add(AddClip(++spot, title));
    });
    return clips.finish();
}

XmlNode CinecanvasExporterQV::AddClip(qint32 number, const OneTitle &title) const
{
    const auto ticks = [this](const QString &point) {
        TimeCode at = GetTimeCode().Clone();
        at.SetText(point);
        return at.GetTextDLP();
    };
    const Subtitle &own = title.outputStyle();
    XmlNode subtitle = XmlNode::createElement(QStringLiteral("Subtitle"));
    subtitle.setAttribute(QStringLiteral("SpotNumber"), QString::number(number));
    subtitle.setAttribute(QStringLiteral("TimeIn"), ticks(title.GetInPoint()));
    subtitle.setAttribute(QStringLiteral("TimeOut"), ticks(title.GetOutPoint()));
    subtitle.setAttribute(QStringLiteral("FadeUpTime"), QStringLiteral("0"));
    subtitle.setAttribute(QStringLiteral("FadeDownTime"), QStringLiteral("0"));

    // The title's own faces stand around each line, as the style of the whole
    // title; its tagged runs stand inside their line, a face left open going
    // on in the next line.
    const FaceRuns::Faces whole{own.bold, own.italic, own.underline};
    const QStringList lines = Text::fields(title.GetText(), QStringLiteral("\r"));
    const qint32 count = qint32(lines.size());
    FaceRuns::Faces open;
    for (qint32 i = 1; i <= count; ++i) {
        const QList<FaceRuns::Run> runs = FaceRuns::of(lines[i - 1], open);
        if (std::all_of(runs.begin(), runs.end(), [](const FaceRuns::Run &run) { return run.text.trimmed().isEmpty(); }))
            continue;
        XmlNode text = XmlNode::createElement(QStringLiteral("Text"));
        if (const auto horizontal = HorizontalPlacement(own)) {
            text.setAttribute(QStringLiteral("HAlign"), horizontal->first);
            text.setAttribute(QStringLiteral("HPosition"), QString::number(horizontal->second));
        }
        text.setAttribute(QStringLiteral("VAlign"), QStringLiteral("top"));
        text.setAttribute(QStringLiteral("VPosition"), QString::number(VerticalPosition(own, count, i)));
        for (const FaceRuns::Run &run : runs) {
            const FaceRuns::Faces added{run.faces.bold && !whole.bold, run.faces.italic && !whole.italic,
                                        run.faces.underline && !whole.underline};
            if (!added.any()) {
                text.appendChild(XmlNode::createText(run.text));
                continue;
            }
            XmlNode face = faceElement(added);
            face.appendChild(XmlNode::createText(run.text));
            text.appendChild(face);
        }
        if (!whole.any()) {
            subtitle.appendChild(text);
            continue;
        }
        XmlNode face = faceElement(whole);
        face.appendChild(text);
        subtitle.appendChild(face);
    }
    return subtitle;
}

void CinecanvasExporterQV::ImportEvent(const QString &text)
{
    ReadSubtitles(text, {QStringLiteral("DCSubtitle"), TimeForm::Ticks, true});
}

#include "export/CinecanvasExporterQV.h"

#include "export/ExportFormats.h"
#include "platform/Text.h"
#include "style/QuickDrawCalls.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/UniqueID.h"
#include "titles/OneTitle.h"

namespace {

constexpr ExportOption defaultOptions[] = {
    {"fonttag", true},
    {"fontfile", ""},
    {"language", "English"},
    {"reelnumber", "1"},
};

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

    qint32 spot = 0;
    ForEachTitle([&](OneTitle &title) {
        if (IsTimed(title))
            parent.appendChild(AddClip(++spot, title));
    });
    return Serialise(xdoc);
}

XmlNode CinecanvasExporterQV::AddClip(qint32 number, const OneTitle &title) const
{
    const auto ticks = [this](const QString &point) {
        TimeCode at = GetTimeCode().Clone();
        at.SetText(point);
        return at.GetTextDLP();
    };
    const Subtitle &own = *title.style();
    XmlNode subtitle = XmlNode::createElement(QStringLiteral("Subtitle"));
    subtitle.setAttribute(QStringLiteral("SpotNumber"), QString::number(number));
    subtitle.setAttribute(QStringLiteral("TimeIn"), ticks(title.GetInPoint()));
    subtitle.setAttribute(QStringLiteral("TimeOut"), ticks(title.GetOutPoint()));
    subtitle.setAttribute(QStringLiteral("FadeUpTime"), QStringLiteral("0"));
    subtitle.setAttribute(QStringLiteral("FadeDownTime"), QStringLiteral("0"));

    const QStringList lines = Text::fields(title.GetTextWithStyle(), QStringLiteral("\r"));
    const qint32 count = qint32(lines.size());
    // A face opened and not closed on a line goes on in the next; a line is
    // in a face as a whole when any part of it is.
    bool boldCarry = false;
    bool italicCarry = false;
    bool underlineCarry = false;
    for (qint32 i = 1; i <= count; ++i) {
        const QString &line = lines[i - 1];
        if (line.isEmpty())
            continue;
        bool bold = boldCarry || own.bold;
        bool italic = italicCarry || own.italic;
        bool underline = underlineCarry || own.underline;
        QString words;
        for (const QString &token : QuickDrawCalls::TokenizeTaggedString(line)) {
            if (token == QLatin1String("<b>"))
                bold = boldCarry = true;
            else if (token == QLatin1String("</b>"))
                boldCarry = false;
            else if (token == QLatin1String("<i>"))
                italic = italicCarry = true;
            else if (token == QLatin1String("</i>"))
                italicCarry = false;
            else if (token == QLatin1String("<u>"))
                underline = underlineCarry = true;
            else if (token == QLatin1String("</u>"))
                underlineCarry = false;
            else
                words += token;
        }
        if (words.trimmed().isEmpty())
            continue;

        XmlNode text = XmlNode::createElement(QStringLiteral("Text"));
        if (const auto horizontal = HorizontalPlacement(own)) {
            text.setAttribute(QStringLiteral("HAlign"), horizontal->first);
            text.setAttribute(QStringLiteral("HPosition"), QString::number(horizontal->second));
        }
        text.setAttribute(QStringLiteral("VAlign"), QStringLiteral("top"));
        text.setAttribute(QStringLiteral("VPosition"), QString::number(VerticalPosition(own, count, i)));
        text.appendChild(XmlNode::createText(words));
        if (!bold && !italic && !underline) {
            subtitle.appendChild(text);
            continue;
        }
        XmlNode face = XmlNode::createElement(QStringLiteral("Font"));
        if (italic)
            face.setAttribute(QStringLiteral("Italic"), QStringLiteral("yes"));
        if (underline)
            face.setAttribute(QStringLiteral("Underlined"), QStringLiteral("yes"));
        if (bold)
            face.setAttribute(QStringLiteral("Weight"), QStringLiteral("bold"));
        face.appendChild(text);
        subtitle.appendChild(face);
    }
    return subtitle;
}

void CinecanvasExporterQV::ImportEvent(const QString &text)
{
    ReadSubtitles(text, {QStringLiteral("DCSubtitle"), TimeForm::Ticks, true});
}

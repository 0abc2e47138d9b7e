#include "export/SmilMarkup.h"
#include "export/TitleExporterQV.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"

namespace ExportFormats {
extern const ExportFormat quickTimeSmilTextUnder; // listed in ExportRegistry.cpp
extern const ExportFormat quickTimeSmilTextOver;
} // namespace ExportFormats

namespace {

// "QuickTime SMIL Text (under)" and "(over)": a SMIL presentation that plays
// the document's movie and, in a region two text lines high under the movie
// or over its bottom edge, the QuickTime text file exported beside it under
// its default name. Times, style and text all come from that file. The
// layout takes the movie's size, so a document without a loaded movie is
// refused.
class SMILTextExporter : public TitleExporterQV {
public:
    explicit SMILTextExporter(bool overframe);

    // The title region lies over the movie's bottom edge, not under it.
    bool overframe = false;

protected:
    bool NeedsDocumentWindowEvent() const override { return true; }
    QByteArray ExportEvent() override;
    QString GetCreatorEvent() const override;
    QString GetTypeEvent() const override;
};

} // namespace

constinit const ExportFormat ExportFormats::quickTimeSmilTextUnder = {
    .label = "QuickTime SMIL Text (under)",
    .make = makeExporter<SMILTextExporter, false>,
    .extension = ".smil.mov",
    .encoding = "UTF-8",
};

constinit const ExportFormat ExportFormats::quickTimeSmilTextOver = {
    .label = "QuickTime SMIL Text (over)",
    .make = makeExporter<SMILTextExporter, true>,
    .extension = ".smil.mov",
    .encoding = "UTF-8",
};

SMILTextExporter::SMILTextExporter(bool overframe)
    : TitleExporterQV(overframe ? ExportFormats::quickTimeSmilTextOver : ExportFormats::quickTimeSmilTextUnder),
      overframe(overframe)
{
}

QByteArray SMILTextExporter::ExportEvent()
{
    const QString movie = GetMovieFileName();
    const qint32 w = GetMovieWidth();
    const qint32 h = GetMovieHeight();
    if (movie.isEmpty() || w <= 0 || h <= 0)
        throw ExportError(Labels::text(
            "smiltextnomovie", "The document has no loaded movie: a QuickTime SMIL Text presentation takes its size "
                               "from the document's movie. Attach the movie to the document first."));
    const qint32 t = 2 * requireStyle().TextHeight();
    const qint32 top = overframe ? h - t : h;
    // The text stream is the QuickTime text file's default name, with the
    // title's double quotes made apostrophes as in the presentation's title.
    QString name = documentname;
    name.replace(u'"', u'\'');
    using SmilMarkup::quoted;
    using SmilMarkup::tag;
    QStringList lines = SmilMarkup::head(documentname);
    lines << tag(QStringLiteral("root-layout"),
                 {{QStringLiteral("background-color"), QStringLiteral("black")},
                  {QStringLiteral("width"), QString::number(w)},
                  {QStringLiteral("height"), QString::number(top + t)}},
                 QStringLiteral("/>"))
          << tag(QStringLiteral("region"),
                 {{QStringLiteral("id"), QStringLiteral("videoregion")},
                  {QStringLiteral("top"), QStringLiteral("0")},
                  {QStringLiteral("left"), QStringLiteral("0")},
                  {QStringLiteral("width"), QString::number(w)},
                  {QStringLiteral("height"), QString::number(h)},
                  {QStringLiteral("fit"), QStringLiteral("fill")}},
                 QStringLiteral("/>"))
          << tag(QStringLiteral("region"),
                 {{QStringLiteral("id"), QStringLiteral("titleregion")},
                  {QStringLiteral("top"), QString::number(top)},
                  {QStringLiteral("left"), QStringLiteral("0")},
                  {QStringLiteral("width"), QString::number(w)},
                  {QStringLiteral("height"), QString::number(t)}},
                 QStringLiteral("  fit=\"fill\"/>"));
    lines << SmilMarkup::video(movie) << QStringLiteral("<!-- QT textfile with default name -->")
          << QStringLiteral("<textstream src=") + quoted(name + QStringLiteral(".txt"))
                 + QStringLiteral(" region = \"titleregion\"/>")
          << QStringLiteral("</par>") << QStringLiteral("</body>") << QStringLiteral("</smil>");
    // Names from foreign files may carry control characters XML cannot hold.
    return XMLDictionary::XMLCharacterFilter(lines.join(u'\r')).toUtf8();
}

QString SMILTextExporter::GetCreatorEvent() const
{
    return QStringLiteral("TVOD");
}

QString SMILTextExporter::GetTypeEvent() const
{
    return QStringLiteral("MooV");
}

#include "export/SmilMarkup.h"
#include "export/TitleExporterQV.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat quickTimeSmil; // listed in ExportRegistry.cpp
}

namespace {

// "QuickTime SMIL": a SMIL presentation that plays the document's movie
// and shows each timed title's picture over it, composited through its
// alpha channel, from its in point to its out point counted from the
// movie's start. Movie and pictures are named relative to the
// presentation, which belongs in the export folder beside the pictures; a
// document without a movie is refused.
class SMILExporter : public TitleExporterQV {
public:
    SMILExporter() : TitleExporterQV(ExportFormats::quickTimeSmil) {}

protected:
    bool NeedsDocumentWindowEvent() const override { return true; }
    QString GetCreatorEvent() const override;
    QString GetTypeEvent() const override;
    QByteArray ExportEvent() override;
    FileRef GetDefaultPathEvent() const override;

    // The line that shows the title's picture; "" for an untimed title.
    QString ClipText(const OneTitle &title) const;
};

} // namespace

constinit const ExportFormat ExportFormats::quickTimeSmil = {
    .label = "QuickTime SMIL",
    .make = makeExporter<SMILExporter>,
    .extension = ".smil.mov",
    .encoding = "UTF-8",
};

QByteArray SMILExporter::ExportEvent()
{
    const QString movie = GetMovieFileName();
    if (movie.isEmpty())
        throw ExportError(Labels::text(
            "smilnomovie", "The document has no movie: a QuickTime SMIL presentation shows the title pictures over "
                           "the document's movie. Attach the movie to the document first."));
    const Subtitle &s = requireStyle();
    const QString w = QString::number(s.widthreal);
    const QString h = QString::number(s.height);
    using SmilMarkup::tag;
    QStringList lines = SmilMarkup::head(documentname);
    lines << tag(QStringLiteral("root-layout"),
                 {{QStringLiteral("background-color"), QStringLiteral("green")},
                  {QStringLiteral("width"), w},
                  {QStringLiteral("height"), h}},
                 QStringLiteral("/>"))
          << tag(QStringLiteral("region"),
                 {{QStringLiteral("id"), QStringLiteral("videoregion")},
                  {QStringLiteral("top"), QStringLiteral("0")},
                  {QStringLiteral("left"), QStringLiteral("0")},
                  {QStringLiteral("width"), w},
                  {QStringLiteral("height"), h},
                  {QStringLiteral("fit"), QStringLiteral("fill")}},
                 QStringLiteral("/>"))
          << tag(QStringLiteral("region"),
                 {{QStringLiteral("id"), QStringLiteral("titleregion")},
                  {QStringLiteral("top"), QStringLiteral("0")},
                  {QStringLiteral("left"), QStringLiteral("0")},
                  {QStringLiteral("width"), w},
                  {QStringLiteral("height"), h}},
                 QStringLiteral("/>"));
    lines << SmilMarkup::video(movie) << QStringLiteral("<!-- tiffs -->") << QStringLiteral("<par>");
    ForEachTitle([&](const OneTitle &title) { lines << ClipText(title); });
    lines << QStringLiteral("</par>") << QStringLiteral("</par>") << QStringLiteral("</body>")
          << QStringLiteral("</smil>");
    // Names from foreign files may carry control characters XML cannot hold.
    return XMLDictionary::XMLCharacterFilter(lines.join(u'\r')).toUtf8();
}

QString SMILExporter::ClipText(const OneTitle &title) const
{
    if (!IsTimed(title))
        return {};
    using SmilMarkup::quoted;
    return QStringLiteral("  <img src=") + quoted(title.FilenameComplete())
         + QStringLiteral(" region=\"titleregion\" begin=") + quoted(MovieTimeOf(title.GetInPoint()).GetTextQT())
         + QStringLiteral("  end=") + quoted(MovieTimeOf(title.GetOutPoint()).GetTextQT())
         + QStringLiteral("   qt:composite-mode=\"alpha\" />");
}

QString SMILExporter::GetCreatorEvent() const
{
    return QStringLiteral("TVOD");
}

QString SMILExporter::GetTypeEvent() const
{
    return QStringLiteral("MooV");
}

FileRef SMILExporter::GetDefaultPathEvent() const
{
    return exportfolder;
}

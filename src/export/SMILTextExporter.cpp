#include "export/SMILTextExporter.h"

#include "export/SmilMarkup.h"
#include "style/Subtitle.h"
#include "support/XMLDictionary.h"

SMILTextExporter::SMILTextExporter(bool overframe) : overframe(overframe) {}

QByteArray SMILTextExporter::ExportEvent()
{
    const QString movie = GetMovieFileName();
    const qint32 w = GetMovieWidth();
    const qint32 h = GetMovieHeight();
    if (movie.isEmpty() || w <= 0 || h <= 0)
        throw ExportError(QStringLiteral(
            "The document has no loaded movie: a QuickTime SMIL Text presentation takes its size from the "
            "document's movie. Attach the movie to the document first."));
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

QString SMILTextExporter::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".smil.mov");
}

QString SMILTextExporter::GetLabelEvent() const
{
    return overframe ? QStringLiteral("QuickTime SMIL Text (over)") : QStringLiteral("QuickTime SMIL Text (under)");
}

QString SMILTextExporter::GetTypeEvent() const
{
    return QStringLiteral("MooV");
}

#pragma once

#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "platform/Text.h"
#include "platform/Value.h"
#include "style/Subtitle.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

// A document without a window and a headless export of it, for the tests of
// the exporter core and of every format.
namespace ExportFixture {

// A document titled "Film.crn" holding titlelist (line ends made CR), with
// the default PAL style at framerate.
inline std::shared_ptr<StoredDocumentFacts> document(const QString &titlelist,
                                                     const QString &framerate = QStringLiteral("25"))
{
    auto facts = std::make_shared<StoredDocumentFacts>();
    facts->title = QStringLiteral("Film.crn");
    facts->titlelist = Text::toCR(titlelist);
    facts->style->framerate = framerate;
    return facts;
}

using Options = QList<std::pair<QString, Value>>;

// Chooses format label in session, sets options over its defaults and
// previews document.
inline ExportSession::Result preview(ExportSession &session, const QString &label,
                                     std::shared_ptr<const ExportDocumentFacts> document,
                                     const Options &options = {})
{
    session.SetFormat(label);
    session.SetDocument(std::move(document));
    Dictionary dict = session.options();
    for (const auto &[key, value] : options)
        dict.setValue(key, value);
    return session.Preview();
}

// The application as the format tests see it: short version "2.0".
inline ExportApplicationFacts application()
{
    ExportApplicationFacts facts;
    facts.shortVersion = QStringLiteral("2.0");
    return facts;
}

// The same in a session of its own, with the application's facts: the
// bytes of the file.
inline QByteArray exportBytes(const QString &label, std::shared_ptr<const ExportDocumentFacts> document,
                              const Options &options = {}, const ExportApplicationFacts &application = {})
{
    ExportSession session;
    session.SetApplicationFacts(application);
    return preview(session, label, std::move(document), options).bytes;
}

// What a reading exporter makes of text, run as the converter window runs
// it: "textencoding" UTF-8, the framerate given (none for an empty one) and a
// default style.
inline QString importText(TitleExporterQV &reader, const QString &text,
                          const QString &framerate = QStringLiteral("25"))
{
    reader.dict = Dictionary();
    reader.dict.setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    if (!framerate.isEmpty())
        reader.dict.setValue(QStringLiteral("framerate"), framerate);
    reader.style = std::make_shared<Subtitle>();
    return reader.Import(text);
}

// The exporter base with its protected operations in reach, at a document
// rate, with options set in one go.
class OpenExporter : public TitleExporterQV {
public:
    using TitleExporterQV::ClockTimeOf;
    using TitleExporterQV::ForEachTitle;
    using TitleExporterQV::GetMovieDuration;
    using TitleExporterQV::GetMovieHeight;
    using TitleExporterQV::GetMovieOffset;
    using TitleExporterQV::GetMovieWidth;
    using TitleExporterQV::GetTextEncoding;
    using TitleExporterQV::GetTimeCodeImport;
    using TitleExporterQV::IsTimed;
    using TitleExporterQV::SimplifyText;
    using TitleExporterQV::TextFile;
    using TitleExporterQV::TimeCodeOf;

    explicit OpenExporter(const QString &framerate = QStringLiteral("25"))
    {
        style = std::make_shared<Subtitle>();
        style->framerate = framerate;
    }
    OpenExporter &with(const QString &key, const Value &value)
    {
        dict.setValue(key, value);
        return *this;
    }
};

} // namespace ExportFixture

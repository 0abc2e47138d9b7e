#pragma once

#include "import/ImportContent.h"
#include "import/ImportFormats.h"
#include "platform/FileRef.h"
#include "platform/TextEncoding.h"
#include "timecode/TimeCodeOld.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <span>
#include <vector>

class CancelToken;
class ImportProgress;
class ImportReader;
class ImportStyleSource;
class PiecewiseInput;
class TitleSource;
class cTitlelistConverter;

// How a read or a conversion run ended.
enum class ImportOutcome {
    Converted, // a converter or reading exporter ran; its result is shown
    Empty,     // no content: the result is empty
    NoFormat,  // no format chosen: nothing was converted, the result kept
    Failed,    // unreadable file, unavailable encoding or a failing converter: result cleared
};

struct ImportStatus {
    ImportOutcome outcome = ImportOutcome::Empty;
    QStringList messages; // what the user is to be told, in order (the driver shows them)
    // Failed because the file holds nothing the format reads (another
    // format, no timed title): a fact of the file, not a fault of the run.
    bool refused = false;
    // Failed because the conversion gave more titles with times and text
    // than the bound set (setMostTitles).
    bool pastBound = false;
    bool ok() const { return outcome == ImportOutcome::Converted || outcome == ImportOutcome::Empty; }
};

// One import, without a window: the chosen format, encoding and frame rate,
// the file read and decoded once, the conversion run by the chosen converter
// or reading exporter, and its title-list text. The converter window and the
// job runner both drive it; neither the session nor a converter shows a
// dialog. One object of every registered format is made with the session and
// reused for each run.
class ImportSession {
public:
    // No format chosen, no encoding chosen (Mac Roman), "25", no style
    // source. The formats are the registry's (a test may give its own).
    explicit ImportSession(std::span<const ImportFormat *const> formats = ImportFormats::rows());
    ~ImportSession();
    ImportSession(const ImportSession &) = delete;
    ImportSession &operator=(const ImportSession &) = delete;

    // --- Choices, by their menu texts (ignoring case) ------------------------
    // Each returns false, changing nothing, for a text that no row has.
    bool setFormat(const QString &label);
    // The chosen format's label; "" when none.
    QString format() const;
    bool setEncoding(const QString &name);
    // The encoding a file is read in: the chosen one; until one is chosen,
    // the chosen format's own where its row names one, else Mac Roman. An
    // XML file that names its own is read in that, and one that names none
    // in UTF-8 where its bytes are, the choice kept.
    QString encoding() const;
    // Whether the chosen format's converter reads the file's bytes by the
    // character codes of the format, so that no text encoding is used.
    bool readsItsOwnCodes() const;
    // The encoding the last file was read in, as the menu names it: its own
    // (a byte order mark's, its XML declaration's, UTF-8 for XML that names
    // none and is UTF-8) where it names one, else the chosen one.
    QString readInName() const;
    // Whether the last file's text is an RTF document's, decoded by the
    // character codes the RTF names, whatever encoding is chosen.
    bool readAsRtf() const { return readAsRtf_; }
    // Whether the last file is XML that names no encoding and was read as
    // UTF-8, as XML reads such a file, whatever encoding is chosen, since
    // its bytes are UTF-8.
    bool readAsXmlUtf8() const { return readAsXmlUtf8_; }
    bool setFrameRate(const QString &text);
    QString frameRate() const { return frameRate_; }
    // The frame-rate menu's rows (ImportRate's names).
    static QStringList frameRates();
    // The timecode rate name of a row (ImportRate's); a name no row has as
    // it stands.
    static QString rateNameOf(const QString &frameRate);
    // Asked for the style at each run; none: 72 characters, the default style.
    void setStyleSource(ImportStyleSource *source) { styleSource_ = source; }
    // Shows the run's fixed steps and, between 50 and 90, the converter's
    // own progress over its records.
    void setProgress(ImportProgress *progress) { progress_ = progress; }
    void setCancelToken(const CancelToken *token) { cancel_ = token; }
    // The application's split distance in frames (3 unless the driver says).
    void setSplitDistance(qint32 frames) { splitdistance_ = frames; }
    // Whether the converters make their edit decision lists (on by default);
    // a caller that only takes the title list turns them off.
    void setEditDecisionLists(bool on) { edls_ = on; }
    // Whether a converter's titles are handed over as they are where their
    // title-list text would read back as the same titles (off by default):
    // then no text is made, titlelist() is empty, titles() holds them and
    // the converter keeps none. A caller that only exports the result (a
    // job) turns it on.
    void setHandOverTitles(bool on) { handOver_ = on; }
    // Whether the file is converted once only (off by default): then its
    // bytes are let go once decoded and its text once converted, so that
    // the input stands in memory once, and importText() stays empty; a
    // later convert() finds no content. A reading exporter's file is read
    // and decoded a piece at a time as the reader asks for its text, so
    // that neither stands whole unless the reader joins the pieces. A caller
    // that converts a file once and only exports the result (a job) turns
    // it on.
    void setConvertOnce(bool on) { once_ = on; }
    // The most titles with times and text the result may hold (0, the
    // default: no bound). A run that hands its titles over stops as soon as
    // it has given more: Failed, pastBound. A caller whose export cannot take
    // more (a job) sets it, so a list too long is refused before its import
    // is done.
    void setMostTitles(qsizetype most) { mostTitles_ = most; }
    // Whether the title-list text is to become a document's (off by
    // default): then a tab in a text line is given as a blank, and the run
    // says so (TabsAsBlanks), since the document takes a tab for a line end.
    // The import window turns it on; a job, whose list no editor takes,
    // keeps its tabs.
    void setForDocument(bool on) { forDocument_ = on; }

    // --- Lookups ----------------------------------------------------------
    cTitlelistConverter *CurrentConverter() const;
    ImportReader *CurrentExporter() const;
    // The chosen encoding.
    TextEncoding CurrentEncoding() const;
    // Chooses the row of an encoding (a byte order mark's); an encoding no
    // row has (ASCII for RTF) leaves the choice as it was.
    void CurrentEncoding(const TextEncoding &encoding);
    // The calculator converters get, at the chosen rate.
    TimeCodeOld &TC() { return tc_; }

    // --- The pipeline -------------------------------------------------------
    // Reads the file in the chosen encoding and converts it.
    ImportStatus importFile(const FileRef &file);
    // Converts the content already read again (after a change of format,
    // frame rate or style source).
    ImportStatus convert();
    // Empties the content and converts it: both panes end empty.
    ImportStatus clear();

    // --- What the panes show and what is handed over --------------------------
    FileRef importfile() const { return importfile_; }
    QString documentname() const { return documentname_; }
    const ImportContent &content() const { return content_; }
    QString italicstring() const { return italicstring_; }
    // The import pane: the content's text, or the raw view of binary content.
    QString importText() const { return importText_; }
    // The result pane: title-list text.
    QString titlelist() const { return titlelist_; }
    // The result as the converter's titles, handed over instead of
    // titlelist(); null when the result is text.
    std::shared_ptr<const TitleSource> titles() const { return titles_; }
    // The title of the document the result is handed to ("film.srt titles").
    QString documentTitle() const;
    // The converter of the last run; none after an exporter's run.
    const cTitlelistConverter *converter() const { return converter_; }

private:
    struct Row;
    ImportStatus read(const FileRef &file);
    ImportStatus prepare(const cTitlelistConverter *converter, const ImportReader *reader);
    ImportStatus runConverter(cTitlelistConverter &converter);
    ImportStatus runExporter(ImportReader &reader);
    // What the run tells of the text it gives a document (setForDocument).
    QStringList givenForDocument();
    // The encoding the content is read in: the one its XML start names,
    // else the chosen one; and its name, as the menu has it where it can.
    TextEncoding readIn() const;
    // Drops the file's content (an unreadable file, Clear).
    void forget();
    bool hasContent() const;
    ImportStatus fail(const QString &message);
    // The file could not be read (as the chosen format, when one is). The
    // error is a copy: the input that holds it goes with the content.
    ImportStatus readFailed(const FileRef &file, QString error);
    // The format's failure on this file, naming both.
    ImportStatus failedConversion(const std::exception &error);
    void SetProgress(int value, bool show);

    std::vector<const ImportFormat *> formats_;
    std::vector<Row> rows_; // one per format, in its order
    const ImportFormat *format_ = nullptr;
    const Row *row_ = nullptr; // the chosen format's objects
    QString encoding_ = QStringLiteral("Mac Roman");
    bool encodingChosen_ = false;
    QString frameRate_ = QStringLiteral("25");
    TimeCodeOld tc_{25.0};
    ImportStyleSource *styleSource_ = nullptr;
    ImportProgress *progress_ = nullptr;
    const CancelToken *cancel_ = nullptr;
    qint32 splitdistance_ = 3;
    bool edls_ = true;
    bool handOver_ = false;
    bool once_ = false;
    qsizetype mostTitles_ = 0;
    bool forDocument_ = false;

    FileRef importfile_;
    QByteArray fileBytes_;
    // A reading exporter's file converted once: read as the reader goes.
    std::unique_ptr<PiecewiseInput> input_;
    QString documentname_;
    ImportContent content_;
    bool contentIsRtf_ = false;
    bool readAsRtf_ = false;
    // The encoding the file's own XML start named without a byte order mark.
    TextEncoding declared_;
    // The file named the encoding it is read in (a mark, its XML start), so
    // that no choice of another would be followed.
    bool namesOwn_ = false;
    bool readAsXmlUtf8_ = false;
    QString passedDeclaration_; // why the file is not read as it declares, told with each conversion
    bool prepared_ = true;     // false: read while no format was chosen
    bool preparedRaw_ = false; // prepared as a binary format's bytes
    QString italicstring_;
    // The content's bytes that were not valid in the encoding it was
    // decoded in (its menu name), told with each conversion of it.
    qsizetype replacedBytes_ = 0;
    QString replacedIn_;
    QString importText_;
    QString titlelist_;
    std::shared_ptr<const TitleSource> titles_;
    cTitlelistConverter *converter_ = nullptr;
};

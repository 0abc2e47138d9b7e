/*
 * Turns the document window's state into an XML dictionary and back. Saving goes from state to
 * dictionary to UTF-8 bytes to an atomic write; opening loads a dictionary, checks that it is a
 * document and only then applies it to the state. The key names tie the two directions together,
 * so a key changed in one place must change in the reader, the writer and, where listed, ownKeys.
 * Both file operations first check that the state has a style, because the steps below them use it
 * unchecked.
 */
#include "document/XmlDocumentFile.h"

#include "platform/Guarded.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace DictionaryExtensions;

namespace XmlDocumentFile {

// Needs a state whose style is set: the pointer is followed here without a check.
Dictionary toDictionary(const DocumentState &state, const Dictionary &header)
{
    Dictionary d;
    d.setValue(QStringLiteral("document"), header);
    d.setValue(QStringLiteral("mainleft"), state.mainleft);
    d.setValue(QStringLiteral("maintop"), state.maintop);
    d.setValue(QStringLiteral("mainwidth"), state.mainwidth);
    d.setValue(QStringLiteral("mainheight"), state.mainheight);
    d.setValue(QStringLiteral("styledt"), state.styledt);
    d.setValue(QStringLiteral("exportdt"), state.exportdt);
    d.setValue(QStringLiteral("previewdt"), state.previewdt);
    d.setValue(QStringLiteral("moviedt"), state.moviedt);
    d.setValue(QStringLiteral("exportformat"), state.exportformat);
    d.setValue(QStringLiteral("style"), state.style->BackupToDict());
    d.setValue(QStringLiteral("folderpath"), state.folderpath);
    d.setValue(QStringLiteral("prefix"), state.prefix);
    d.setValue(QStringLiteral("moviepath"), state.moviepath);
    d.setValue(QStringLiteral("movieoffset"), state.movieoffset);
    d.setValue(QStringLiteral("moviesyncoption"), state.moviesyncoption);
    BinaryValue(d, QStringLiteral("pagesetup"), state.pagesetup);
    // Line ends are converted before the filter sees the text, so what is stored is the filter's
    // own output.
    d.setValue(QStringLiteral("titlelist"),
               XMLDictionary::XMLCharacterFilter(Text::toCR(state.titlelist)));
    return d;
}

QByteArray serialise(const DocumentState &state, const Dictionary &header)
{
    return XMLDictionary::ExportXMLString(toDictionary(state, header)).toUtf8();
}

Files::SaveResult SaveToFile(const DocumentState &state, const Dictionary &header,
                             const FileRef &file)
{
    // Must come before serialise, which follows the style pointer.
    if (!state.style)
        return {}; // nothing to save from; the save ends without a message
    if (file.isNull())
        return {false, Labels::text("docnotcreated", "savetofile: document could not be created")};
    const QByteArray text = serialise(state, header);
    // Stops before the disk is touched, so a failed serialisation cannot replace a good file with
    // an empty one.
    if (text.isEmpty())
        return {false, Labels::text("docxmlerror", "savexmldocument: error xml")};

    const QFileInfo before(file.path());
    // Has to be read before the save, since afterwards the path leads to the new file. A file that
    // did not exist gives an invalid date, and the step that restores it is skipped.
    const QDateTime created = before.exists() ? before.birthTime() : QDateTime();

    const Files::SaveResult saved = Files::save(file, text);
    if (!saved)
        return {false, Labels::text("doccouldnotsave", "Could not save the document ^1\n\n^2", {file.name(), saved.error})};

    // The atomic replacement is a new file; give it the old one's creation
    // date back. Many file systems do not let it be set: the save stands anyway.
    if (created.isValid()) {
        // The file must be open for its time to be set. ReadWrite is needed because opening with
        // WriteOnly alone would truncate the document just written.
        QFile written(file.path());
        if (written.open(QIODevice::ReadWrite))
            written.setFileTime(created, QFileDevice::FileBirthTime);
    }
    return {true, {}};
}

// Changes state entry by entry with no way back, so the caller must have accepted the dictionary
// beforehand. The style pointer must be set.
void applyDictionary(DocumentState &state, const Dictionary &document, const QSize &mainScreen)
{
    GetInteger(document, QStringLiteral("mainleft"), state.mainleft);
    // The checks also run when the key is absent, so a current position that is off the screen is
    // corrected too. On a screen 1920 wide, 1920 is kept while 1921 and -1 become 12.
    if (state.mainleft < 0 || state.mainleft > mainScreen.width())
        state.mainleft = 12;
    GetInteger(document, QStringLiteral("maintop"), state.maintop);
    if (state.maintop < 48 || state.maintop > mainScreen.height())
        state.maintop = 48;
    GetInteger(document, QStringLiteral("mainwidth"), state.mainwidth);
    // Only the upper side is limited: on a 1920 by 1080 screen the size is cut to at most 1896 by
    // 1008, and a small or negative value passes through.
    state.mainwidth = qMin(state.mainwidth, mainScreen.width() - 24);
    GetInteger(document, QStringLiteral("mainheight"), state.mainheight);
    state.mainheight = qMin(state.mainheight, mainScreen.height() - 72);

    GetBoolean(document, QStringLiteral("styledt"), state.styledt);
    GetBoolean(document, QStringLiteral("exportdt"), state.exportdt);
    GetBoolean(document, QStringLiteral("moviedt"), state.moviedt);
    GetBoolean(document, QStringLiteral("previewdt"), state.previewdt);

    GetString(document, QStringLiteral("exportformat"), state.exportformat);

    Dictionary style;
    if (GetDictionary(document, QStringLiteral("style"), style))
        state.style->RestoreFromDict(style);

    GetString(document, QStringLiteral("folderpath"), state.folderpath);
    // Tests whatever path the state now holds, whether it was just read or was there before.
    if (!FileRef(state.folderpath).isFolder())
        state.folderpath.clear();

    GetString(document, QStringLiteral("prefix"), state.prefix);
    GetString(document, QStringLiteral("moviepath"), state.moviepath);
    GetString(document, QStringLiteral("movieoffset"), state.movieoffset);

    // Read into a local first, so that a missing entry leaves the current title list as it is.
    QString titles;
    if (GetString(document, QStringLiteral("titlelist"), titles))
        state.titlelist = Text::toCR(titles);

    bool sync = false;
    if (GetBoolean(document, QStringLiteral("moviesyncoption"), sync)) {
        // Switching sync on also marks the title list as having the focus; switching it off leaves
        // the focus flag alone.
        if (sync)
            state.titlelisthasfocus = true;
        state.moviesyncoption = sync;
    }

    GetBinary(document, QStringLiteral("pagesetup"), state.pagesetup);
}

QStringList ownKeys()
{
    return {QStringLiteral("styledt"),     QStringLiteral("exportdt"),        QStringLiteral("previewdt"),
            QStringLiteral("moviedt"),     QStringLiteral("folderpath"),      QStringLiteral("prefix"),
            QStringLiteral("moviepath"),   QStringLiteral("movieoffset"),     QStringLiteral("moviesyncoption"),
            QStringLiteral("titlelist")};
}

bool isDocument(const Dictionary &read)
{
    const QStringList entries = ownKeys();
    // Presence is enough here, whatever kind of value the entry holds: a dictionary with nothing
    // but "prefix" counts as a document. The header's type is the fallback for one with none of
    // these entries.
    if (std::any_of(entries.begin(), entries.end(), [&read](const QString &key) { return read.hasKey(key); }))
        return true;
    Dictionary header;
    QString type;
    return GetDictionary(read, QStringLiteral("document"), header)
           && GetString(header, QStringLiteral("type"), type) && type == QLatin1String("CRTD");
}

DocumentReadResult openxmldocument(DocumentState &state, const FileRef &file,
                                   const QSize &mainScreen)
{
    DocumentReadResult result;
    result.form = DocumentReadResult::Form::Xml;
    if (!state.style) {
        result.message = seriousErrorMessage(QStringLiteral("Main.OpenXMLDocument"));
        return result;
    }
    Dictionary document;
    if (!XMLDictionary::LoadXML(document, file))
        return result;
    // Must stay ahead of applyDictionary, so that a refused file leaves the open document as it
    // was.
    if (!isDocument(document)) {
        result.message = Labels::text("docnotadocument", "This is not a Corantine Document (Main,OpenDocument)");
        return result;
    }
    applyDictionary(state, document, mainScreen);
    // Works on the title list now in the state, after its line ends have become CR.
    result.splitLongLines(state.titlelist);
    result.ok = true;
    return result;
}

} // namespace XmlDocumentFile

#pragma once

#include "rtf/RtfColor.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfControlWords.h"
#include "rtf/RtfState.h"
#include "rtf/RtfStyleEffect.h"
#include "rtf/RtfStylesheet.h"
#include "rtf/RtfTextDecoder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class CancelToken;
class Progress;
class QIODevice;
class RAMstream;
class RtfTarget;

// Reads an RTF document and hands its text and character states to a
// target. One parser serves one document.
//
// The parse never reads past the end of its input and never fails on
// malformed input: unbalanced groups, cut-off escapes and destinations end
// the parse normally. Text reaches the target decoded; runs of plain text
// may arrive in one Write.
class RtfParser {
public:
    RtfParser();
    ~RtfParser();

    // The state stack: index 0 is the state of the innermost open group; never empty.
    QList<RtfState> state;
    // Every style-sheet entry read, in document order (ParseStylesheet adds
    // them and indexes them by number for ApplyStyle).
    QList<RtfStylesheet> stylesheets;
    std::unique_ptr<RtfColor> colortable;
    std::unique_ptr<RtfFont> fonttable;
    Progress *progress = nullptr;

    void Parse(RAMstream &stream, RtfTarget &target);
    // Raw RTF as bytes.
    void Parse(const QByteArray &source, RtfTarget &target);
    // RTF held as text: characters below 256 are taken as bytes, others as
    // Unicode escapes.
    void Parse(const QString &source, RtfTarget &target);
    // The rest of an open file, from its current position; the file stays open.
    void Parse(QIODevice &file, RtfTarget &target);

    void ParseStylesheet();
    void ParseInfo();
    void DoCommand(const QString &word, qint32 number);
    // Applies the first style of that number: the state words of it and its
    // based-on styles, the farthest first (at most InputLimits::maxNestingDepth
    // of the chain, nearest ones). Words that write text or read a
    // destination have no place in a style and are not replayed. Each style
    // is resolved once while the tables stay.
    void ApplyStyle(qint32 number);
    void Write(const QString &text);
    // A diagnostic listing of the tables, style sheets and encoding.
    void Test();
    void SetProgressBar(Progress *bar) { progress = bar; }

    // The user's cancel request, polled once per byte; none by default.
    void SetCancelToken(const CancelToken *token) { cancel_ = token; }
    // Which fonts count as installed for the font table (default: the system's).
    void SetInstalledFonts(RtfFont::InstalledFonts installed) { installedFonts_ = std::move(installed); }

private:
    // Opens a group with a copy of the current state.
    void GroupStart();
    // Ends the innermost group: drops its state and sends the enclosing one.
    void GroupEnd();
    void SendState();
    // A byte of the body in the current encoding (a raw 8-bit byte, a hex escape).
    void WriteEncodedByte(uchar byte);
    void FlushText();
    void SkipUnicodeFallback();
    RtfStyleEffect ResolveStyle(qint32 number) const;
    // Applies a word that sets the character state to target; false for
    // every other word.
    bool SetStateWord(RtfState &target, const RtfControlWords::Entry &entry, const QString &word,
                      qint32 number) const;

    QString encoding = QStringLiteral("ansi");
    qint32 rtfversion = 0;
    RAMstream *input = nullptr;
    qint32 defaultfontid = 0;
    RtfTarget *currenttarget = nullptr;

    const CancelToken *cancel_ = nullptr;
    RtfFont::InstalledFonts installedFonts_;
    RtfTextDecoder decoder_;
    QString pendingText_; // text written but not yet handed to the target
    qint32 sharedGroups_ = 0; // open groups nested beyond the limit, without a state of their own
    QHash<qint32, qsizetype> firstStyle_; // number -> the first entry of stylesheets with it
    QHash<qint32, RtfStyleEffect> resolvedStyles_;
};

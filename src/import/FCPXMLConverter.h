#pragma once

#include "import/cTitlelistConverter.h"

#include <QRandomGenerator>

#include <optional>

// Final Cut Pro XML interchange (root "xmeml"): every Text generator item
// from the first video track on becomes a title, timed by its start and end
// frames after the sequence's timecode; an item past the end of the day is
// skipped, counted and named, as every reader of labels does, and a sequence
// timecode the label rule refuses leaves every title untimed and named. The
// file is scanned as bytes by an element-path search, not parsed as XML.
class FCPXMLConverter : public cTitlelistConverter {
public:
    FCPXMLConverter();

    // Finds the element that path ("a/b/c") names at or after position start
    // (from 1; 0 is the beginning) of text: each name is searched, ignoring
    // case, as "<" + name from where the previous one was found, so a name
    // matches any longer tag name that begins with it. On success content is
    // the text between the start tag's ">" and the next "<", and position
    // that ">"; on failure content is unchanged and position start + 1 (or
    // the place where the search stopped).
    bool GetNextItem(qint32 start, const QString &text, const QString &path, QString &content,
                     qint32 &position) const;
    // The five entities titles need, "&amp;" last so that an escaped entity
    // name comes out as that text.
    QString Unescape(const QString &text) const;

    // Spaces the progress reports (about one item in ten); tests seed it.
    QRandomGenerator random{QRandomGenerator::global()->generate()};

protected:
    void DoConvertBinary(const QByteArray &bytes) override;

private:
    // A declaration (its "<?xml" at position declaration) whose encoding is
    // no name makes no XML document: refused, as every XML reader does.
    static void refuseEncodingThatIsNoName(const QString &text, qint32 declaration);
    // The title of the generator item whose start tag ends at position item,
    // its frames counted after sequenceStart; without one (a sequence
    // timecode the label rule refuses, sequenceText) untimed, named by that
    // timecode. False when the item is no Text generator with its parts.
    bool readItem(const QString &text, qint32 item, std::optional<qint32> sequenceStart, const QString &sequenceText,
                  cTitle &title);
    // The label of an item's frame count after the sequence's start; past
    // the day "", title marked as one whose time cannot be read.
    QString timecodeText(cTitle &title, const QString &frames, qint32 sequenceStart);
};

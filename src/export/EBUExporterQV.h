#pragma once

#include "export/TitleExporterQV.h"

#include <array>

class RAMstream;

// "EBU (stl binary)": an EBU STL file (EBU Tech 3264) for open subtitles: the
// 1024-byte General Subtitle Information block, then one 128-byte Text and
// Timing Information block per timed title with text. The file is exactly
// 1024 + 128 × blocks bytes; a list of more blocks than the 16-bit subtitle
// numbers can count is refused. The text coding is EbuTextCoding's; the
// characters the chosen code table cannot hold are told once, as a warning
// that names the code tables that hold them.
class EBUExporterQV : public TitleExporterQV {
public:
    EBUExporterQV();

    // The options of both forms.
    static constexpr ExportOption options[] = {{"textencoding", "Latin"}};

    // GSI MNR, two ASCII digits.
    QString MaximumNumberOfDisplayableRows;
    // TTI VP of every block.
    qint32 VerticalPosition = 0;
    // TTI JC; each title's alignment replaces it.
    qint32 JustificationCode = 0;
    // GSI DSC, one ASCII character.
    QString DisplayStandardCode;

    // The four time code bytes of a TTI block: hours, minutes, seconds and
    // frames of the timecode's text, one binary byte each.
    std::array<char, 4> tc2ebu(const TimeCode &timecode) const;

protected:
    // A variant of the writer, the format of that row.
    explicit EBUExporterQV(const ExportFormat &format);

    // TTI SGN of every block.
    qint32 SubtitleGroupNumber = 0;

    QString GetTextEncodingListEvent() const override;
    QString GetCreatorEvent() const override;
    QString GetTypeEvent() const override;
    QByteArray ExportEvent() override;
    bool IsBinaryEvent() const override;

    // The GSI character code table, "00" to "04", from "textencoding".
    QString GetEBUCharacterCode() const;
    // Text in the EBU Latin table; raises AddFormatEvent at each row start.
    // The characters the table lacks are left out and appended to uncoded.
    QByteArray UTF82LatinEBU(const QString &text, QList<char32_t> *uncoded = nullptr);

    // Raised first in ExportEvent, before anything is written, so that a
    // variant can adjust the properties above.
    virtual void ExportEventPrepareEvent() {}
    // Raised by UTF82LatinEBU before a text's first row and after each line
    // break; what it writes becomes part of the text there.
    virtual void AddFormatEvent(RAMstream &) {}

private:
    // The GSI block; TCP and TCF are the first cue's time code bytes.
    void writeGeneralInformation(RAMstream &stream, const QString &dfc, const QString &cct, qint32 blocks,
                                 const std::array<char, 4> &firstCue) const;
    // Typographic punctuation (SimplifyText) as ASCII where the code table
    // lacks it; what the table holds stays.
    static QString simplifiedFor(const QString &text, const QString &characterCodeTable);
    // The title's text as text field bytes (before the 111-byte cut); empty
    // when the title gets no block. Italics and underline, of the style and
    // of the tags, become their codes; bold tags are left out. `alphabet` is
    // the table's ISO alphabet (isoAlphabet), null for the Latin table.
    QByteArray textField(const OneTitle &title, const QString &characterCodeTable, const TextEncoding &alphabet);
    // The one warning of the characters this run could not code.
    void warnUncoded(const QString &characterCodeTable);

    UncodedCharacters uncodable;
};

#pragma once

#include "export/TitleExporterQV.h"

#include <array>

class RAMstream;

// "EBU (stl binary)": an EBU STL file (EBU Tech 3264) for open subtitles: the
// 1024-byte General Subtitle Information block, then the 128-byte Text and
// Timing Information blocks of each timed title with text, one subtitle
// number each. A text longer than one block's text field goes on in
// extension blocks of the same number (EBN 0x00, 0x01, ..., the last 0xFF),
// parted where each block decodes on its own: never after a diacritic byte
// nor inside a run of control codes.
// The file is exactly 1024 + 128 × blocks bytes; a list of more subtitles
// than the 16-bit subtitle numbers can count, or of more blocks than TNB's
// five digits, is refused. The text coding is EbuTextCoding's; the
// characters the chosen code table cannot hold are told once, as a warning
// that names the code tables that hold them.
class EBUExporterQV : public TitleExporterQV {
public:
    EBUExporterQV();

    // The options of both forms.
    static constexpr ExportOption options[] = {{"textencoding", "Latin"}};
    // Subtitle numbers are 16 bits and start at 1.
    static constexpr int mostSubtitles = 65535;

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
    bool WritesTitlesOnlyEvent() const override { return true; }
    // A timed title with text: one without has no block.
    bool WritesTitleEvent(const OneTitle &title) const override;

    // A variant of the writer, the format of that row.
    explicit EBUExporterQV(const ExportFormat &format);

    // TTI SGN of every block.
    qint32 SubtitleGroupNumber = 0;
    // Whether the display starts each row from default attributes (teletext):
    // then every row opens the faces still on again after its start codes.
    bool RowsStartPlain = false;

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

    // Raised by UTF82LatinEBU before a text's first row and after each line
    // break; what it writes becomes part of the text there.
    virtual void AddFormatEvent(RAMstream &) {}

    // Where a subtitle's rows stand: its TTI VP, and whether the display
    // shows every row there.
    struct Placement {
        qint32 verticalPosition;
        bool whole;
    };
    // The placement of a subtitle's whole text field: VerticalPosition, all
    // rows shown.
    virtual Placement placementOf(const QByteArray &text) const;

private:
    // The GSI block; TCP and TCF are the first cue's time code bytes.
    void writeGeneralInformation(RAMstream &stream, const QString &dfc, const QString &cct, qint32 blocks,
                                 qint32 subtitles, const std::array<char, 4> &firstCue) const;
    // Refuses, before any title is coded, a list of more titles with a
    // subtitle number than the numbers can count.
    void refuseUnnumberable() const;
    // Typographic punctuation (SimplifyText) as ASCII where the code table
    // lacks it; what the table holds stays.
    static QString simplifiedFor(const QString &text, const QString &characterCodeTable);
    // The title's text (`text`, as it is written) as text field bytes, those
    // of all its blocks; empty when the title gets no block. Italics and underline, of the style and
    // of the tags, become their codes; bold tags are left out. `alphabet` is
    // the table's ISO alphabet (isoAlphabet), null for the Latin table.
    QByteArray textField(const OneTitle &title, const QString &text, const QString &characterCodeTable,
                         const TextEncoding &alphabet);
    // The one warning of the characters this run could not code.
    void warnUncoded(const QString &characterCodeTable);
    // The one warning of the titles (numbers from 1) whose rows the display
    // does not show whole.
    void warnUnshown(const QList<qint32> &titleNumbers);

    UncodedCharacters uncodable;
};

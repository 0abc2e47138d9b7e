#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Timecode text read as one HHMMSSFF number: every ":", ";" and "." is
// removed and the leading number of the rest is taken, fraction dropped and
// saturated to 32 bits ("01:00:00;12" -> 1000012, "1:2:3:4" -> 1234,
// text without a number -> 0). The separators carry no meaning.
namespace TimecodeDigits {

qint32 read(QStringView text);

// Whether text has a timecode's form, whatever its values: two to four
// groups of one to three digits joined by single ":", ";" or "."
// ("10:00:01:05", "10.00.01.05", "01:00:00;12", "00:05"). What reads a
// foreign list tells its timing lines from text and binary rubbish by it.
bool isTimecodeForm(const QString &text);

// Whether text has a label's form, whatever its values: a timecode's form
// or digits alone ("500", "00000500"). What finds a list's time lines by it
// then reads them by label().
bool isLabelForm(const QString &text);

// Whether text stands in a label's place as a list writes one with
// separators, whatever label() makes of it: two or more fields of up to
// three digits (of any script), letters or "-" between ":", ";" or ".", at
// least one a digit or a "-" ("10:00:01:00", "--:--:--:--", "00:00:0x:00",
// ":03:00", "1:00:03:00:00"), or two ":" or more alone ("::", a label whose
// digits the list left out). What finds a title by its labels takes such a
// line as one, so that a label the rule refuses is named, never text of a
// title beside it.
bool standsForLabel(QStringView text);

// Whether a label's place holds no digit (of any script): empty, blanks,
// "--:--:--:--", "::". The list leaves that point not set: its title is
// kept untimed and named, never skipped, never read as 0.
bool isNotSet(QStringView text);

// Whether text stands for a label that is not set: a label's shape
// (standsForLabel) of "-" and separators alone ("--:--:--:--", "::").
bool isUnsetLabel(QStringView text);

// Whether text has a label's form (isLabelForm) or stands for a label that
// is not set (isUnsetLabel): what a reader that finds its time lines by
// their form takes for a time in a time's place.
bool isLabelOrNotSet(const QString &text);

// Whether a line has the form of a list's time line: two labels' shapes
// (standsForLabel) side by side among its first three words, whatever
// stands before them, or two joined by " - ".
bool isTimeLine(QStringView line);

// Whether read() keeps every digit of text: at most eight digits in all
// (HHMMSSFF). A longer number is no timecode the title list can hold.
bool isReadable(const QString &text);

// How the labels of a list count at a frame rate: 24 a second at 23.98,
// 30 at 29.97, which with drop frame skips the labels no frame has. The one
// place the count is taken from a rate.
struct LabelRate {
    LabelRate(double fps, bool dropFrame);
    qint32 perSecond;
    bool dropFrame;
};

// The one reading of a label as a list writes it: HHMMSSFF, for a text of
// one to eight digits, or of two to four fields of one or two digits each
// between single ":", ";" or "." (the frames last: "10:00:05:0" is
// 10:00:05:00, "05:12" 00:00:05:12), blanks and tabs around it allowed.
// Its fields run on into each other as the title list runs them on
// (00:00:01:30 at 25 is 00:00:02:05), and a label that reaches
// 24:00:00:00 so is past the day. None for any other text (a field of
// three digits, an empty one, a blank inside), one past the day (the list
// would have the title list wrap it) or one drop frame skips written as
// drop frame writes it (";" before the frames). A skipped label in another
// form ("00:01:00:00" at 29.97) is of a list counted without dropping: it
// is read as the frame the calculator takes it for, the last label of the
// minute before (00:00:59;29).
std::optional<qint32> label(QStringView text, LabelRate rate);

// Whether a line stands in the place of two labels joined by `between`
// ("10:00:01:00\10:00:03:00"), whether or not label() reads them:
// `between` once, with a digit on either side of it, or with a label's
// shape (standsForLabel) on one side and on the other or nothing but blanks
// ("--:--\--:--", "\10:00:03:00").
bool isLabelPair(QStringView line, QChar between);

// A label that label() reads, as a point of a title holds it: its own
// text without the blanks around it, a field of one digit given a second
// ("10:00:05:0" -> "10:00:05:00"), which read() then takes alike, or the
// label label() reads it as in its form ("00:01:00:00" -> "00:00:59:29");
// none where label() gives none.
std::optional<QString> labelText(const QString &text, LabelRate rate);

} // namespace TimecodeDigits

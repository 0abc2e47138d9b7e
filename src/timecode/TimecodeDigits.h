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

// Whether read() keeps every digit of text: at most eight digits in all
// (HHMMSSFF). A longer number is no timecode the title list can hold.
bool isReadable(const QString &text);

// The one reading of a label as a list writes it, at labelsPerSecond (30 at
// 29.97 drop frame, 24 at 23.98): HHMMSSFF as read() takes it, for a text
// of digits and separators only (blanks around it allowed), with at least
// one digit and at most eight. Its fields run on into each other as the
// title list runs them on (00:00:01:30 at 25 is 00:00:02:05), and a label
// that reaches 24:00:00:00 so is past the day. None for any other text or
// one past the day: the list would have the title list wrap it.
std::optional<qint32> label(QStringView text, qint32 labelsPerSecond);

} // namespace TimecodeDigits

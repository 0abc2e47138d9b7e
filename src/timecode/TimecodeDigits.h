#pragma once

#include <QString>
#include <QStringView>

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

} // namespace TimecodeDigits

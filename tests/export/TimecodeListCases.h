#pragma once

#include "ExportFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Shared cases of the timecode-list formats' tests: the rates every format
// is tried at, and the frame digits as parts of a second.
namespace TimecodeListCases {

// The rates every format's tables run at: a whole rate, drop frame, and a
// rate whose real speed lies below its nominal one.
inline const QStringList rates = {QStringLiteral("25"), QStringLiteral("29.97 DF"), QStringLiteral("23.98")};

// A document of one title from in to out with the text "x", at rate.
inline std::shared_ptr<StoredDocumentFacts> oneTitle(const QString &in, const QString &out, const QString &rate)
{
    return ExportFixture::document(QStringLiteral("/tc %1 %2\rx").arg(in, out), rate);
}

// A timecode text at rate: ";" before the frames with drop frame.
inline QString timecodeAt(const QString &rate, const QString &hms, const QString &frames)
{
    return hms + (rate == QStringLiteral("29.97 DF") ? u';' : u':') + frames;
}

// The frame digits of a timecode as parts of a second at each whole rate,
// where a second of labels is a second: frames 1, 2, 12 and the last of a
// second.
struct FrameCase {
    const char *rate;
    const char *frames;
    const char *milliseconds;
    const char *hundredths;
};

inline const FrameCase frameCases[] = {
    {"25", "01", "040", "04"}, {"25", "02", "080", "08"}, {"25", "12", "480", "48"}, {"25", "24", "960", "96"},
    {"24", "01", "042", "04"}, {"24", "02", "083", "08"}, {"24", "12", "500", "50"}, {"24", "23", "958", "96"},
    {"30", "01", "033", "03"}, {"30", "02", "067", "07"}, {"30", "12", "400", "40"}, {"30", "29", "967", "97"},
    {"50", "01", "020", "02"}, {"50", "02", "040", "04"}, {"50", "12", "240", "24"}, {"50", "49", "980", "98"},
    // These lie halfway (12.5, 37.5 ...): halves go up.
    {"24", "03", "125", "13"}, {"24", "09", "375", "38"}, {"24", "15", "625", "63"}, {"24", "21", "875", "88"},
};

// Labels 01:02:03:FF at the non-drop rates whose real speed lies below
// their nominal one, as their frames' real times: frame n at n x 1001/24000 s
// (23.98) or n x 1001/30000 s (29.97 NDF), 3 seconds and some later than the
// labels read as a clock. The out point 01:02:04:00 lies at 01:02:07,724
// (hundredths 72) at both rates.
struct ClockCase {
    const char *rate;
    const char *frames;
    const char *subrip;
    const char *script;
};

inline const ClockCase slowRateCases[] = {
    {"23.98", "01", "01:02:06,765", "1:02:06.76"},     {"23.98", "02", "01:02:06,806", "1:02:06.81"},
    {"23.98", "03", "01:02:06,848", "1:02:06.85"},     {"23.98", "12", "01:02:07,224", "1:02:07.22"},
    {"23.98", "23", "01:02:07,682", "1:02:07.68"},     {"29.97 NDF", "01", "01:02:06,756", "1:02:06.76"},
    {"29.97 NDF", "02", "01:02:06,790", "1:02:06.79"}, {"29.97 NDF", "12", "01:02:07,123", "1:02:07.12"},
    {"29.97 NDF", "29", "01:02:07,691", "1:02:07.69"},
};

// Drop-frame labels 01:02:03;FF as their frames' real times, frame n at
// n x 1001/30000 s (n x 1001/60000 s at 59.94): the labels skip 2 numbers
// a minute (4 at 59.94) but every tenth minute. The out point 01:02:04;00
// lies at 01:02:03,987 (hundredths 99) at both rates.
inline const FrameCase dropFrameCases[] = {
    {"29.97 DF", "01", "019", "02"}, {"29.97 DF", "02", "053", "05"}, {"29.97 DF", "12", "386", "39"},
    {"29.97 DF", "29", "954", "95"}, {"59.94", "01", "003", "00"},    {"59.94", "02", "019", "02"},
    {"59.94", "12", "186", "19"},    {"59.94", "59", "970", "97"},
};

// The file's text split at a line end.
inline QStringList linesOf(const QByteArray &bytes, const QString &lineEnd = QStringLiteral("\r\n"))
{
    return QString::fromUtf8(bytes).split(lineEnd);
}

} // namespace TimecodeListCases

#pragma once

#include "timecode/TimecodeDigits.h"

#include <QString>
#include <QStringList>

class Date;

// A time position or duration as a whole number of frames, with the rate that
// labels those frames: a whole nominal rate (labels per timecode second), the
// real speed in frames per second and a drop-frame flag. Every frame setter
// except SetTotalSeconds and SetTime wraps the count into one day.
//
// The rate names of the system ("23.98", "24", "25", "29.97 DF",
// "29.97 NDF", "30", "50", "59.94") select a rate with SetFps(name, keeptime).
// No operation throws: a failure sets a sticky error flag and message that
// stay until ClearError.
//
// TimeCode is a value: copying it (or Clone) gives an independent timecode.
class TimeCode {
public:
    // 25 frames a second, no drop frame, frame 0.
    TimeCode();
    // At a rate by its name (see SetFps(name, keeptime)); an unknown name
    // leaves 25. A number would hide which rate it means: as foreign files
    // give rates (SetFps(double)) 30 is 29.97, for TimeCodeOld it is 30.
    static TimeCode atRate(const QString &name);
    // A nominal rate, a real speed and the drop-frame flag.
    TimeCode(double fps, double speed, bool dropframe);

    QString Version() const;
    QString About() const;

    // --- Rate -------------------------------------------------------------
    // The rate names, in the order of the frame-rate menus.
    static QStringList rateNames();
    // By rate name, ignoring case; any other name changes nothing. With
    // keeptime the time in seconds is kept (the frame count is re-rounded at
    // the new speed), otherwise the frame count is kept.
    void SetFps(const QString &name, bool keeptime);
    // By number, as foreign files give rates: 29.97 or 2997 is 29.97 drop
    // frame, 30 or 3000 is 29.97 non-drop, 23.98 or 2398 is 23.98, values
    // above 100 are hundredths (2500 is 25), anything else is taken as is.
    void SetFps(double fps);
    // The full form: nominal rate (0 < fps < 100), speed (> 0), drop frame.
    void SetFps(double fps, double speed, bool dropframe, bool keeptime);
    double GetFps() const;
    double GetSpeed() const;
    void SetDropFrame(bool flag);
    bool GetDropFrame() const;
    // How the labels of a list count at this rate.
    TimecodeDigits::LabelRate GetLabelRate() const;

    // --- Frames and labels ------------------------------------------------
    void SetFrames(qint32 frames);
    qint32 GetFrames() const;
    // The frames of one day at this rate: every count wraps into 0 up to it.
    qint32 FramesInDay() const;
    // The label as HHMMSSFF (01:02:03:04 is 1020304); a negative value counts
    // back from the end of the day.
    void SetTC(qint32 value);
    qint32 GetTC() const;
    // The label's fields; they are not validated and carry into each other.
    void SetTC(qint32 h, qint32 m, qint32 s, qint32 f);
    void GetTC(qint32 &h, qint32 &m, qint32 &s, qint32 &f) const;
    // The FF field of the label.
    qint32 GetFramesOnly() const;
    // The first frame of the next label second (with drop frame, the first
    // label that exists there).
    void SetNextSecond();

    // --- Seconds and dates ------------------------------------------------
    // Frames = seconds x speed, rounded; stored without wrapping (saturated
    // to 32 bits).
    void SetTotalSeconds(double seconds);
    double GetTotalSeconds() const;
    // The timecode as a time after the Date epoch (1904-01-01 00:00:00).
    Date GetTime() const;
    void SetTime(const Date &date);

    // --- Arithmetic (frame counts only; results wrap into the day) --------
    void Plus(const TimeCode &other);
    void Minus(const TimeCode &other);
    void Mult(double factor);
    // Divides by the divisor's whole part; a divisor of 0 is an error.
    void Div(double divisor);

    // --- Text forms -------------------------------------------------------
    // HH:MM:SS:FF, or HH:MM:SS;FF with drop frame.
    QString GetText() const;
    // Reads the digits as one HHMMSSFF number (separators are ignored, so
    // "5:00" is 00:00:05:00); does not validate: test with IsTC first.
    void SetText(const QString &text);
    // The frame count SetText gives text, not wrapped into the day (a
    // negative number, which counts back from its end, as SetText wraps it).
    qint64 FramesOfText(const QString &text) const;
    // HH:MM:SS.hh, hundredths of a second.
    QString GetTextQT() const;
    // HH:MM:SS:ttt, ticks of 1/250 s.
    QString GetTextDLP() const;
    void SetTextDLP(const QString &text);
    // The time of an HH:MM:SS:ttt text in ticks, not wrapped into the day:
    // the fields from the left, ticks at or past 250 carrying.
    static double TicksOfDLP(const QString &text);
    // HH:MM:SS.
    QString GetTextSeconds() const;
    // "numerator denominator": "25 1", "30000 1001".
    QString GetEditRate() const;
    // Whether an HHMMSSFF number is a label at this rate; 00:00:00:00 is not.
    bool IsTC(qint32 value) const;
    // Whether text is timecode: digits, ":", ";", "." and blanks only, at
    // least two separators, and the digits pass IsTC(value).
    bool IsTC(const QString &text) const;

    // --- Film ---------------------------------------------------------------
    // 35 or 16 mm; any other gauge is an error and leaves the gauge.
    void SetGauge(qint32 gauge);
    qint32 GetGauge() const;
    // feet.frames (6.04 is 6 feet 4 frames).
    double GetFeet() const;
    void SetFeet(double feet);
    double GetMeter() const;
    void SetMeter(double metres);
    // Prefix + "NNNN+FF"; empty with an error when the count is negative or
    // the key number exceeds 9999.
    QString GetKey();
    // Sets the prefix and the frame count from a key code.
    void SetKey(const QString &key);
    void SetPrefix(const QString &prefix);

    // --- Errors -------------------------------------------------------------
    bool Error() const;
    QString Errormessage() const;
    void ClearError();

    // An independent copy, error state included.
    TimeCode Clone() const;

    // Read directly by other subsystems (the movie player's frame rate, the
    // exporters' drop-frame test); change them only through SetFps, which
    // keeps the day length in step, and SetDropFrame, which leaves it.
    bool dropframeP = false;
    double speedP = 25.0;

protected:
    void SetError(const QString &message);
    // Label count -> real frames with drop frame (0 at a nominal rate other
    // than 30 or 60), and its inverse.
    qint64 DropIt(qint64 labels) const;
    qint64 undropit(qint64 frames) const;

    qint32 fpsP = 25;
    QString errormessageP;
    bool errorP = false;
    qint32 gaugeP = 35;
    qint32 valueP = 0;
    QString prefixP;
    // Frames in one day: the wrap modulus of the frame count.
    qint32 h24 = 2160000;

private:
    // Wraps a count into the day and stores it (unchanged while h24 is 0).
    void storeWrapped(qint64 frames);
    void setLabelNumber(qint64 value);
    // The frame count of a label's fields, not wrapped.
    qint64 framesOfLabel(qint32 h, qint32 m, qint32 s, qint32 f) const;
    // The label as a count of labels from 00:00:00:00.
    qint64 labelCount() const;

    // The speed is below the nominal rate (the 1000/1001 rates). Not the same
    // as TimeCodeOld's pulldownP, which makes key codes count film frames.
    bool speedBelowNominalP = false;
};

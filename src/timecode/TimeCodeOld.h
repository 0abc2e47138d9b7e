#pragma once

#include "timecode/FilmGauge.h"

#include <QList>
#include <QString>
#include <QStringView>

class Date;

// The import side's timecode calculator. Timecodes are whole numbers
// HHMMSSFF (01:02:03:04 is 1020304); the object keeps only a rate, a film
// gauge, a pulldown switch and an error state, and every operation takes its
// values as arguments.
//
// The rate is one real number. Exactly 29.97 is drop-frame timecode counted
// at 30 labels a second over real frames; 24000/1001 (given as 23.98) is
// counted at 24 labels a second, so its timecodes print as 24-frame ones.
//
// The error state is not sticky: every operation that can fail clears it
// first, so Error() and Errormessage() describe the last such call only.
// Failures return 0, the empty text or the epoch date.
class TimeCodeOld {
public:
    TimeCodeOld();
    explicit TimeCodeOld(double fps);
    virtual ~TimeCodeOld() = default;

    // Re-initialises an existing calculator: rate fps (24000/1001 for a rate
    // that rounds to 23.98), gauge 35, pulldown off, error cleared.
    void Constructor(double fps = 25.0);

    double Fps() const;
    // Accepts 0 < fps < 100; otherwise an error, rate unchanged.
    void Fps(double fps);

    QString Version() const;
    QString Methods() const;
    QString Properties() const;
    QString About() const;

    bool Error() const;
    QString Errormessage() const;

    // --- Frames and timecodes at the object's rate -----------------------
    qint32 FramesToTC(qint32 frames);
    qint32 TCtoFrames(qint32 tc);
    // The same frame count re-expressed at another rate.
    qint32 TCtrans(qint32 tc, double fromfps, double tofps);
    // Real frames -> drop-frame label count at 29.97.
    qint32 undropit(qint32 frames) const;

    // Validity at the object's rate; leaves the error state alone.
    bool IsTC(qint32 tc) const;
    bool TextIsTC(const QString &text);
    // "HH:MM:SS:FF" (";" before the frames at 29.97); fields not checked.
    QString TCtoText(qint32 tc);
    // The digits without ":", ";", "." as one number; fields not checked.
    qint32 TextToTC(QStringView text);

    // --- Arithmetic, wrapped to 24 hours ---------------------------------
    qint32 TCplus(qint32 tc1, qint32 tc2);
    qint32 TCminus(qint32 tc1, qint32 tc2);
    qint32 TCmult(qint32 tc, double factor);
    qint32 TCdiv(qint32 tc, double divisor);
    qint32 TCsum(const QList<qint32> &values);
    // {in 1, out 1, in 2, out 2}: fills in the one point given as 0 so that
    // both spans have the same length (with none missing, recomputes out 2).
    void TC3edit(QList<qint32> &edit);

    // --- Dates: clock time after the Date epoch --------------------------
    Date TCtoTime(qint32 tc);
    qint32 TimeToTC(const Date &date);

    // --- Film -------------------------------------------------------------
    // 16 or 35 mm; any other gauge is an error and leaves the gauge.
    void Gauge(qint32 gauge);
    qint32 Gauge() const;
    // With pulldown, key codes count film frames at 24 a second while
    // timecodes stay at the object's rate.
    void Pulldown(bool on);
    bool Pulldown() const;

    double FramesToFeet(qint32 frames);
    qint32 FeetToFrames(double feet);
    qint32 FeetToTC(double feet);
    double TCtoFeet(qint32 tc);
    double FramesToMeter(qint32 frames);
    qint32 MeterToFrames(double metres);
    qint32 MeterToTC(double metres);
    double TCtoMeter(qint32 tc);

    QString FramesToKey(qint32 frames, const QString &prefix);
    qint32 KeyToFrames(const QString &key);
    // The key without its last seven characters; leaves the error state alone.
    QString KeyPrefix(const QString &key) const;
    // The key code `frames` film frames after `key`.
    QString KeyOffset(const QString &key, qint32 frames);
    // The key code the duration `tc` after `key`.
    QString KeyTCOffset(const QString &key, qint32 tc);
    qint32 KeyToTC(const QString &key);
    QString TCtoKey(qint32 tc, const QString &prefix);

protected:
    // Drop-frame label count at 29.97 -> real frames.
    qint32 dropIt(qint32 labels) const;
    // Frames in 24 hours at the object's rate.
    qint32 h24() const;
    qint32 FramesToTC(qint32 frames, double fps);
    qint32 TCtoFrames(qint32 tc, double fps);
    Date TCtoTime(qint32 tc, double fps);
    qint32 TimeToTC(const Date &date, double fps);

    double fpsP = 25.0;
    QString errormessageP;
    bool errorP = false;
    qint32 gaugeP = 35;
    // Key codes count film frames at 24 a second. Not the same as
    // TimeCode's speed-below-nominal flag.
    bool pulldownP = false;

private:
    void clearError();
    void setError(const QString &message);
    // Film frames of a timecode's duration, through clock time at 24 frames
    // a second with pulldown.
    qint32 filmFrames(qint32 tc);
    // Frames -> HHMMSSFF on a 64-bit count (sums of two frame counts, and
    // the drop-frame label count of a 32-bit frame count, exceed 32 bits).
    qint32 framesToTC(qint64 frames, double fps);
    qint32 splitFrames(qint64 frames, double fps) const;
    // The gauge's constants; nothing, with the error set, for a bad gauge.
    std::optional<FilmGauge> checkedGauge();
    QString keyOffset(const QString &key, qint64 extraFrames);
};

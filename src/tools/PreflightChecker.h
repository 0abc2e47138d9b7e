#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>

class CancelToken;
class OneTitle;
class Progress;
class Subtitle;
class TimeCode;

// One problem found: the message, the title's file name and first text line,
// and the number of the title's block in the list, which is what the editor
// selects a title by (blank blocks count).
struct PreflightRow {
    QString message;
    qint32 number = 0;
    QString filename;
    QString firstline;

    bool operator==(const PreflightRow &) const = default;
};

class PreflightChecker;

// What a check reads of one title: its block number, the title before it
// (none for the first) and its duration (out minus in, none without two
// valid points).
struct PreflightSubject {
    qint32 number;
    const OneTitle &title;
    const OneTitle *previous;
    const std::optional<TimeCode> &duration;
};

// A number the user sets beside a check's box.
struct PreflightLimit {
    const char *key;    // its stored setting: the field's text as it stands
    qint32 initial;     // the field's number on first use
    int captionWidth;   // the designed width of the check's box; the field stands right of it
};

// The boxes the window groups the checks in, top to bottom.
enum class PreflightGroup { Spotting, Filenames, Text };
constexpr size_t preflightGroupCount = 3;

// One check, as the checker, the window, its stored settings and the tests
// all know it. The table of checks (PreflightChecker::checks) is in the order
// the checks run, the boxes stand and the settings are stored.
struct PreflightCheck {
    // Its stored setting: whether it runs.
    const char *key;
    // The language record of its box's caption, and the caption without one.
    const char *label;
    const char *caption;
    PreflightGroup group;
    std::optional<PreflightLimit> limit = std::nullopt;
    // Runs it over one title; limit is the limit's number, 0 without one.
    void (*test)(PreflightChecker &checker, const PreflightSubject &subject, qint32 limit) = nullptr;
    // Whether it runs on first use.
    bool initial = true;
};

// Which checks run, and their limits, by the check's place in the table.
class PreflightOptions {
public:
    // As on first use.
    PreflightOptions();

    bool runs(qsizetype check) const { return runs_[check]; }
    void setRuns(qsizetype check, bool runs) { runs_[check] = runs; }
    qint32 limit(qsizetype check) const { return limits_[check]; }
    void setLimit(qsizetype check, qint32 limit) { limits_[check] = limit; }

private:
    QList<bool> runs_;
    QList<qint32> limits_;
};

// The preflight over a title list: it only reads, and returns one row per
// problem in the order found. Every 25th title it reports progress and then
// stops when the cancel token is set; the rows found so far stay.
class PreflightChecker {
public:
    struct Result {
        QList<PreflightRow> rows;
        bool cancelled = false;
    };

    // Every check, in its order; adding a row adds the check everywhere.
    static std::span<const PreflightCheck> checks();
    // The place of the check stored under key; -1 for none.
    static qsizetype indexOf(QLatin1StringView key);

    // readingspeed in characters per second; wrapmethod of the document
    // style chooses the line-length factor.
    PreflightChecker(PreflightOptions options, qint32 readingspeed, qint32 wrapmethod);

    // Checks the titles of a title list's blocks with the document style.
    Result CheckTitles(const QStringList &blocks, const std::shared_ptr<Subtitle> &style,
                       Progress *progress = nullptr, const CancelToken *cancel = nullptr);

private:
    void TitleWithoutTimecodeTest(qint32 n, const OneTitle &title);
    void TitlesChronologicalTest(qint32 n, const OneTitle &title, const OneTitle &previous);
    void OverlappingTimecodeTest(qint32 n, const OneTitle &title, const OneTitle &previous, qint32 distance);
    // duration: out minus in, none without two valid points.
    void ShortTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration);
    void LongTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration);
    void ReadingSpeedTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration, bool toofast,
                          bool tooslow);
    void DuplicateFilenameTest(qint32 n, const OneTitle &title);
    void EmptyLineTest(qint32 n, const OneTitle &title);
    void LongTextTest(qint32 n, const OneTitle &title, qint32 limit);
    void AddError(const QString &message, qint32 n, const OneTitle &title);

    PreflightOptions options_;
    qint32 readingspeed_;
    qint32 wrapmethod_;
    QSet<QString> filenamedict_;
    QList<PreflightRow> rows_;
};

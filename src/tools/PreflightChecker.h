#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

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

// Which checks run, and their two limits.
struct PreflightOptions {
    bool titlesWithoutTimecode = true;
    bool titlesNotChronological = true;
    bool overlappingTimecode = true;
    qint32 overlappingDistance = 3; // frames
    bool titlesShorter = true;
    bool titlesLonger = true;
    bool readingSpeedTooFast = true;
    bool readingSpeedTooSlow = true;
    bool duplicateFilenames = true;
    bool emptyLines = true;
    bool textLonger = true;
    qint32 textLength = 40; // characters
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

    // readingspeed in characters per second; wrapmethod of the document
    // style chooses the line-length factor.
    PreflightChecker(PreflightOptions options, qint32 readingspeed, qint32 wrapmethod);

    // Checks the titles of a title list's blocks with the document style.
    Result CheckTitles(const QStringList &blocks, const std::shared_ptr<Subtitle> &style,
                       Progress *progress = nullptr, const CancelToken *cancel = nullptr);

private:
    void TitleWithoutTimecodeTest(qint32 n, const OneTitle &title);
    void TitlesChronologicalTest(qint32 n, const OneTitle &title, const OneTitle &previous);
    void OverlappingTimecodeTest(qint32 n, const OneTitle &title, const OneTitle &previous);
    // duration: out minus in, none without two valid points.
    void ShortTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration);
    void LongTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration);
    void ReadingSpeedTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration);
    void DuplicateFilenameTest(qint32 n, const OneTitle &title);
    void EmptyLineTest(qint32 n, const OneTitle &title);
    void LongTextTest(qint32 n, const OneTitle &title);
    void AddError(const QString &message, qint32 n, const OneTitle &title);

    PreflightOptions options_;
    qint32 readingspeed_;
    qint32 wrapmethod_;
    QSet<QString> filenamedict_;
    QList<PreflightRow> rows_;
};

#pragma once

#include <QList>
#include <QString>

#include <memory>

class OneTitle;
class Subtitle;
class TimeCode;

// The batch tools' own work on a document's titles; the whole-list edits
// they start (trim, frame-rate change, flash cleaning, sorting) are the
// editor's. Titles are those of EditTitle::GetAllTitles, handed back with
// SetTitles.
namespace BatchOperations {

using Titles = QList<std::shared_ptr<OneTitle>>;

// The offset typed as text at the document's rate: blanks are dropped and
// the rest read as TimeCode::SetText reads it (a leading "-" subtracts,
// text without a leading number is no offset).
TimeCode offsetFromText(const Subtitle &style, const QString &text);

// Gives each target title the points of the last reference title of the
// same file name (names compare ignoring case); an empty reference point
// keeps the target's. Unmatched titles are dropped with removeUnreferenced,
// else kept as they are.
void updateTimecode(Titles &targets, const Titles &reference, bool removeUnreferenced);

// Gives every title without a "/file" line the next number that no title
// carries as its name (0001, 0002, ...), in list order.
void addFilenames(const Titles &titles);

// Takes every "/file" line out of the titles.
void removeFilenames(const Titles &titles);

} // namespace BatchOperations

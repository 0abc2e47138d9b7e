#pragma once

#include "export/TitleTally.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <utility>

class QRegularExpression;

// What a writer wrote in place of text its format would read as its own
// marks (a line that begins like a command, a mark inside a line, a tab
// where the format has none), and the one warning that names the titles
// and the first few changes, the rest counted: `"{" → " {"`. Noting a
// change takes time in proportion to its length, and the warning stays a
// few hundred characters however many titles changed.
class StandIns {
public:
    // line, with every `from` (letter case ignored) written as `to` until
    // none is left (`to` must hold no `from`, nor make one with its neighbours for ever);
    // title (from 1) is named when it held one.
    QString replaced(const QString &line, const QString &from, const QString &to, qint32 title);
    // line with every match of `mark` written as `replacement` (which may
    // name its captures); the warning shows the change as `from` → `to`.
    QString replacedMatches(const QString &line, const QRegularExpression &mark, const QString &replacement,
                            const QString &from, const QString &to, qint32 title);
    // line with a blank in front when it begins with one of `starts`
    // (letter case ignored), so that it no longer does.
    QString unstarted(const QString &line, const QStringList &starts, qint32 title);
    // The text without its lines of blanks and tabs alone, which the
    // format's readers take for no line or for the end of the title.
    QString withoutBlankLines(QString text, qint32 title);
    // The text with each line's blanks around it left out, and its lines of
    // blanks alone, for a format whose readers take them for none of the
    // text; the text as it stands where it has none.
    QString withoutPadding(QString text, qint32 title);
    // Notes a change the writer made itself.
    void note(qint32 title, const QString &from, const QString &to);
    // The warning; empty when nothing was changed.
    QString message() const;

    // The place of the next ASCII character c in text from `from` on, -1
    // for none: the text's bytes searched as memchr searches them, a byte
    // that is half of another character passed over, so that a writer
    // finds the few candidates for a stand-in without a look at each
    // character.
    static qsizetype indexOfAscii(QStringView text, char c, qsizetype from = 0)
    {
        const char *const bytes = reinterpret_cast<const char *>(text.utf16());
        const size_t size = size_t(text.size()) * 2;
        for (size_t at = size_t(from) * 2; at < size;) {
            const void *found = std::memchr(bytes + at, c, size - at);
            if (!found)
                return -1;
            const qsizetype index = (static_cast<const char *>(found) - bytes) / 2;
            if (text[index] == QLatin1Char(c))
                return index;
            at = size_t(index + 1) * 2;
        }
        return -1;
    }
    // A change as the warning quotes it: in quotes, a tab shown as "⇥" and a
    // no-break space as "⍽", cut after its first characters.
    static QString quoted(const QString &text);

private:
    TitleTally titles_ = TitleTally::textChanged();
    QSet<std::pair<QString, QString>> seen_; // every distinct change, whole
    QStringList named_;                      // the first few, as quoted
    qsizetype more_ = 0;                     // the distinct ones after those
};

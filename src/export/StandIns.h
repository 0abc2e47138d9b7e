#pragma once

#include "export/TitleTally.h"

#include <QString>
#include <QStringList>

class QRegularExpression;

// What a writer wrote in place of text its format would read as its own
// marks (a line that begins like a command, a mark inside a line, a tab
// where the format has none), and the one warning that names the titles
// and each change: `"{" → " {"`.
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
    QString withoutBlankLines(const QString &text, qint32 title);
    // Notes a change the writer made itself.
    void note(qint32 title, const QString &from, const QString &to);
    // The warning; empty when nothing was changed.
    QString message() const;

private:
    TitleTally titles_ = TitleTally::textChanged();
    QStringList changes_;
};

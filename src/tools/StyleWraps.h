#pragma once

#include "style/TitleLines.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class OneTitle;

// The style tool's two wrap commands over a document's titles. Both rewrite
// each title from the whole text of its block, not from the parsed text,
// which is cut for display, and write a text line that begins with "/"
// escaped, so it stays text.
namespace StyleWraps {

// How the preview breaks one title's text into two lines.
using Wrap = std::function<TitleLines(const std::shared_ptr<OneTitle> &title, const QString &text)>;

// The text a title gets when its break is written out: the first line, and
// the second one after a line end when there is one. A title of more than
// two lines that the break did not rewrap keeps its text, so no line is lost.
QString committedText(const QString &text, const TitleLines &lines);

// The text with every line end made one blank.
QString joinedText(const QString &text);

void commitWraps(const QList<std::shared_ptr<OneTitle>> &titles, const Wrap &wrap);
void removeWraps(const QList<std::shared_ptr<OneTitle>> &titles);

} // namespace StyleWraps

#pragma once

#include <QString>

#include <memory>

class Subtitle;
class TitleListEditor;
class TitleTextControl;

// A document as the windows that work on it see it (the find window; the
// export, converter and tool windows): its style, its title list and the find
// and replace on that list. A window that is a document hands it out as a
// TitleListWindow (the document window's is MainTitleListDocument). A window
// holds it as DocumentLink<TitleListDocument>, so that a document closed
// in the meantime reads as none.
class TitleListDocument {
public:
    virtual ~TitleListDocument() = default;

    // The document's style (`Main.style`).
    virtual std::shared_ptr<Subtitle> documentStyle() const = 0;
    // The title list's logic (`Main.Titlelist`): titles, map and list operations.
    virtual TitleListEditor &titleList() = 0;
    // The title list's text and selection (CR line ends, positions in characters).
    virtual TitleTextControl &titleTextControl() = 0;

    // Selects the hit of text between start and last (from 1) and scrolls to
    // it; without one, beeps and says so (`Main.find`).
    virtual void find(const QString &text, qint32 start, qint32 last, bool casesensitive) = 0;
    // With all, replaces every occurrence between start and last and reports
    // the count; without, selects the next hit for the find window's Replace
    // button (`Main.Replace`).
    virtual void Replace(const QString &find, qint32 start, qint32 last, bool casesensitive,
                         const QString &replacement, bool all) = 0;
    // Replaces the selection only while it is still the hit Replace selected;
    // false when it is not (`Main.ReplaceLastHit`).
    virtual bool ReplaceLastHit(const QString &replacement) = 0;
};

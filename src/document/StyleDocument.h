#pragma once

class Subtitle;

// What the style panel needs of its document: the one style it edits, and
// word of each change with what depends on the changed field. The document
// window implements it.
class StyleDocument {
public:
    // What a change refreshes besides marking the document changed, in this
    // order: the preview's and the title list's text format (`Main.setformat`),
    // the preview's line width (`Main.setwidth`), the window's layout
    // (`Main.setlayout`).
    enum Refresh { Format = 1, Width = 2, Layout = 4 };

    virtual ~StyleDocument() = default;

    // The document's style (`Main.style`); the panel keeps no copy of it.
    virtual Subtitle &editedStyle() = 0;
    // A field of the style changed: the document is changed, then what
    // refresh names (Refresh flags, 0 for none) is brought up to date.
    virtual void styleChanged(int refresh) = 0;
    // The title list shows its text in the style's font, its selection kept.
    virtual void showStyleFont() = 0;
};

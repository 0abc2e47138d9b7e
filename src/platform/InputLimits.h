#pragma once

#include <QtGlobal>

// The limits every reader of outside input keeps to: documents, preferences,
// RTF, style blocks and words, and the foreign files of the converters.
// Beyond them a file is refused, or its excess is cut, split or clamped, with
// a message where the user loses something. Each limit lies far beyond what
// the program itself writes, so that no file it made is ever touched by one.
//
// Readers also iterate instead of recursing on the input's structure, and
// clean text once, where it comes in: bad bytes become U+FFFD and the
// characters XML cannot carry are dropped (Xml::characters).
namespace InputLimits {

// Bytes of one input file: documents, preferences and background pictures (Files::read refuses larger files unread). A document of 20,000
// titles takes about 2 MB.
constexpr qint64 maxInputBytes = 64 * 1024 * 1024;

// Bytes of one file to import, the title lists of other programs: a long
// programme's list is no attack, and a million two-line SubRip titles take
// 76 MB. Beyond a gigabyte (some 13 million titles, a few gigabytes of
// memory to convert) a file is refused unread.
constexpr qint64 maxImportBytes = 1024 * 1024 * 1024;

// Bytes of a job file. A job names a dozen settings in a few hundred bytes:
// a file this large is clearly no job, and is refused before it is read.
constexpr qint64 maxJobFileBytes = 4 * 1024 * 1024;

// Attributes of one XML element: the XML reader's work grows with the
// square of an element's attributes. The formats read have a few dozen at
// most; the dictionary files (documents, job files, preferences, templates)
// are written with none.
constexpr int maxXmlAttributes = 256;
constexpr int maxDictionaryAttributes = 8;

// Characters in one line of title-list text. A title line holds at most a
// few dozen; the text control lays a line out whole, on every caret blink.
constexpr int maxLineLength = 10000;

// Nesting of XML elements and of RTF groups, and the length of a chain of
// RTF styles based on each other.
constexpr int maxNestingDepth = 1000;

// The ranges of the style values: what the style panel and the 22 video
// standards can set, so a hand-made or damaged style cannot make a render
// take unbounded time or memory. Integers, inclusive.
struct Range {
    int low;
    int high;
    constexpr int clamp(int v) const { return v < low ? low : (v > high ? high : v); }
    // NaN gives low.
    constexpr double clamp(double v) const { return !(v >= low) ? low : (v > high ? high : v); }
};

// The largest standard's frame: 4096 x 2160.
constexpr Range frameWidth{1, 4096};   // width and widthreal
constexpr Range frameHeight{1, 2160};
constexpr Range fontSize{1, 2160};     // no line is taller than the tallest frame
constexpr Range antialiasing{1, 8};    // every standard sets 4: twice that at most
constexpr Range softness{0, 8};        // text, border, box and shadow
constexpr Range borderWidth{0, 12};
constexpr Range shadowOffset{-29, 29}; // the shadow pad's reach, each way
constexpr Range opacity{0, 1};         // text, border, box and shadow
constexpr Range leading{-2160, 2160};  // extra space, beyond any frame
constexpr Range spacing{-2160, 2160};

// Pixels of all the working pictures of one render together. A 4K title of
// two lines at the largest menu size with every effect needs about 65 million.
constexpr qint64 maxRenderPixels = 100'000'000;

} // namespace InputLimits

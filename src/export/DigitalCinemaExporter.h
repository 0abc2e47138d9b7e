#pragma once

#include "export/FaceRuns.h"
#include "export/TitleExporterQV.h"
#include "export/TitleTally.h"
#include "platform/Color.h"
#include "platform/XmlNode.h"
#include "platform/XmlWriter.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// What the two digital cinema subtitle formats share: the DCSubtitle form
// (CinecanvasExporterQV) and the SMPTE distribution master form
// (DCDMSubtitleExporter) place, size and colour their text alike, indent
// their tree alike, and read their files back alike. The document around
// the titles is built as XmlNode, each title's element is written as it
// comes (ClipWriter), both through the platform's XmlWriter, so every text,
// attribute value and comment arrives escaped whatever a title holds.
class DigitalCinemaExporter : public TitleExporterQV {
public:
    // The names of a line's placement attributes, as each form spells them.
    struct PlacementNames {
        QString halign;
        QString hposition;
        QString valign;
        QString vposition;
    };

    // Inserts whitespace text so that every element below node starts on a
    // line of its own, one indent unit deeper per level, and an element with
    // element children closes on a line of its own. Elements that hold text,
    // and "Text" with its italic runs, get no inner whitespace, so the
    // titles' text is not changed.
    void DoIndent(XmlNode node, qint32 level) const;

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }

    // The format of that row; indentUnit: what one level of indentation adds
    // (a tab, a blank).
    DigitalCinemaExporter(const ExportFormat &format, QString indentUnit);

    // Font size for the frame height 792 of the cinema formats: size x 792
    // / height, fraction dropped; 50 without a style.
    qint32 TitleSize() const;
    // Line pitch in percent of the frame height: (size + leading) x 100 /
    // height, fraction dropped; 6 without a style.
    qint32 TitleSizePercentage() const;
    // AARRGGBB in upper-case hex; the alpha byte is level x 255 with the
    // fraction dropped.
    static QString Create32bitColorString(Color colour, double level);

    // "Color", then "Effect" and (unless "none") "EffectColor" from the
    // document style: a shadow wins over a border.
    void SetColorAndEffect(XmlNode &font) const;

    // The horizontal alignment word and the position in percent of the
    // frame width for the style's halign; none for an unknown halign.
    static std::optional<std::pair<QString, qint32>> HorizontalPlacement(const Subtitle &style);
    // The position in percent of the frame height of line (from 1) of a
    // title of lineCount lines, for the style's valign, the lines one line
    // pitch apart. At the top the first line keeps its place and further
    // lines go down; in the centre and at the bottom the last line keeps the
    // place of a two-line title's second line and further lines go up.
    qint32 VerticalPosition(const Subtitle &style, qint32 lineCount, qint32 line) const;
    // Where line (from 1) of such a title is written: the schemas take a
    // position from 0 to 100 % alone. A title whose lines reach past the
    // top or the bottom of the picture is moved inside it as far as it
    // fits, and a line that still reaches past stands at the edge; `moved`
    // tells that the line is not at its VerticalPosition.
    struct LinePlace {
        qint32 position;
        bool moved;
    };
    LinePlace PlacedLine(const Subtitle &style, qint32 lineCount, qint32 line) const;
    // The titles one of whose lines was moved so, for the export's warning.
    static TitleTally MovedInside();

    // An element holding one text node.
    static XmlNode TextElement(const QString &name, const QString &text);

    // The document as the file's bytes: the XML declaration, the indented
    // tree, the characters XML cannot carry removed, UTF-8.
    QByteArray Serialise(const XmlNode &document) const;

    // Serialise's bytes for a document whose holder element (at indent
    // level `level`, on the chain of last children from the top) ends with
    // the titles' elements, each written as it is given: the tree is
    // written once around them, and the file encoded as it grows, so that a
    // long list stands neither as a tree nor as its text. An element
    // started inside an element other than a "Text" begins on a line of its
    // own, and one that holds elements closes on a line of its own, as
    // DoIndent places them. The tree must not change after the first clip.
    class ClipWriter {
    public:
        ClipWriter(const DigitalCinemaExporter &format, XmlNode document, XmlNode holder, qint32 level);
        // A clip element, or an element inside the one started last.
        void start(const QString &name);
        // Only between start and the element's first content.
        void attribute(const QString &name, QStringView value);
        void attribute(const QString &name, qint64 value);
        void text(QStringView text);
        void end();
        QByteArray finish();

    private:
        void newLine(qsizetype level);

        struct Open {
            bool inLine;   // inside a "Text": no white space added
            bool elements; // holds an element
        };
        const DigitalCinemaExporter &format_;
        XmlNode document_;
        XmlNode holder_;
        qint32 level_;
        QString after_;
        TextOutput file_;
        XmlWriter clip_;
        std::vector<Open> open_;
        bool started_ = false;
        QString lineBreak_; // a line end and the deepest indentation yet
    };

    // Starts a "Font" element that turns on the faces given; underline is
    // the form's name of that attribute ("Underlined", "Underline").
    static void StartFace(ClipWriter &clips, const FaceRuns::Faces &faces, const QString &underline);
    // The text of one title line inside its "Text" element: each run with
    // faces beyond the title's own (whole) in a "Font" element of its own
    // that turns on those. open: the faces on where the line starts, left
    // as those on where it ends.
    static void WriteRuns(ClipWriter &clips, QStringView line, FaceRuns::Faces &open, const FaceRuns::Faces &whole,
                          const QString &underline);

    // Whether a title line shows no text (nothing but blanks and face
    // tags, which readers take for no line); if so it gets no element, and
    // open becomes the faces on where it ends, as if it had been written.
    static bool ShowsNothing(QStringView line, FaceRuns::Faces &open);

    // Starts the "Text" element of line (from 1) of a title of lineCount
    // lines, placed as the style places it (PlacedLine): whether the line
    // was moved inside the picture.
    bool StartLine(ClipWriter &clips, const Subtitle &style, qint32 lineCount, qint32 line,
                   const PlacementNames &names) const;

    // How a reader turns the file's time texts into the title list's.
    enum class TimeForm { Ticks, Frames }; // HH:MM:SS:ttt (1/250 s) or HH:MM:SS.sss, HH:MM:SS:FF
    struct ReaderRules {
        QString root;      // the root element's name
        TimeForm times;
        bool trimLines;    // first tab and surrounding white space removed
    };
    // Empties titles, then fills it with one title per "Subtitle" element,
    // each line in the faces of every "Font" around it or inside it (the
    // innermost deciding), read as a stream: one subtitle's tree at a time.
    // A time is ticks (HH:MM:SS:ttt) or seconds with their decimal fraction
    // (HH:MM:SS.sss) in the tick form. Throws ExportError for text that is no
    // XML document of the format, leaving no titles. The text is read as it
    // comes, so a long one need never stand whole.
    void ReadSubtitles(const TextPieces &text, const ReaderRules &rules);

private:
    QString indentUnit_;
};

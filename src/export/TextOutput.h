#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;

// A text file as a writer makes it, encoded as it is written: what is
// handed over waits until a piece of some thousand characters ending in a
// line end has gathered, which is then encoded onto the file's bytes. So a
// long file stands in memory once, as its bytes, never also as its text or
// a list of its lines, and no piece is cut inside a line. Given a device,
// the bytes go on to it as they gather, so the file never stands whole.
class TextOutput {
public:
    // Appends a piece of text, encoded, to the bytes.
    using Encode = std::function<void(const QString &piece, QByteArray &bytes)>;
    // For a form that must see the whole text (a document it wraps the
    // text in), the whole text in one piece when the file is taken.
    enum class Pieces { Lines, Whole };

    // start: the bytes the file begins with (a byte order mark), before any text.
    TextOutput(QString lineEnd, Encode encode, Pieces pieces = Pieces::Lines, QByteArray start = {});
    // A file in the program's own UTF-8, for a form that takes no encoding.
    static TextOutput utf8(QString lineEnd);
    // Appends text to bytes in UTF-8 as QString::toUtf8 encodes it, written
    // straight into bytes in one pass: no encoded copy of the piece is made.
    static void appendUtf8(QByteArray &bytes, QStringView text);

    // The device the bytes are written to as they gather (null: none, the
    // bytes are held for take). Not owned. A write it does not take whole
    // throws ExportError with its errorString(), from whatever call wrote.
    void streamTo(QIODevice *device) { device_ = device; }

    // A line of the file: the line end first unless it is the first line,
    // so that the lines are joined by the line end as QStringList::join
    // joins them. What is appended after it continues that line.
    TextOutput &line(QStringView text = {});
    // Each line of a title's text (the program's line end, CR, between
    // two) as a line of the file; an empty text has no line at all.
    TextOutput &textLines(QStringView text);
    // The same without its empty lines, for a format in which an empty line
    // ends the entry; nor a line of spaces alone, which readers (ffmpeg)
    // take for one, and which leftOut (when given) counts.
    TextOutput &filledTextLines(QStringView text, qsizetype *leftOut = nullptr);
    // The lines of spaces alone that filledTextLines leaves out.
    static QList<QStringView> blankLines(QStringView text);
    TextOutput &operator<<(QStringView text);
    TextOutput &operator<<(const QString &text) { return *this << QStringView(text); }
    TextOutput &operator<<(QLatin1StringView text);
    TextOutput &operator<<(QChar c);
    TextOutput &operator<<(char16_t c) { return *this << QChar(c); }
    // A whole number in decimal digits.
    TextOutput &number(qint64 value);

    // The file: everything written, encoded; with a device, what is left
    // is written to it and nothing is handed back. The output holds only its
    // start after.
    QByteArray take();

private:
    TextOutput &eachTextLine(QStringView text, bool emptyToo, qsizetype *leftOut = nullptr);
    void written();
    void encode(qsizetype count);
    void writeOut();

    QString lineEnd_;
    Encode encode_;
    Pieces pieces_;
    bool firstLine_ = true;
    QString pending_;
    qsizetype scanned_ = 0;      // pending_ before this holds no line end but at afterLineEnd_
    qsizetype afterLineEnd_ = 0; // just after pending_'s last line end; 0: none seen
    QByteArray start_;
    QByteArray bytes_;
    QIODevice *device_ = nullptr;
};

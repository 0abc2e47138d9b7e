#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Writes XML text in exactly the order it is given: attributes as they are
// written, no added indentation. Every text, attribute value, CDATA section,
// comment and processing instruction loses the characters XML cannot carry
// (Xml::legalCharacters) and is escaped; comment text is altered so that it
// never holds "--". An element closed with nothing inside is written as an
// empty-element tag ("<a/>").
class XmlWriter {
public:
    // <?xml version="1.0" encoding="UTF-8"?>
    void writeDeclaration();
    void startElement(const QString &name);
    // Only between startElement and the element's first content.
    void writeAttribute(const QString &name, QStringView value);
    // A whole number in decimal digits.
    void writeAttribute(const QString &name, qint64 value);
    void writeText(QStringView text);
    void writeCData(const QString &text);
    void writeComment(const QString &text);
    void writeProcessingInstruction(const QString &target, const QString &data);
    // Markup taken as it is (a document type declaration read earlier).
    void writeRaw(QStringView markup);
    void endElement();

    // The text written so far; open elements are not closed.
    const QString &output() const { return out_; }
    // Forgets the text written so far, keeping its room, for a writer that
    // hands its text on piece by piece; open elements stay open.
    void clearOutput() { out_.resize(0); }

    // "&", "<" and ">" as entity references, a carriage return as "&#13;" so
    // that it survives a parser's line-end handling.
    static QString escapeText(const QString &text);
    // escapeText plus the quotation mark, tab and line feed, which attribute
    // normalisation would otherwise change.
    static QString escapeAttribute(const QString &value);
    // The same escaped forms appended to out.
    static void appendText(QString &out, QStringView text);
    static void appendAttribute(QString &out, QStringView value);
    // A space between any two adjacent hyphens and after a final hyphen.
    static QString sanitizeComment(const QString &text);

private:
    void closeStartTag();

    QString out_;
    QStringList open_;
    bool startTagOpen_ = false;
};

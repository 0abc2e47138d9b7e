#pragma once

#include "export/TitleExporterQV.h"
#include "platform/XmlNode.h"

// "Final Cut Pro XML": an xmeml (version 1) interchange file holding one
// sequence with one video track, on which every timed title's picture is a
// still clip from its in point to its out point, with 50 frames of handle on
// each side. The clips point to the pictures in the document's export folder
// by a file URL; without an export folder the run is refused.
class FCPXMLExporterQV : public TitleExporterQV {
public:
    FCPXMLExporterQV();

    // A new element name in xdoc, appended as parent's last child.
    XmlNode AddChild(XmlNode &parent, const QString &name);
    // Records one title, unless its out point is not after its in point.
    void AddClip(const QString &inpoint, const QString &outpoint, const QString &filename);
    // An element name holding value as text: a number rounded to a whole
    // number, a string as it is, a Boolean as "TRUE" or "FALSE"; any other
    // value leaves it empty.
    void AddProperty(XmlNode &parent, const QString &name, const Value &value);
    // The sequence's "rate": ntsc and timebase of the document's rate.
    void AddRate(XmlNode &parent);
    // Line feeds and one tab per level before every element child, and
    // before the end tag of an element that has element children.
    void DoIndent(XmlNode &node, qint32 level);
    // The file's text, built from the fields.
    QString ExportXML();

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    bool NeedsDocumentWindowEvent() const override { return true; }
    QByteArray ExportEvent() override;

    // "file://localhost" and the folder's absolute path with a final "/",
    // every byte other than an ASCII letter or digit percent-encoded except
    // "/" and ":".
    static QString URLPath(const FileRef &folder);

private:
    bool anamorphic = false;
    QStringList ends;
    QStringList filenames;
    qint32 height = 0;
    QString label;
    qint32 maxend = 0;
    qint32 minstart = 0;
    QString pixelaspectratio;
    TimeCode start;
    QStringList starts;
    XmlNode xdoc;
    qint32 width = 0;
};

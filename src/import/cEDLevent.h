#pragma once

#include <QByteArray>
#include <QString>

// One event of an edit decision list: a title's still picture placed at the
// title's in and out points.
class cEDLevent {
public:
    qint32 eventnr = 0;               // from 1 within the list
    qint32 tape = 0;                  // source reel: the title's number
    QString tracks = QStringLiteral("V");
    QString transition = QStringLiteral("C");
    QString sourcein;
    QString sourceout;
    QString recordin;
    QString recordout;
    QString comment;                  // the title's first line; set: clip-name lines follow
    QString newline;                  // set by cEDL::dump
    QString filename;                 // the title's picture name without extension

    // The CMX 3600 event line (fixed columns), then the two clip-name lines
    // when there is a comment, each ended by newline.
    QString dump() const;
    // The text's UTF-8 bytes with every byte above 127 made "?", followed by
    // one zero byte.
    static QByteArray asciiconvert(const QString &text);
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RAMstream;

// One entry of an RTF style sheet: its number, name, based-on style and the
// control words it records, whose state words apply when the body selects
// the style.
class RtfStylesheet {
public:
    static constexpr qint32 none = 222;

    qint32 sbasedon = none;
    qint32 snext = -1;
    QStringList commands;
    QList<qint32> parameters;
    qint32 id = none;
    QString label;

    // Reads one entry whose opening brace has been read, through its closing brace.
    void Parse(RAMstream &stream);
};

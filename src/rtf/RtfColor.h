#pragma once

#include "platform/Color.h"

#include <QList>
#include <QString>

class RAMstream;

// The colour table of an RTF document. Index 0 is RTF's automatic colour and
// always reads as black; lookups and the written table start at index 1.
class RtfColor {
public:
    RtfColor();

    QList<Color> c;

    // Black for 0 and for indexes beyond the table.
    Color getcolor(qint32 index) const;
    // Reads a colour-table group just after its "colortbl" word, through
    // its closing brace; keeps what it has when the input ends. Always true.
    bool parse(RAMstream &input);
    qint32 count() const { return qint32(c.size()) - 1; }
    // The first index from 1 holding the colour; 0 when none does.
    qint32 getid(Color colour) const;
    void addcolor(Color colour);
    // The whole colour-table group as RTF.
    QString getstring() const;
};

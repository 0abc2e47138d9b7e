/*
 * Builds one filled-in document state and turns a state's style into text. A style is reached
 * through a pointer, so comparing two states' styles by value goes through styleText(), which
 * exports the style's settings as an XML string.
 */
#pragma once

#include "document/DocumentState.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/XMLDictionary.h"

#include <QString>
#include <gtest/gtest.h>

// A document whose every setting differs from a new window's.
inline DocumentState sampleDocument(const QString &folder)
{
    DocumentState s;
    s.mainleft = 40;
    s.maintop = 60;
    s.mainwidth = 800;
    s.mainheight = 600;
    s.styledt = false;
    s.exportdt = true;
    s.previewdt = false;
    s.moviedt = false;
    s.exportformat = QStringLiteral("PNG");
    s.style->setstandard(QStringLiteral("NTSC"));
    s.style->font = QStringLiteral("Liberation Serif");
    s.style->size = 40;
    s.style->bold = true;
    s.style->left->value = 80;
    s.style->framerate = QStringLiteral("29.97 DF");
    s.folderpath = folder;
    s.prefix = QStringLiteral("reel1_");
    s.movieoffset = QStringLiteral("01:00:00:00");
    s.moviesyncoption = false;
    // The length is given outright: two control bytes and the eight of "paper=A4" make 10.
    s.pagesetup = QByteArray("\x01\x02paper=A4", 10);
    // The empty line, "\r\r", parts two titles.
    s.titlelist = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst line\r\rZweite Zeile \u00e9");
    return s;
}

inline QString styleText(const DocumentState &s)
{
    return XMLDictionary::ExportXMLString(s.style->BackupToDict());
}

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The lines the two QuickTime SMIL presentations share, and their markup:
// one construct per line, attribute values escaped.
namespace SmilMarkup {

using Attributes = QList<QPair<QString, QString>>;

// The value escaped for an attribute, between double quotes.
QString quoted(const QString &value);
// "<name", then ` attribute="value"` for each, then ending (">" or "/>").
QString tag(const QString &name, const Attributes &attributes, const QString &ending);

// From the XML declaration to "<layout>": the presentation titled with the
// document's name, each double quote in it made an apostrophe.
QStringList head(const QString &documentname);
// From "</layout>" to the video element that plays movie in "videoregion".
QStringList video(const QString &movie);

} // namespace SmilMarkup

#pragma once

#include "ExportFixture.h"
#include "XmlLintOracle.h"

#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <initializer_list>

// The style, documents and readings that the tests of the two digital cinema
// formats share.
namespace DigitalCinemaFixture {

// A 720 x 576 frame, size 40 without leading, position 480, text area 72 to
// 648, white text and a black shadow at level 1, centred on the position.
inline void setWorkedStyle(Subtitle &style)
{
    style.font = QStringLiteral("Helvetica");
    style.size = 40;
    style.leading = 0;
    style.height = 576;
    style.width = 720;
    style.ver->value = 480;
    style.left->value = 72;
    style.right->value = 648;
    style.textc = Color::rgb(255, 255, 255);
    style.textalpha = 1;
    style.shadowc = Color::rgb(0, 0, 0);
    style.shadowalpha = 1;
    style.halign = 1;
    style.valign = 1;
}

inline std::shared_ptr<StoredDocumentFacts> document(const QString &titlelist,
                                                     const QString &framerate = QStringLiteral("25"))
{
    auto facts = ExportFixture::document(titlelist, framerate);
    setWorkedStyle(*facts->style);
    return facts;
}

// The written file with its identifiers numbered in their order of first
// appearance (UUID1, UUID2 ...) and its issue date as DATE.
inline QString normalised(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    QMap<QString, QString> names;
    QRegularExpressionMatch match;
    while ((match = uuid.match(text)).hasMatch()) {
        const QString found = match.captured();
        if (!names.contains(found))
            names.insert(found, QStringLiteral("UUID%1").arg(names.size() + 1));
        text.replace(found, names.value(found));
    }
    static const QRegularExpression date(QStringLiteral("<IssueDate>[^<]*</IssueDate>"));
    text.replace(date, QStringLiteral("<IssueDate>DATE</IssueDate>"));
    return text;
}

// What the reader of the format makes of a file's text at a frame rate, as
// the converter window runs it; the titles stay in the exporter.
inline QString import(TitleExporterQV &reader, const QString &text, const QString &framerate = QStringLiteral("25"))
{
    reader.dict = Dictionary();
    reader.dict.setValue(QStringLiteral("framerate"), framerate);
    reader.style = std::make_shared<Subtitle>();
    TimeCode tc;
    tc.SetFps(framerate, false);
    reader.tc = tc;
    return reader.Import(text);
}

// The same with a reader of its own.
template <class Reader>
QString read(const QString &text, const QString &framerate = QStringLiteral("25"))
{
    Reader reader;
    return import(reader, text, framerate);
}

// Titles of one timed block each, written with write and read back by
// Reader: each gives the title-list text expected after its timing.
struct ReadBack {
    const char *written;
    const char *read;
};

template <class Reader, class Write>
void expectReadBack(Write write, std::initializer_list<ReadBack> cases)
{
    const QString timing = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
    for (const ReadBack &c : cases) {
        const QByteArray bytes = write(document(timing + QString::fromUtf8(c.written)));
        EXPECT_EQ(read<Reader>(QString::fromUtf8(bytes)), QStringLiteral("/file 0001\r") + timing + QString::fromUtf8(c.read))
            << c.written;
    }
}

} // namespace DigitalCinemaFixture

// A format whose file is its titles writes no file of none: an export of a
// document without a title the format writes (untimed titles only, or no
// title at all) is empty, whatever the format would put around them, in
// the export window and in a job, which writes nothing.
#include "ExportFixture.h"

#include "export/ExportRegistry.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The formats whose file is their timed titles (a SMIL presentation plays
// its movie with no title).
const QSet<QString> timedTitlesOnly = {
    "Adobe Encore Image", "Adobe Encore Text", "Avid DS", "Blue Ray BDN", "DLP Cinema", "Cinetyp Timecode",
    "Digital Cinema Distribution Master Subtitle", "EBU Arte", "EBU (stl binary)", "EDL CMX3600", "EDL Premiere",
    "FAB", "Final Cut Pro XML", "Quicktime Text", "SAMI", "STL Graphic", "STL Text",
    "Sonic Producer", "Sonic Scenarist", "Spruce Maestro", "Subrip", "Substation Alpha", "Scantitling", "Timed Text",
};

// A document that a format of every kind can run over: with a movie and an
// export folder.
std::shared_ptr<StoredDocumentFacts> completeDocument(const QString &titlelist)
{
    auto document = ExportFixture::document(titlelist);
    document->folderpath = QStringLiteral("/tmp/Pictures");
    document->moviefilename = QStringLiteral("Film.mov");
    document->movieoffset = QStringLiteral("00:00:00:00");
    document->movieduration = 10;
    document->moviesize = QSize(720, 576);
    return document;
}

} // namespace

TEST(EmptyExport, AFileOfTitlesWithoutOneItWritesIsEmpty)
{
    const QStringList labels = ExportRegistry::rowLabels();
    for (const QString &label : timedTitlesOnly)
        EXPECT_TRUE(labels.contains(label)) << label.toStdString();
    for (const QString &label : labels) {
        for (const char *list : {"Untimed\r\rAlso untimed", ""}) {
            SCOPED_TRACE(label.toStdString() + (*list ? ", untimed titles" : ", no title"));
            ExportSession session;
            const ExportSession::Result result =
                ExportFixture::preview(session, label, completeDocument(QString::fromLatin1(list)));
            if (timedTitlesOnly.contains(label)) {
                EXPECT_EQ(result.status, ExportSession::Status::Empty) << result.message.toStdString();
                EXPECT_TRUE(result.bytes.isEmpty());
                EXPECT_TRUE(result.text.isEmpty());
                EXPECT_FALSE(session.canExport());
            } else {
                EXPECT_NE(result.status, ExportSession::Status::Failed) << result.message.toStdString();
            }
        }
        // One timed title among them is written.
        ExportSession session;
        const ExportSession::Result timed = ExportFixture::preview(
            session, label, completeDocument(QStringLiteral("Untimed\r\r/tc 00:00:01:00 00:00:02:00\rTimed")));
        EXPECT_EQ(timed.status, ExportSession::Status::Done) << label.toStdString() << ": " << timed.message.toStdString();
    }
}

// Written as it is made, as a job writes it, the empty file is not saved:
// a file already there stays as it was.
TEST(EmptyExport, NothingIsWrittenOfAnEmptyExport)
{
    QTemporaryDir dir;
    for (const char *label : {"DLP Cinema", "Substation Alpha", "EBU (stl binary)", "Blue Ray BDN"}) {
        SCOPED_TRACE(label);
        const QString path = dir.filePath(QStringLiteral("out"));
        QFile::remove(path);
        ExportSession session;
        session.SetFormat(QString::fromLatin1(label));
        session.SetDocument(completeDocument(QStringLiteral("Untimed")));
        const ExportSession::Result result = session.PreviewInto(FileRef(path));
        EXPECT_EQ(result.status, ExportSession::Status::Empty);
        EXPECT_FALSE(QFileInfo::exists(path));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        EXPECT_EQ(session.PreviewInto(FileRef(path)).status, ExportSession::Status::Empty);
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
    }
}

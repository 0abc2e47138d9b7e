/*
 * Checks that the names in five kinds of picture list are files the picture export wrote. For each
 * picture format the titles are first drawn into a folder of their own. Each list is then exported
 * from the same titles, style and file settings, and its names, picked out by PictureListNames,
 * are looked up in that folder.
 */
#include "ExportFixture.h"
#include "PictureListNames.h"
#include "platform/ScriptedClock.h"

#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "style/avxNumber.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pictures written by the picture export, then each list over the same
// titles and settings: every name a list gives is a file the export wrote.
TEST(PictureLists, NameTheFilesThePictureExportWrote)
{
    // One title brings its own file name, with a letter beyond ASCII and an ampersand, and one has
    // no times.
    const QString titlelist = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\r"
                                             "/tc 00:00:03:00 00:00:04:00\r/file Sc\u00E8ne & deux\rTwo\r\r"
                                             "Untimed\r\r/tc 00:00:05:00 00:00:06:00\rFour");
    for (const char *formatName : {"TIFF-DVD", "PNG", "BMP-DVD", "PICT"}) {
        const PictureFormat &format = *PictureFormat::find(QString::fromLatin1(formatName));
        QTemporaryDir folder;
        auto document = ExportFixture::document(titlelist);
        document->style->width = 96;
        document->style->height = 48;
        document->style->size = 20;
        document->style->left->value = 9;
        document->style->right->value = 86;
        document->style->ver->value = 36;
        document->folderpath = folder.path();
        // Prefix, extension and folder have to agree with those given to PictureExportRun below,
        // or the lists would name files that do not exist.
        document->titlefiles = {QStringLiteral("ep1_"), format.extensionWith(".tif", ".pct"), FileRef(folder.path())};

        QList<PictureExportTitle> pictures;
        for (const std::shared_ptr<OneTitle> &title :
             TitleListOperations::titlesFromText(titlelist, document->style, document->titlefiles))
            pictures.append({qint32(pictures.size() + 1), title->GetText(), title->GetFilename(), title->style()});
        const PictureExportRun run(format, FileRef(folder.path()), QStringLiteral("ep1_"), ".tif", ".pct");
        CancelToken token;
        ScriptedClock clock;
        ASSERT_EQ(run.run(pictures, token, nullptr, clock).exported.size(), 4) << formatName;

        for (const char *label : {"Sonic Scenarist", "FAB", "Adobe Encore Image", "STL Graphic", "Blue Ray BDN"}) {
            // Names are matched in the raw text, where markup holds an ampersand as an entity,
            // while the file name on disk has the plain character.
            const QString list = QString::fromUtf8(ExportFixture::exportBytes(QString::fromLatin1(label), document))
                                     .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const QStringList names = PictureListNames::namesIn(QString::fromLatin1(label), list);
            // BDN lists every title, the scripts the timed ones.
            EXPECT_EQ(names.size(), QString::fromLatin1(label) == u"Blue Ray BDN" ? 4 : 3) << label;
            // Without the count above, a list in which no name was found would pass this loop
            // unchecked.
            for (const QString &name : names)
                EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(name)))
                    << formatName << " " << label << ": " << name.toStdString() << " was not written";
        }
    }
}

} // namespace

#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/ScriptedClock.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// The files a run of the list writes into a folder of its own, by name.
QMap<QString, QByteArray> exported(const QList<PictureExportTitle> &titles, int threads)
{
    const QTemporaryDir dir;
    PictureExportRun run(*PictureFormat::find(QStringLiteral("PNG")), FileRef(dir.path()),
                         QStringLiteral("t"), QStringLiteral(".tif"), QStringLiteral(".pct"));
    run.setThreadCount(threads);
    const CancelToken cancel;
    const ScriptedClock clock;
    const PictureExportRun::Result result = run.run(titles, cancel, nullptr, clock);
    EXPECT_EQ(result.exported.size(), titles.size());
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, file.readAll());
    }
    return files;
}

} // namespace

// A box style measures its font at the frame size, and the titles' large
// glyphs are drawn after it on the same worker: the files must not depend
// on which worker drew a title, nor on what it drew before.
TEST(PictureExportRepeats, TheSameListGivesTheSameBytesOnAnyNumberOfWorkers)
{
    auto style = std::make_shared<Subtitle>();
    style->shadowalpha = 0.6;
    style->textsoft = 2;
    style->rectalpha = 0.5;
    style->rectform = 2;
    const QStringList texts{QStringLiteral("Hello <i>world</i>\rsecond line"),
                            QStringLiteral("AV <b>Tg</b> Wa To"), QStringLiteral("one line")};
    // Each text twice in a row: the second time every glyph is known.
    QList<PictureExportTitle> titles;
    for (int i = 0; i < 2 * texts.size(); ++i)
        titles.append({i + 1, texts[i / 2], QStringLiteral("%1").arg(i + 1), style});

    const QMap<QString, QByteArray> once = exported(titles, 1);
    ASSERT_EQ(once.size(), titles.size());
    for (int i = 1; i < titles.size(); i += 2)
        EXPECT_EQ(once.value(QStringLiteral("t%1.png").arg(i + 1)), once.value(QStringLiteral("t%1.png").arg(i)))
            << "title " << i + 1;
    EXPECT_EQ(exported(titles, 1), once);
    EXPECT_EQ(exported(titles, 4), once);
}

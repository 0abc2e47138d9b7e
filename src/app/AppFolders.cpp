// The support and templates folders, the templates and the recent documents.
#include "app/App.h"

#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/Labels.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Finds or creates the support folder and the templates folder inside it, lists the templates and
// keeps the list of recent documents. ParseTemplateFolder asks GetTemplatesFolder, which asks
// getsupportfolder; a null reference from either ends the chain and leaves the template list
// empty. AddRecent stands apart and works only on recentfiles.
const QString kSupportFolder = QStringLiteral("Quoravista Kelvaro");
const QString kTemplatesFolder = QStringLiteral("Corantine Templates");
constexpr int kRecentLimit = 10;

QString fileInTheWay(const QString &what, const QString &name, const FileRef &folder)
{
    return Labels::text("fileintheway", "Error: Cannot create ^1\n\nThere is a file called \"^2\" in the folder ^3\n"
                                        "Please quit Corantine and remove that file manually.",
                        {what, name, folder.path()});
}

} // namespace

FileRef App::getsupportfolder()
{
    consolelog(QStringLiteral("app.getsupportfolder"));
    // Always the per-user folder: a folder relative to wherever the program
    // was started from is never used.
    const FileRef data = Files::specialFolder(Files::Folder::ApplicationData);
    if (data.isNull()) {
        consolelog(QStringLiteral("app.getsupportfolder folder nil"));
        return {};
    }
    const FileRef folder = data.child(kSupportFolder);
    if (!folder.exists())
        QDir().mkpath(folder.path());
    // The result of mkpath is not looked at; what now stands at the path decides. A folder is
    // returned, a file of that name is reported to the user, and nothing at all is only logged.
    if (folder.isFolder())
        return folder;
    if (folder.exists()) {
        consolelog(QStringLiteral("app.getsupportfolder not folder.directory"));
        Interaction::current().message(fileInTheWay(Labels::text("supportfolder", "support folder"), kSupportFolder, data));
        return {};
    }
    consolelog(QStringLiteral("app.getsupportfolder not folder.exists"));
    return {};
}

FileRef App::GetTemplatesFolder()
{
    consolelog(QStringLiteral("app.gettemplatesfolder"));
    const FileRef support = getsupportfolder();
    if (support.isNull())
        return {};
    const FileRef folder = support.child(kTemplatesFolder);
    // mkdir makes a single level, which is enough because getsupportfolder returns only a folder
    // that exists.
    if (!folder.exists())
        QDir().mkdir(folder.path());
    if (folder.isFolder())
        return folder;
    if (folder.exists()) {
        consolelog(QStringLiteral("app.gettemplatesfolder not folder.directory"));
        Interaction::current().message(
            fileInTheWay(Labels::text("templatefolder", "template folder"), kTemplatesFolder, support));
        return {};
    }
    consolelog(QStringLiteral("app.gettemplatesfolder not folder.exists"));
    return {};
}

void App::ParseTemplateFolder()
{
    templatefiles.clear();
    const FileRef folder = GetTemplatesFolder();
    if (folder.isNull())
        return;
    // Hidden items are left out; the listing is sorted by name for a stable order.
    const QFileInfoList items =
        QDir(folder.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        // For a link, exists() asks about its target, so a dangling link is left out and a working
        // one is listed under the target's own path.
        if (item.exists())
            templatefiles.append(FileRef(item.isSymLink() ? item.canonicalFilePath() : item.filePath()));
    }
}

void App::AddRecent(const FileRef &file)
{
    for (int i = 0; i < recentfiles.size(); ++i) {
        if (recentfiles.at(i).sameFile(file)) {
            // The file moves to the front instead of appearing twice. Leaving the loop at once
            // also means the index is not used on the shortened list.
            recentfiles.removeAt(i);
            break;
        }
    }
    recentfiles.prepend(file);
    // A loop, because the list read from the preferences is not cut to the limit there: with 12
    // stored entries, adding a new file makes 13 and three are dropped.
    while (recentfiles.size() > kRecentLimit)
        recentfiles.removeLast();
}

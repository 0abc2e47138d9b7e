#include "export/PictureListExporterQV.h"

#include "pictures/PictureExport.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"

PictureListExporterQV::Entry PictureListExporterQV::entryOf(const OneTitle &title, qint32 number) const
{
    // Times are normalised: two-digit fields, ";" before the frames at drop
    // frame, wrapped into one day after the offset.
    return {number, TimeCodeOf(title.GetInPoint(), true).GetText(), TimeCodeOf(title.GetOutPoint(), true).GetText(),
            PictureExport::fileNameOf(title)};
}

QString PictureListExporterQV::FolderPath() const
{
    QString folder;
    DictionaryExtensions::GetString(dict, QStringLiteral("folderpath"), folder);
    return folder;
}

TextOutput PictureListExporterQV::ScriptFile() const
{
    return Utf8File(QStringLiteral("\r\n"));
}

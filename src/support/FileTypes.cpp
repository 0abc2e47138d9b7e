/*
 * Holds the table of file types and turns a filter, which is type names joined by ";", into
 * file-name patterns. Initialize() fills the shared globals and must run first: until then their
 * names are empty, so all() and patterns() skip them and admits() refuses every file.
 * dialogFilters() and admits() both build on patterns(), so what a dialog offers and what a name
 * check accepts follow the same extensions.
 */
#include "support/FileTypes.h"

namespace FileTypes {

FileType pTEXT;
FileType pMyPref;
FileType pTIFF;
FileType pTEMP;
FileType pCorantine;
FileType pAnyTEXT;
FileType pPICT;
FileType pAny;
FileType pVideoQuicktime;
FileType pVideoXDv;
FileType pVideoMp4;
FileType pVideoMpeg;
FileType pVideoMMCH;
FileType pVideoXMsvideo;
FileType pEBU;
FileType pSmil;
FileType pImageXBmp;
FileType pPNG;

namespace {

// Pointers, so the table sees what Initialize() writes later. Its order is the order of all() and
// patterns(); a type left out of it is found by neither.
FileType *const kOrder[] = {
    &pTEXT, &pMyPref, &pTIFF, &pTEMP, &pCorantine, &pAnyTEXT, &pPICT, &pAny, &pVideoQuicktime,
    &pVideoXDv, &pVideoMp4, &pVideoMpeg, &pVideoMMCH, &pVideoXMsvideo, &pEBU, &pSmil, &pImageXBmp,
    &pPNG,
};

void set(FileType &type, const char *name, const char *extensions, const char *macType,
         const char *macCreator)
{
    type.name = QString::fromLatin1(name);
    type.extensions = QString::fromLatin1(extensions);
    type.macType = QString::fromLatin1(macType);
    type.macCreator = QString::fromLatin1(macCreator);
}

} // namespace

void Initialize()
{
    set(pTEXT, "TEXT", "", "TEXT", "ttxt");
    set(pMyPref, "MyPref", "", "pref", "CRNQ");
    set(pTIFF, "TIFF", "", "TIFF", "ogle");
    set(pTEMP, "TEMP", "", "TEMP", "CRNQ");
    set(pCorantine, "Corantine", ".crn", "CRTD", "CRNQ");
    set(pAnyTEXT, "AnyTEXT", "", "TEXT", "????");
    set(pPICT, "PICT", "", "PICT", "ogle");
    set(pAny, "any", "", "????", "????");
    set(pVideoQuicktime, "video/quicktime", ".moov;.mov;.qt", "MooV", "????");
    set(pVideoXDv, "video/x-dv", ".dv;.dif", "dvc!", "????");
    set(pVideoMp4, "video/mp4", ".mp4;.mpg4", "mpg4", "????");
    set(pVideoMpeg, "video/mpeg",
        ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.mpa", "MPEG", "????");
    set(pVideoMMCH, "video/MMCH", ".mov", "MMCH", "????");
    set(pVideoXMsvideo, "video/x-msvideo", ".avi;.vfw", "VfW ", "????");
    set(pEBU, "EBU", ".stl", "EBUS", "EBUS");
    set(pSmil, "smil", ".smil", "????", "????");
    set(pImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", "ogle");
    set(pPNG, "image/PNG", ".png", "PNGf", "ogle");
}

QList<FileType> all()
{
    QList<FileType> types;
    for (const FileType *type : kOrder) {
        if (!type->name.isEmpty())
            types.append(*type);
    }
    return types;
}

QStringList patterns(const QString &filter)
{
    QStringList found;
    const QStringList names = filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Walks the table, not the filter, so the order of names in the filter has no effect. Names
    // must match exactly, case included, and unknown ones add nothing.
    for (const FileType *type : kOrder) {
        if (type->name.isEmpty() || !names.contains(type->name))
            continue;
        const QStringList extensions = type->extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // A type without extensions takes any file, written as a single "*" however many such
        // types are named.
        if (extensions.isEmpty() && !found.contains(QStringLiteral("*")))
            found.append(QStringLiteral("*"));
        for (const QString &extension : extensions) {
            const QString pattern = QLatin1Char('*') + extension;
            // Types can share an extension: "video/quicktime;video/MMCH" gives *.moov, *.mov and
            // *.qt, with the second .mov dropped.
            if (!found.contains(pattern))
                found.append(pattern);
        }
    }
    return found;
}

QStringList dialogFilters(const QString &filter)
{
    const QStringList offered = patterns(filter);
    // Every file is the chooser's own filter, which it names in the user's
    // language; a type name such as "any" is no word to show.
    if (offered.isEmpty() || offered == QStringList{QStringLiteral("*")})
        return {};
    // For example, "Corantine" gives "Corantine (*.crn)".
    return {filter + QStringLiteral(" (") + offered.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

bool admits(const QString &filter, const QString &fileName)
{
    for (const QString &pattern : patterns(filter)) {
        if (pattern == QLatin1String("*"))
            return true;
        // Without its "*" the pattern is a plain suffix: "*.crn" admits "A.CRN".
        if (fileName.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace FileTypes

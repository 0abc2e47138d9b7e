// The preferences file: written at quit, read at start.
#include "app/App.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/NilObjectError.h"
#include "platform/Screens.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "support/PreferencesFile.h"
#include "support/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

// The tool windows' dictionaries, in the file's order.
struct ToolKey {
    const char *key;
    // A pointer to the App member, so that one loop can handle all the tools' dictionaries.
    std::optional<Dictionary> App::*property;
};

// Both currentSettings and readPreferencesFile walk this table, so a tool added here is saved and
// restored without further code.
const ToolKey kToolKeys[] = {
    {"avidtool", &App::aviddict},         {"exporttool", &App::exporterdict},
    {"importtool", &App::importerdict},   {"preflighttool", &App::preflightdict},
    {"spottingtool", &App::spottingdict}, {"styletool", &App::styledict},
    {"dcphelpertool", &App::dcphelperdict},
};

QString key(const char *text)
{
    return QString::fromLatin1(text);
}

// Moves a preferences file that could not be read out of the way of the
// next save, to the first free name of NAME.broken, NAME.broken-2, …; the
// new name, or a null reference when it could not be moved (rename never
// replaces a file).
FileRef putAside(const FileRef &file)
{
    for (int n = 1; n <= 100; ++n) {
        // The first try has no number, the second ends in "-2" and the last in "-100"; after that
        // the file stays where it is.
        const QString name = file.path() + QStringLiteral(".broken") + (n > 1 ? u'-' + QString::number(n) : QString());
        // exists() is false for a link whose target is gone, so links are tested separately. A
        // rename that fails for another reason also moves on to the next name.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink() && QFile::rename(file.path(), name))
            return FileRef(name);
    }
    return {};
}

// What went wrong with the preferences file, naming it.
QString unreadPreferences(const FileRef &file, const XMLDictionary::LoadFailure &failure)
{
    using Kind = XMLDictionary::LoadFailure::Kind;
    switch (failure.kind) {
    case Kind::Malformed: {
        // The parser's sentence ends where the message's does.
        QString why = failure.error.message;
        if (why.endsWith(u'.'))
            why.chop(1);
        return QStringLiteral("Error XMLDictionary.LoadXML XMLException\r")
               + Labels::text("prefsmalformed", "The preferences file ^1 is not well-formed XML: line ^2, column ^3: ^4.",
                              {file.path(), QString::number(failure.error.line), QString::number(failure.error.column), why});
    }
    case Kind::NoDeclaration:
        return Labels::text("prefsnotdictionary", "The preferences file ^1 is not an XML dictionary file.", {file.path()});
    // Both leave the switch for the general message below, which carries the reason given by the
    // reader. None is listed only to complete the cases, since the caller comes here after a
    // failure.
    case Kind::File:
    case Kind::None:
        break;
    }
    return Labels::text("prefsunreadable", "The preferences file ^1 could not be read: ^2.", {file.path(), failure.reason});
}

} // namespace

// Returns the preferences file itself, not its folder, and does not ask whether it exists. The
// reference is null only when the system gives no preferences folder, so callers test for the file
// themselves.
FileRef App::getpreffolderitem()
{
    consolelog(QStringLiteral("app.getpreffolderitem"));
    const FileRef folder = Files::specialFolder(Files::Folder::Preferences);
    if (folder.isNull()) {
        consolelog(QStringLiteral("app.getpreffolderitem f=nil"));
        return {};
    }
    const FileRef file = folder.child(PreferencesFile::name());
    consolelog(QStringLiteral("name: ") + file.name());
    consolelog(QStringLiteral("path: ") + folder.path());
    consolelog(QStringLiteral("app.getpreffolderitem success"));
    return file;
}

Dictionary App::getdocdict(const QString &typeCode, const std::optional<Date> &creationDate) const
{
    Dictionary header;
    header.setValue(key("creator"), QStringLiteral("CRNQ"));
    header.setValue(key("type"), typeCode);
    header.setValue(key("version"), 1.4);
    QString version = longVersion();
    // A long version "2.1" with non-release number 3 is written as "2.1b3"; with 0 it stays "2.1".
    if (nonReleaseVersion() > 0)
        version += QLatin1Char('b') + QString::number(nonReleaseVersion());
    header.setValue(key("applicationversion"), version);
    // Taken once, so that without a given creation date both dates are exactly equal.
    const Date now = Date::now();
    header.setValue(key("creationdate"), creationDate.value_or(now));
    header.setValue(key("modificationdate"), now);
    return header;
}

Dictionary App::currentSettings()
{
    // Once the monitor's settings have been lent, its current bounds live there, so they are
    // fetched before anything is stored. This is why the method changes the application and cannot
    // be const.
    takeMonitorSettings();
    Dictionary settings;
    // The keys from here on must match those in readPreferencesFile; one changed on a single side
    // would be saved but no longer read back.
    settings.setValue(key("document"), getdocdict(QStringLiteral("PREF"), std::nullopt));
    settings.setValue(key("mainleft"), MainLeft);
    settings.setValue(key("maintop"), MainTop);
    settings.setValue(key("mainwidth"), MainWidth);
    settings.setValue(key("mainheight"), MainHeight);
    settings.setValue(key("settingsleft"), Settingsleft);
    settings.setValue(key("settingstop"), SettingsTop);
    settings.setValue(key("monitorleft"), MonitorLeft);
    settings.setValue(key("monitortop"), MonitorTop);
    settings.setValue(key("monitorwidth"), monitorwidth);
    settings.setValue(key("monitorheight"), monitorheight);
    settings.setValue(key("monitorsize"), monitorsize);
    settings.setValue(key("exportformat"), exportformat);
    settings.setValue(key("showsavetitle"), showsavetitle);
    settings.setValue(key("showbackgroundpicture"), showbackgroundpicture);
    settings.setValue(key("picturepath"), picturepath);
    settings.setValue(key("pictextension"), pictextension);
    settings.setValue(key("pictcreator"), pictcreator);
    settings.setValue(key("tiffextension"), tiffextension);
    settings.setValue(key("tiffcreator"), tiffcreator);
    settings.setValue(key("editortextsize"), editortextsize);
    settings.setValue(key("previewtextsize"), previewtextsize);
    settings.setValue(key("splitdistance"), splitdistance);
    settings.setValue(key("readingspeed"), readingspeed);
    settings.setValue(key("stltapeoffset"), stltapeoffset);
    if (style)
        settings.setValue(key("style"), style->BackupToDict());
    // Stored as the UTF-8 bytes of the text; reading turns them back with fromUtf8.
    DictionaryExtensions::BinaryValue(settings, key("pagesetup"), PageSetup.toUtf8());
    Collection recent;
    // The order of the list is kept, newest first, and reading appends the entries in the same
    // order.
    for (const FileRef &file : recentfiles)
        recent.append(QString::fromUtf8(file.persistentForm()));
    settings.setValue(key("recentfiles"), recent);
    for (const ToolKey &tool : kToolKeys) {
        // A tool without a dictionary gets no key at all, rather than an empty entry.
        if (const std::optional<Dictionary> &dictionary = this->*tool.property)
            settings.setValue(key(tool.key), *dictionary);
    }
    settings.setValue(key("language"), language);
    return settings;
}

// Returns an empty string when the file was written or deliberately left alone, and otherwise the
// text of the failure, which closeSteps hands on to its caller.
QString App::savepreferences()
{
    consolelog(QStringLiteral("app.savepreferences"));
    if (!style)
        throw NilObjectError();
    const Dictionary now = currentSettings();
    const FileRef file = getpreffolderitem();
    // Nothing is written when there is no place for the file, or when an unreadable one could not
    // be moved aside at the start: saving would destroy the only copy.
    if (file.isNull() || keepUnreadPreferences_)
        return {};
    // Three states go into the result: the settings recorded at the end of openpreferences, those
    // of this moment, and what the file holds now.
    const Dictionary settings = preferencesBegun_.merged(now, PreferencesFile::readQuietly(file));
    // The folder is missing on a new account. The file is replaced as a
    // whole or not at all.
    QDir().mkpath(file.parent().path());
    const Files::SaveResult saved = Files::save(file, XMLDictionary::ExportXMLString(settings).toUtf8());
    if (!saved) {
        const QString failure = Labels::text("preferencesnotwritten", "The preferences could not be written to ^1: ^2",
                                             {file.path(), saved.error});
        consolelog(QStringLiteral("app.savepreferences t=nil ") + failure);
        return failure;
    }
    consolelog(QStringLiteral("app.savepreferences success"));
    return {};
}

bool App::readBackgroundPicture(const FileRef &file)
{
    // Only a regular file: a stored path naming a pipe would block the start.
    const Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    // A file that could not be read and bytes that are no picture both give a null image, so one
    // test covers them. The earlier background picture is then left untouched.
    const QImage image = read.ok() ? QImage::fromData(read.bytes) : QImage();
    if (image.isNull())
        return false;
    backgroundpict = Picture(image.width(), image.height());
    // Format_RGB32 has no alpha channel, so transparency in the file is not kept.
    backgroundpict.image() = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

void App::openpreferences()
{
    readPreferencesFile();
    // Recorded after reading, so that savepreferences starts from the defaults with the file's
    // values over them. It also happens when no file was read, and then the defaults alone are
    // recorded.
    preferencesBegun_.begin(currentSettings());
}

void App::readPreferencesFile()
{
    consolelog(QStringLiteral("app.openpreferences"));
    // Cleared at each reading, so that an earlier failure does not block saving after a later
    // success.
    keepUnreadPreferences_ = false;
    const FileRef file = getpreffolderitem();
    if (file.isNull())
        return;
    if (!file.exists()) {
        consolelog(QStringLiteral("app.openpreferences f=nil"));
        return;
    }
    Dictionary settings;
    if (const XMLDictionary::LoadFailure failure = XMLDictionary::ReadXML(settings, file, InputLimits::maxInputBytes);
        failure.failed()) {
        consolelog(QStringLiteral("app.openpreferences xml error"));
        // The defaults are written at quit: a file that is no regular file
        // is refused then, any other is kept under a name of its own first.
        const bool regular = failure.file != Files::ReadResult::Problem::NotAFile;
        // A regular file that was moved gives its new name, and saving goes on. One that could not
        // be moved sets keepUnreadPreferences_, and savepreferences then writes nothing. Anything
        // but a regular file is not moved and does not set the flag.
        const FileRef kept = regular ? putAside(file) : FileRef();
        keepUnreadPreferences_ = regular && kept.isNull();
        const QString outcome =
            kept.isNull() ? Labels::text("prefsnotkept", "The default settings are used; they will not be written over the file.")
                          : Labels::text("prefskeptas", "The default settings are used; the file was kept as ^1.", {kept.name()});
        Interaction::current().message(unreadPreferences(file, failure) + u'\r' + outcome);
        return;
    }
    // A NilObjectError ends the reading with a message, but the values taken before it remain in
    // effect.
    try {
        using namespace DictionaryExtensions;
        const QSize screen = Screens::current().mainSize();
        GetInteger(settings, key("mainleft"), MainLeft);
        // A position stored on a wider desktop may lie outside this screen: 2500 on a width of
        // 1440 becomes 0.
        if (MainLeft < 0 || screen.width() < MainLeft)
            MainLeft = 0;
        GetInteger(settings, key("maintop"), MainTop);
        if (MainTop < 48 || screen.height() < MainTop)
            MainTop = 48;
        GetInteger(settings, key("mainwidth"), MainWidth);
        MainWidth = std::min(screen.width(), MainWidth);
        GetInteger(settings, key("mainheight"), MainHeight);
        // At a screen height of 900 a stored 1000 becomes 868. The window's minimum size is not
        // known here; placeNewWindow applies it when a window is made.
        MainHeight = std::min(screen.height() - 32, MainHeight);
        GetInteger(settings, key("settingsleft"), Settingsleft);
        GetInteger(settings, key("settingstop"), SettingsTop);
        GetInteger(settings, key("monitorleft"), MonitorLeft);
        GetInteger(settings, key("monitortop"), MonitorTop);
        GetInteger(settings, key("monitorwidth"), monitorwidth);
        GetInteger(settings, key("monitorheight"), monitorheight);
        GetInteger(settings, key("monitorsize"), monitorsize);
        // Values above 3 fall back to 0, the default from the start.
        if (monitorsize > 3)
            monitorsize = 0;
        GetString(settings, key("exportformat"), exportformat);
        GetBoolean(settings, key("showsavetitle"), showsavetitle);
        GetString(settings, key("showbackgroundpicture"), showbackgroundpicture);
        GetString(settings, key("picturepath"), picturepath);
        GetString(settings, key("pictextension"), pictextension);
        GetString(settings, key("pictcreator"), pictcreator);
        GetString(settings, key("tiffextension"), tiffextension);
        GetString(settings, key("tiffcreator"), tiffcreator);
        GetInteger(settings, key("editortextsize"), editortextsize);
        GetInteger(settings, key("previewtextsize"), previewtextsize);
        GetInteger(settings, key("splitdistance"), splitdistance);
        GetInteger(settings, key("readingspeed"), readingspeed);
        GetBoolean(settings, key("stltapeoffset"), stltapeoffset);

        // The result is not needed: if the picture cannot be read, the path is still kept and is
        // stored again with the other settings.
        if (!picturepath.isEmpty())
            readBackgroundPicture(FileRef::fromPersistentForm(picturepath.toUtf8()));
        for (const ToolKey &tool : kToolKeys) {
            Dictionary dictionary;
            // Assigned only when the file has an entry, so a tool without one keeps its property
            // as it was.
            if (GetDictionary(settings, key(tool.key), dictionary))
                this->*tool.property = dictionary;
        }
        Dictionary storedStyle;
        if (GetDictionary(settings, key("style"), storedStyle)) {
            // Event_Open creates the style before it reads the preferences. Without one, the throw
            // also skips the page setup, the recent documents and the language below.
            if (!style)
                throw NilObjectError();
            style->RestoreFromDict(storedStyle);
        }
        QByteArray pageSetup;
        if (GetBinary(settings, key("pagesetup"), pageSetup))
            PageSetup = QString::fromUtf8(pageSetup);
        Collection recent;
        if (GetCollection(settings, key("recentfiles"), recent)) {
            // Collection counts from 1, so the last index is count() itself.
            for (int i = 1; i <= recent.count(); ++i) {
                const QString path = recent.item(i).toString();
                if (path.isEmpty())
                    continue;
                // A path that now names a pipe or a device counts as missing.
                const FileRef entry = FileRef::fromPersistentForm(path.toUtf8());
                // Documents that have been moved or deleted since the last session drop out of the
                // list here, without a message.
                if (!entry.isNull() && Files::isRegularFile(entry))
                    recentfiles.append(entry);
            }
        }
        // Only the name is set here; the labels follow when Event_Open calls openlanguage.
        GetString(settings, key("language"), language);
        consolelog(QStringLiteral("app.openpreferences success"));
    } catch (const NilObjectError &) {
        Interaction::current().message(seriousErrorMessage(QStringLiteral("App.OpenPreferences")));
    }
}

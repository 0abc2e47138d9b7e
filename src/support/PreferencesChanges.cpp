/*
 * Merges settings three ways. begin() records each value's written form under its lower-cased key,
 * and merged() compares the current values with that record. Before begin() has run, every setting
 * counts as changed, so the current values win.
 */
#include "support/PreferencesChanges.h"

#include "support/XMLDictionary.h"

namespace {

// A value's written form: two values are the same setting when these are equal.
QByteArray written(const Value &value)
{
    Dictionary one;
    one.setValue(QStringLiteral("v"), value);
    return XMLDictionary::ExportXMLString(one).toUtf8();
}

} // namespace

void PreferencesChanges::begin(const Dictionary &settings)
{
    begun_.clear();
    for (int i = 0; i < settings.count(); ++i)
        begun_.insert(settings.key(i).toLower(), written(settings.valueAt(i)));
}

Dictionary PreferencesChanges::merged(const Dictionary &now, const std::optional<Dictionary> &onFile) const
{
    Dictionary settings;
    for (int i = 0; i < now.count(); ++i) {
        const QString key = now.key(i);
        const auto begun = begun_.constFind(key.toLower());
        const bool unchanged = begun != begun_.cend() && *begun == written(now.valueAt(i));
        // With 5 at the start, 5 now and 7 on file, the result is 7; with 6 now, it is 6.
        settings.setValue(key, unchanged && onFile && onFile->hasKey(key) ? onFile->value(key) : now.valueAt(i));
    }
    if (onFile) {
        for (int i = 0; i < onFile->count(); ++i) {
            if (!now.hasKey(onFile->key(i)))
                settings.setValue(onFile->key(i), onFile->valueAt(i));
        }
    }
    return settings;
}

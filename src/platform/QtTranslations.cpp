#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QTranslator>

QtTranslations::QtTranslations() = default;

// The translator leaves the application as it goes.
QtTranslations::~QtTranslations() = default;

bool QtTranslations::setLanguage(const QString &language)
{
    translator_.reset();
    // The program names its languages as QLocale does in English.
    bool known = false;
    const int value = QMetaEnum::fromType<QLocale::Language>().keyToValue(language.toLatin1().constData(), &known);
    if (!known || value == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt" holds, or names, the catalogues of every Qt module.
    if (!translator->load(QLocale(QLocale::Language(value)), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

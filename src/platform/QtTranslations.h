#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts (its file, colour, page setup and print dialogs, the
// buttons of its boxes) in the program's language, while the object lives.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Qt's translations for the language named in English ("German") take
    // the place of the ones before; English, or a language Qt has no
    // translations for, leaves Qt's own English. False when none were found.
    bool setLanguage(const QString &language);

private:
    std::unique_ptr<QTranslator> translator_;
};

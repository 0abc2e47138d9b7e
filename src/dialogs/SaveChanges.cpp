#include "dialogs/SaveChanges.h"

#include "app/App.h"
#include "app/DocumentWindow.h"
#include "platform/Interaction.h"
#include "support/DictionaryExtensions.h"

#include <memory>

namespace {

std::unique_ptr<SaveChanges> &current()
{
    static std::unique_ptr<SaveChanges> dialog;
    return dialog;
}

} // namespace

SaveChanges &SaveChanges::instance()
{
    std::unique_ptr<SaveChanges> &dialog = current();
    if (!dialog)
        dialog.reset(new SaveChanges);
    return *dialog;
}

void SaveChanges::Close()
{
    current().reset();
}

SaveChanges::SaveChanges()
{
    setlanguage();
}

void SaveChanges::setlanguage()
{
    const App *app = App::instance();
    if (!app || !app->languagedict)
        return;
    const Dictionary &table = *app->languagedict;
    DictionaryExtensions::GetString(table, QStringLiteral("save"), Save);
    DictionaryExtensions::GetString(table, QStringLiteral("cancel"), Cancel);
    DictionaryExtensions::GetString(table, QStringLiteral("dontsave"), NoSave);
    QString message;
    if (DictionaryExtensions::GetString(table, QStringLiteral("savechanges"), message) && app->actmain) {
        const qsizetype at = message.indexOf(QLatin1String("^1"));
        if (at >= 0)
            message.replace(at, 2, app->actmain->windowTitle());
        StaticText1 = message;
    }
}

void SaveChanges::ShowModal()
{
    Question question;
    question.text = StaticText1;
    question.buttons = {{QStringLiteral("NoSave"), NoSave},
                        {QStringLiteral("Cancel"), Cancel},
                        {QStringLiteral("Save"), Save}};
    question.defaultButton = QStringLiteral("Save");
    question.cancelButton = QStringLiteral("Cancel");
    question.caution = true;
    ButtonPressed = Interaction::current().ask(question);
}

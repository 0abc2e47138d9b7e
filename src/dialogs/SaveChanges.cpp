/*
 * Asks whether a changed document is to be saved, through one dialog object held in a static
 * pointer. instance builds it on first use, and the constructor takes the texts from Labels;
 * ShowModal hands them to the Interaction and keeps its answer. The document argument counts only
 * at that building, so Close must run before another document can be named.
 */
#include "dialogs/SaveChanges.h"

#include "platform/Interaction.h"
#include "platform/Labels.h"

#include <memory>

namespace {

std::unique_ptr<SaveChanges> &current()
{
    static std::unique_ptr<SaveChanges> dialog;
    return dialog;
}

} // namespace

SaveChanges &SaveChanges::instance(QWidget *document)
{
    std::unique_ptr<SaveChanges> &dialog = current();
    if (!dialog)
        dialog.reset(new SaveChanges(document));
    return *dialog;
}

void SaveChanges::Close()
{
    current().reset();
}

SaveChanges::SaveChanges(QWidget *document) : document_(document)
{
    setlanguage(document);
}

void SaveChanges::setlanguage(const QWidget *document)
{
    const auto take = [](const char *key, QString &text) {
        if (const std::optional<QString> label = Labels::find(QLatin1String(key)))
            text = *label;
    };
    take("save", Save);
    take("cancel", Cancel);
    take("dontsave", NoSave);
    const std::optional<QString> message = Labels::find(QStringLiteral("savechanges"));
    if (message && document) {
        StaticText1 = *message;
        // The first "^1" gives way to the window title: "Save ^1?" for a window titled Reel 2
        // reads "Save Reel 2?". A message without the marker stays whole.
        const qsizetype at = StaticText1.indexOf(QLatin1String("^1"));
        if (at >= 0)
            StaticText1.replace(at, 2, document->windowTitle());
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
    question.window = document_;
    ButtonPressed = Interaction::current().ask(question);
}

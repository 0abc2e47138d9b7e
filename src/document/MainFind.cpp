// The document window's find and replace and the guarded Open and Close
// events.
#include "document/Main.h"

#include "dialogs/FindWindow.h"
#include "document/MainTitleListDocument.h"
#include "document/MovieSection.h"
#include "document/TextSearch.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "shell/WindowOrder.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"

namespace {

QString label(const char *key)
{
    return Labels::GetLabel(QString::fromLatin1(key));
}

// The window's Open and Close catch a missing object with the place's
// "Serious error" message; an index out of range is taken silently and any
// other failure is reported, as the application's handler does.
GuardMessages eventGuard(const QString &place)
{
    return GuardMessages(seriousErrorMessage(place), QString(),
                         Labels::text("unhandlederror", "Unhandled error in ^1", {place}));
}

} // namespace

// --- Guarded window events ---------------------------------------------------------

void Main::Event_Open()
{
    guarded(eventGuard(QStringLiteral("Main.Open")), [this] { openSteps(); });
}

void Main::Event_Close()
{
    guarded(eventGuard(QStringLiteral("Main.Close")), [this] { closeSteps(); });
}

// --- Find and replace -----------------------------------------------------------------

TitleListDocument &Main::titleListDocument()
{
    return *titleListDocument_;
}

void Main::AddFindMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditFind"), [this] { return _EditFind_Action(); });
    AddMenuHandler(QStringLiteral("EditFindAgain"), [this] { return _EditFindAgain_Action(); });
    AddMenuHandler(QStringLiteral("EditReplace"), [this] { return _EditReplace_Action(); });
}

// Remembers the case setting in Pcapitalcheck before searching, because Find Again has no setting
// of its own and passes that one on. The position returned counts characters from 1, and callers
// test it with TextSearch::isHit before using it.
qint32 Main::findfunction(const QString &text, qint32 start, qint32 last, bool casesensitive)
{
    Pcapitalcheck = casesensitive;
    return TextSearch::findfunction(titlelist_->textControl().text(), text, start, last, casesensitive);
}

void Main::notFound(const QString &text)
{
    // text may be findtext itself (Find Again): the message is made first.
    const QString message = text + QLatin1Char(' ') + label("NotFound");
    // A miss forgets the remembered text as well as reporting it, so from here on text may be
    // empty and must not be read.
    findtext.clear();
    Interaction::current().beep();
    Interaction::current().message(message);
}

void Main::find(const QString &text, qint32 start, qint32 last, bool casesensitive)
{
    const qint32 position = findfunction(text, start, last, casesensitive);
    if (!TextSearch::isHit(position, last)) {
        notFound(text);
        return;
    }
    findtext = text;
    // The search counts from 1 and the selection from 0: a hit at position 5 for a three-letter
    // text selects offset 4, length 3.
    titlelist_->textControl().setSelection(position - 1, Text::length(text));
    titlelist_->ShowSelectedTitle();
    followSelectedTitle();
}

void Main::followSelectedTitle()
{
    movie_->Titlelist_FoundText();
}

void Main::showTitle(qint32 n)
{
    // The selection comes first because the later steps take no title number and work from the
    // title the list stands on. The number is passed on unchecked.
    titlelist_->SelectFromTitleNumber(n);
    followSelectedTitle();
    WindowOrder::instance().bringToFront(this);
    titlelist_->preview();
    titlelist_->setFocus();
    titlelist_->ShowSelectedTitle();
}

// Works in two ways. Without all, it changes no text: it selects the next hit, records it in
// lastHit_ and offers the find window's replace button, leaving the change to ReplaceLastHit. With
// all, the new text is worked out in full first and then put into the editor in one step.
void Main::Replace(const QString &find, qint32 start, qint32 last, bool casesensitive,
                   const QString &replacement, bool all)
{
    TitleTextControl &editor = titlelist_->textControl();
    if (!all) {
        const qint32 position = findfunction(find, start, last, casesensitive);
        if (!TextSearch::isHit(position, last)) {
            notFound(find);
            return;
        }
        findtext = find;
        editor.setSelection(position - 1, Text::length(find));
        // Read back from the editor after selecting, so that ReplaceLastHit compares the same
        // three values from the same source.
        lastHit_ = {editor.selStart(), editor.selLength(), editor.text()};
        followSelectedTitle();
        FindWindow *window = FindWindow::instance();
        window->showreplacebutton(editor.text());
        WindowOrder::instance().bringToFront(window);
        return;
    }

    const QString text = editor.text();
    const TextSearch::ReplaceAllResult result =
        TextSearch::replaceAll(text, find, start, last, casesensitive, replacement);
    // Opens the command that endCommand closes below; the text and the selection are both set
    // inside it, and no path may leave between the two calls.
    titlelist_->beginCommand();
    // An equal text is no change: the document is not marked changed.
    if (result.text != text)
        editor.setText(result.text);
    // The list shows the title it stands on while the count is told: the
    // movie's where the list follows the movie, else the caret's.
    editor.setSelection(result.selStart, result.selLength);
    titlelist_->endCommand();
    showListTitle();
    // Unlike notFound, a replace-all without a hit does not beep and leaves findtext as it was.
    if (result.count < 1)
        Interaction::current().message(find + QLatin1Char(' ') + label("NotFound"));
    else
        Interaction::current().message(QString::number(result.count) + QLatin1Char(' ') + label("Changes"));
}

void Main::showListTitle()
{
    if (movie_->Titlelist_FollowMovie())
        return;
    titlelist_->preview();
    titlelist_->ShowSelectedTitle();
}

// Replaces the recorded hit only if the selection and the whole text are still as Replace left
// them. Otherwise nothing is changed and false tells the caller that the hit no longer stands.
bool Main::ReplaceLastHit(const QString &replacement)
{
    TitleTextControl &editor = titlelist_->textControl();
    const bool still = lastHit_.start == editor.selStart() && lastHit_.length == editor.selLength()
                       && lastHit_.text == editor.text();
    // Cleared whether or not it matched, so an old record is not used for a second replacement.
    lastHit_ = {};
    if (still) {
        titlelist_->beginCommand();
        editor.replaceSelection(replacement);
        titlelist_->endCommand();
    }
    return still;
}

bool Main::_EditFind_Action()
{
    FindWindow::instanceTakingKeys()->showreplace(false, titlelist_->textControl().text());
    return true;
}

bool Main::_EditReplace_Action()
{
    FindWindow::instanceTakingKeys()->showreplace(true, titlelist_->textControl().text());
    return true;
}

bool Main::_EditFindAgain_Action()
{
    TitleTextControl &editor = titlelist_->textControl();
    const QString text = editor.text();
    // A selection that already is the searched text, in whatever case, is reduced to a caret at
    // its start. If the search then misses, the caret stays there.
    if (Text::equalsIgnoreCase(Text::mid(text, editor.selStart() + 1, editor.selLength()), findtext))
        editor.setSelection(editor.selStart(), 0);
    // The search starts just behind the current hit: with a three-letter text at offset 4, it
    // starts at position 4 + 3 + 1 = 8, counted from 1.
    find(findtext, editor.selStart() + Text::length(findtext) + 1, Text::length(text), Pcapitalcheck);
    return true;
}

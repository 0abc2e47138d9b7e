/*
 * Answers modal calls from a single queue that the test fills beforehand. The expect and answer
 * methods append entries tagged with a kind, and each modal method passes its own kind to take(),
 * which removes the front entry only when the kinds match. Order across kinds therefore matters,
 * not just order within one kind. Mismatches go to fail(), and a modal that returns a choice then
 * returns its cancel result.
 */
#include "platform/ScriptedInteraction.h"

#include <QPdfWriter>

void ScriptedInteraction::expectMessage(const QString &text)
{
    answers_.append({Kind::Message, text, {}, {}});
}

void ScriptedInteraction::answer(const QString &buttonName)
{
    answers_.append({Kind::Question, buttonName, {}, {}});
}

void ScriptedInteraction::answerOpenFile(const FileRef &file)
{
    answers_.append({Kind::OpenFile, {}, file, {}});
}

void ScriptedInteraction::answerSaveFile(const FileRef &file)
{
    answers_.append({Kind::SaveFile, {}, file, {}});
}

void ScriptedInteraction::answerFolder(const FileRef &folder)
{
    answers_.append({Kind::Folder, {}, folder, {}});
}

void ScriptedInteraction::answerColor(std::optional<Color> colour)
{
    answers_.append({Kind::Colour, {}, {}, colour});
}

void ScriptedInteraction::answerPageLayout(std::optional<QPageLayout> layout)
{
    answers_.append({Kind::PageLayout, {}, {}, {}, std::move(layout)});
}

void ScriptedInteraction::answerPrinter(const FileRef &pdf, int fromPage, int toPage)
{
    answers_.append({Kind::Printer, {}, pdf, {}, {}, fromPage, toPage});
}

void ScriptedInteraction::setFailureHandler(std::function<void(const QString &)> handler)
{
    failureHandler_ = std::move(handler);
}

void ScriptedInteraction::reset()
{
    answers_.clear();
    shown_.clear();
    choices_.clear();
    failures_.clear();
    whenAsked_ = nullptr;
    beeps_ = 0;
    waitCursor_ = false;
}

void ScriptedInteraction::message(const QString &text)
{
    // Recorded before the queue is checked, so an unexpected message still appears in shown().
    shown_.append(text);
    const auto expected = take(Kind::Message, QStringLiteral("message \"%1\"").arg(text));
    // An entry with empty text accepts any message. A wrong text is a failure, but the entry is
    // used up all the same.
    if (expected && !expected->text.isEmpty() && expected->text != text)
        fail(QStringLiteral("message \"%1\" shown where \"%2\" was expected").arg(text, expected->text));
}

QString ScriptedInteraction::ask(const Question &question)
{
    shown_.append(question.text);
    // Runs before take(), so with an empty queue the callback can still add the answer to this
    // very question.
    if (whenAsked_)
        whenAsked_(question);
    const auto answer = take(Kind::Question, QStringLiteral("question \"%1\"").arg(question.text));
    if (!answer)
        return question.cancelButton;
    for (const QuestionButton &button : question.buttons) {
        if (button.name == answer->text)
            return answer->text;
    }
    // The answer has already left the queue, so a wrong button name cannot spill over to the next
    // question.
    fail(QStringLiteral("question \"%1\" has no button \"%2\"").arg(question.text, answer->text));
    return question.cancelButton;
}

FileRef ScriptedInteraction::chooseOpenFile(const FileChoice &choice)
{
    return chooseFile(Kind::OpenFile, choice);
}

FileRef ScriptedInteraction::chooseSaveFile(const FileChoice &choice)
{
    return chooseFile(Kind::SaveFile, choice);
}

FileRef ScriptedInteraction::chooseFolder(const FileChoice &choice)
{
    return chooseFile(Kind::Folder, choice);
}

bool ScriptedInteraction::chooseColor(const QString &prompt, Color &colour)
{
    const auto answer = take(Kind::Colour, QStringLiteral("colour picker \"%1\"").arg(prompt));
    // No entry means a failure was recorded; an entry without a colour is a scripted cancel and
    // records none. Either way the caller's colour is untouched.
    if (!answer || !answer->colour)
        return false;
    colour = *answer->colour;
    return true;
}

bool ScriptedInteraction::choosePageLayout(QPageLayout &layout)
{
    const auto answer = take(Kind::PageLayout, QStringLiteral("page setup dialog"));
    if (!answer || !answer->layout)
        return false;
    layout = *answer->layout;
    return true;
}

PrintTarget ScriptedInteraction::choosePrinter(const QPageLayout &layout)
{
    const auto answer = take(Kind::Printer, QStringLiteral("print dialog"));
    PrintTarget target;
    // A null file is the scripted cancel: the target goes back without a device.
    if (!answer || answer->file.isNull())
        return target;
    // As the print dialog's "Print to File": a device for the pages' layout
    // and resolution, and the file the pages go to.
    auto writer = std::make_unique<QPdfWriter>(QString());
    if (layout.isValid())
        writer->setPageLayout(layout);
    target.device = std::move(writer);
    target.file = answer->file;
    target.fromPage = answer->fromPage;
    target.toPage = answer->toPage;
    return target;
}

FileRef ScriptedInteraction::chooseFile(Kind kind, const FileChoice &choice)
{
    choices_.append(choice);
    const auto answer = take(kind, QStringLiteral("chooser \"%1\"").arg(choice.prompt));
    // A queued null file and a missing answer look alike to the caller; only the second adds a
    // failure.
    return answer ? answer->file : FileRef();
}

std::optional<ScriptedInteraction::Answer> ScriptedInteraction::take(Kind kind, const QString &what)
{
    // A mismatch leaves the front entry in place. With an open-file answer followed by a message
    // entry, a call to message() fails, and a later chooseOpenFile() still gets its file.
    if (answers_.isEmpty() || answers_.first().kind != kind) {
        fail(QStringLiteral("unexpected %1").arg(what));
        return std::nullopt;
    }
    return answers_.takeFirst();
}

void ScriptedInteraction::fail(const QString &text)
{
    // Added first, so the handler already finds this text in failures().
    failures_.append(text);
    if (failureHandler_)
        failureHandler_(text);
}

#pragma once

#include "platform/Color.h"
#include "platform/Interaction.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

// Interaction for tests: every modal takes the next queued answer, which must
// be of its kind. A modal with no fitting answer is a failure: it is recorded,
// handed to the failure handler (the test harness fails the running test) and
// answered as Cancel would be, so no test ever waits for a user.
class ScriptedInteraction : public Interaction {
public:
    // The next message box is expected; when text is given it must match.
    void expectMessage(const QString &text = {});
    // The next question is answered by pressing the button of that name.
    void answer(const QString &buttonName);
    // The next chooser of that kind gives file (null: Cancel).
    void answerOpenFile(const FileRef &file);
    void answerSaveFile(const FileRef &file);
    void answerFolder(const FileRef &folder);
    // The next colour picker gives colour, or is cancelled when nullopt.
    void answerColor(std::optional<Color> colour);
    // The next page-setup dialog gives layout, or is cancelled when nullopt.
    void answerPageLayout(std::optional<QPageLayout> layout);
    // The next print dialog prints into a PDF file with that page range, or
    // is cancelled when pdf is null.
    void answerPrinter(const FileRef &pdf, int fromPage = 0, int toPage = 0);

    // Texts of every message box and question shown, in order.
    QStringList shown() const { return shown_; }
    // Every chooser shown, in order.
    QList<FileChoice> choices() const { return choices_; }
    int beeps() const { return beeps_; }
    bool waitCursor() const { return waitCursor_; }
    // Answers queued but not yet used.
    int pendingAnswers() const { return int(answers_.size()); }
    QStringList failures() const { return failures_; }

    void setFailureHandler(std::function<void(const QString &)> handler);
    // Runs look on every question as it is asked, before it is answered.
    void whenAsked(std::function<void(const Question &)> look) { whenAsked_ = std::move(look); }
    // Forgets answers, records, failures and the look at questions (the
    // failure handler stays).
    void reset();

    void message(const QString &text) override;
    QString ask(const Question &question) override;
    FileRef chooseOpenFile(const FileChoice &choice) override;
    FileRef chooseSaveFile(const FileChoice &choice) override;
    FileRef chooseFolder(const FileChoice &choice) override;
    bool chooseColor(const QString &prompt, Color &colour) override;
    bool choosePageLayout(QPageLayout &layout) override;
    PrintTarget choosePrinter(const QPageLayout &layout) override;
    void beep() override { ++beeps_; }
    void setWaitCursor(bool on) override { waitCursor_ = on; }

private:
    enum class Kind { Message, Question, OpenFile, SaveFile, Folder, Colour, PageLayout, Printer };
    struct Answer {
        Kind kind;
        QString text;
        FileRef file;
        std::optional<Color> colour;
        std::optional<QPageLayout> layout = std::nullopt;
        int fromPage = 0;
        int toPage = 0;
    };

    // The next answer when it is of kind; otherwise records a failure about what.
    std::optional<Answer> take(Kind kind, const QString &what);
    FileRef chooseFile(Kind kind, const FileChoice &choice);
    void fail(const QString &text);

    QList<Answer> answers_;
    QStringList shown_;
    QList<FileChoice> choices_;
    QStringList failures_;
    std::function<void(const Question &)> whenAsked_;
    int beeps_ = 0;
    bool waitCursor_ = false;
    std::function<void(const QString &)> failureHandler_;
};

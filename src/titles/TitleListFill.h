#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QTimer>

#include <functional>

class QPlainTextEdit;

// Fills a plain-text widget with a long text a slice at a time from the
// event loop, so that its window shows and paints before the text is whole:
// a widget takes seconds to make the blocks of a list of 100,000 titles.
// Until the text is whole a progress bar stands over the widget, the wait
// cursor shows, and the application takes no user input (keys, clicks,
// wheel, drops, closing a window), so nothing edits or saves the half-filled
// text; then `filled` runs. Slices end at paragraph breaks. A read-only view
// that nothing acts on may let the input pass instead: then the bar alone
// tells of the fill.
class TitleListFill : public QObject {
public:
    enum class Input { Held, Passed };

    // Texts (in characters) up to this long are set at once.
    static constexpr qsizetype sliceThreshold = 1'000'000;
    static bool worthSlicing(const QString &text) { return text.size() > sliceThreshold; }

    // text is in the widget's form (paragraph breaks); the widget's own text
    // is replaced, the first slice is set once the event loop runs.
    TitleListFill(QPlainTextEdit &edit, QString text, std::function<void()> filled, Input input = Input::Held);
    ~TitleListFill() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillSome();
    void placeBar();
    // Ends the hold on input and the wait cursor.
    void release();

    QPlainTextEdit &edit_;
    QString text_;
    qsizetype done_ = 0;
    QTimer timer_;
    QPointer<QProgressBar> bar_; // the widget's child, gone with the fill
    std::function<void()> filled_;
    bool holding_;
};

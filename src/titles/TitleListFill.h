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
// text; then `filled` runs. Each slice is at most sliceCharacters long,
// wherever the text's paragraph breaks are. A read-only view that nothing
// acts on may let the input pass instead: then the bar alone tells of the
// fill, and the view may stop it.
class TitleListFill : public QObject {
public:
    enum class Input { Held, Passed };

    // Texts (in characters) up to this long are set at once.
    static constexpr qsizetype sliceThreshold = 1'000'000;
    static bool worthSlicing(const QString &text) { return text.size() > sliceThreshold; }
    // UTF-16 units a slice takes at most.
    static constexpr qsizetype sliceCharacters = 65536;

    // Where the slice of text that starts at index from ends: after the last
    // paragraph break within `most` (2 or more) units, else at that bound,
    // one unit earlier when it would part a surrogate pair or CR LF; the
    // text's end when that comes first.
    static qsizetype sliceEnd(QStringView text, qsizetype from, qsizetype most = sliceCharacters);

    // text is in the widget's form (paragraph breaks); the widget's own text
    // is replaced, the first slice is set once the event loop runs.
    TitleListFill(QPlainTextEdit &edit, QString text, std::function<void()> filled, Input input = Input::Held);
    ~TitleListFill() override;

    // Ends a fill whose input passes, the widget keeping what it holds so
    // far; `filled` runs as at the end.
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillSome();
    // The end of the fill: the bar goes, the input counts again, `filled` runs.
    void finish();
    void placeBar();
    // Ends the hold on input and the wait cursor.
    void release();

    QPlainTextEdit &edit_;
    QString text_;
    qsizetype done_ = 0;
    QTimer timer_;
    QPointer<QWidget> viewport_;
    bool partial_ = false; // a paragraph is partly in: the viewport shows its background alone
    QPointer<QProgressBar> bar_; // the widget's child, gone with the fill
    std::function<void()> filled_;
    bool holding_;
};

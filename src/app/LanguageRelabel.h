#pragma once

#include <QObject>
#include <QPointer>

class DocumentWindow;

// A document window's texts in the language just chosen. The window system
// maps a window again that is resized while minimised, and the new texts may
// widen it: a minimised window is relabelled once it is restored, and keeps
// its state and size until then. A shown window that the new texts widen
// stays on the screen.
class LanguageRelabel : public QObject {
public:
    // Relabels window now, or, while it is minimised, once it is restored.
    static void nowOrOnRestore(DocumentWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LanguageRelabel(DocumentWindow &window);
    static void relabel(DocumentWindow &window);

    QPointer<DocumentWindow> window_;
};

#pragma once

#include "controls/DesignedLayout.h"
#include "monitor/DocumentLink.h"

#include <QDialog>
#include <QPointer>

class FindEditField;
class PopUpMenu2;
class QCheckBox;
class QLabel;
class QPushButton;
class TitleListDocument;
class TitleTextControl;
class WindowOrder;

// The single find and replace window. It works on the document window
// directly behind it: it gathers the find text, the replacement, the range
// kind and the case option and hands them to that window's find and Replace;
// the only change it makes to the text itself is the single replacement of
// its Replace button. In find mode one search closes it; in replace mode it
// stays while the user steps from hit to hit. Its texts, options and place
// live in App from one opening to the next; a closed window is gone. It
// opens where the last one closed, kept on the screen; the first time, and
// when that place is off the screen, over the document it searches.
//
// It is a movable modal window shown without a nested event loop: show()
// returns at once and the buttons do the work.
class FindWindow : public QDialog {
    Q_OBJECT

public:
    // The open window, or a new one, opened and shown.
    static FindWindow *instance();
    // The same for Find's and Replace's keys, which the search term follows:
    // a new window shows once the events already queued have been handled,
    // and the keys typed until it has the keyboard go into its find field
    // (WindowOrder::openTakingKeys).
    static FindWindow *instanceTakingKeys();

    // True while the window is in replace mode.
    bool replace = false;

    // Find mode (false) hides the replace row and shortens the window; replace
    // mode (true) titles it with the "Replace" label. Both fields complete
    // from the words of text, the document's whole title-list text.
    void showreplace(bool replacemode, const QString &text);
    // Replace mode, and the Find button becomes the Replace button.
    void showreplacebutton(const QString &text);
    void SetLanguage();

    // The document acted on: the window right behind this one in the
    // front-to-back order, when it is a document; none otherwise.
    TitleListDocument *target() const;

public slots:
    // Escape (as Ctrl+. does) presses Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // document: the document window it opens over, or nullptr.
    explicit FindWindow(QWidget *document);
    // The open window, or a new one over the front document, opened and
    // handed to the window order's show.
    static FindWindow *shownBy(void (WindowOrder::*show)(QWidget *));
    void FindText_TextChangeEvent();
    void FindText_Close();
    void FindText_Open();
    void CancelButton_Action();
    void FindButton_Action();
    void FindKindMenu_Close();
    void FindKindMenu_Open();
    void ReplaceText_Close();
    void ReplaceText_Open();
    void CapitalCheck_Close();
    void CapitalCheck_Open();
    void ReplaceAllButton_Action();
    void Event_Close();
    void Event_Open();

    // Where the search starts (from 1; 0 acts as 1) and the last position at
    // which a hit may begin, from the range kind and the editor's selection.
    void range(const TitleTextControl &editor, int &start, int &last) const;
    // Asks whether Replace All with an empty replacement is to delete every
    // hit; true when the user chose to.
    bool deletingHitsConfirmed() const;
    // target(), held weakly while a button's work goes on.
    DocumentLink<TitleListDocument> targetLink() const;

    // The document window it opens centred over, if still there; none when
    // it opens at the stored place.
    QPointer<QWidget> document_;
    bool placed_ = false;
    DesignedLayout layout_;
    FindEditField *findText_;
    QPushButton *cancelButton_;
    QPushButton *findButton_;
    PopUpMenu2 *findKindMenu_;
    QLabel *findLabel_;
    FindEditField *replaceText_;
    QLabel *replaceLabel_;
    QCheckBox *capitalCheck_;
    QPushButton *replaceAllButton_;
};

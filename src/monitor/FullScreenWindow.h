#pragma once

#include "monitor/DocumentLink.h"
#include "monitor/FullScreenClock.h"
#include "monitor/FullScreenDocument.h"
#include "shell/MenuTarget.h"

#include <QWidget>

#include <memory>

class DesignedLayout;
class QLabel;
class QMenuBar;
class QTimer;

// Plays a document's titles full screen against a running timecode, driven
// by the keyboard (J, K, L, A, S, Home, H, Escape). The document's editor
// draws its preview into this window's Preview area while linked. The menu
// bar is hidden while the player fills the screen; its keys work throughout.
class FullScreenWindow : public QWidget, public MenuTarget {
    Q_OBJECT
public:
    // The single player, made on first use; the next one after a close is fresh.
    static FullScreenWindow *instance();
    // The open player or null, for callers that must not create one.
    static FullScreenWindow *openOne();
    ~FullScreenWindow() override;
    // The Full Screen command: shows the player on the document and links it.
    void open(QObject *owner, FullScreenDocument *document);

    DocumentLink<FullScreenDocument> parent_; // `parent` (QObject::parent is taken)
    FullScreenClock clock;                    // tc, speed, lasttime, lasttc

    void LinkTitlelist();
    void UnlinkTitlelist();
    int Preview_Textsizeevent() const;
    void Timer1_Action();
    bool _FileCLose_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FullScreenWindow();
    static void setIfDifferent(QLabel *label, const QString &text);
    void showFullScreenWithoutBar(bool fullScreen);

    QMenuBar *menuBar_ = nullptr;
    QWidget *preview_ = nullptr;
    QLabel *tcLabel_ = nullptr;
    QLabel *speedLabel_ = nullptr;
    QLabel *nextLabel_ = nullptr;
    QTimer *timer_ = nullptr;
    // Places the preview and the labels as the screen's size asks; no text
    // grows, so it is never fitted.
    std::unique_ptr<DesignedLayout> layout_;
};

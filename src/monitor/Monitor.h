#pragma once

#include "monitor/MonitorRenderer.h"
#include "shell/MenuTarget.h"

#include <QWidget>

#include <memory>

class Canvas2;
class DesignedLayout;
class EventReceiver;
class MonitorDocument;
class QMenuBar;
class QProgressBar;
class QTimer;
class Subtitle;

// The single monitor window: the front document's current title rendered at
// video size over black, the background picture or the movie frame. It polls
// the document once a second and renders only when the change key moves.
// update() and size() of the original clash with QWidget's members and are
// updateMonitor() and sizeMonitor() here. The menu bar stands above the
// rendered frame, which keeps the video size.
class Monitor : public QWidget, public MenuTarget {
    Q_OBJECT
public:
    // The open monitor, made and opened first when there is none.
    static Monitor *instance();
    // The open monitor or null, for callers that must not create one.
    static Monitor *openOne();
    ~Monitor() override;

    std::shared_ptr<Subtitle> style; // shared, never changed here
    MonitorRenderer pictures;         // frame2, alpha, dvdframe, ststring, laststyle
    int PSize = 0;
    bool opening = false;

    Canvas2 *test() const { return test_; }

    void updateMonitor();
    void updateMonitor(const QString &text);
    void init();
    void sizeMonitor(int mode);
    // The background chosen in the preferences, under the title now shown.
    void backgroundChanged();
    void setlanguage();
    bool _FileCLose_Action();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Monitor();
    void open();
    void pollingUpdate();
    bool cancelPressed() const;
    // The canvas takes the background the settings choose (the movie's
    // frame only with a document).
    void takeBackground(const MonitorDocument *document);
    // The "movie" background takes the movie's frame now shown.
    void followMovie(const MonitorDocument &document);
    // A picture could not be made: report, then close the documents and quit.
    void outOfMemory(const QString &picture);
    // The menu bar, and the frame at its view size under it.
    void placeFrame();

    QMenuBar *menuBar_ = nullptr;
    QWidget *stage_ = nullptr; // black behind the frame
    Canvas2 *test_ = nullptr;
    QSize view_;               // the frame's size in the size mode
    QProgressBar *arrows_ = nullptr;
    QTimer *timer_ = nullptr;
    EventReceiver *receiver_ = nullptr;
    // Places the bar and the frame at the video size; no text grows, so it
    // is never fitted.
    std::unique_ptr<DesignedLayout> layout_;
};

#pragma once

#include "pictures/PictureExportRun.h"
#include "platform/CancelToken.h"

#include <QDialog>

#include <memory>

class DesignedLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class SignalProgress;

// The progress window of a multi-title picture export: runs the export on a
// worker thread (or, short of descriptors for one, ends at once with the
// reason), shows the titles finished and the time left, and stops the
// run between titles on Cancel, Escape or Ctrl+. . It closes itself when the
// run ends, says what went wrong (Result::report), then emits runFinished().
class RenderWindow : public QDialog {
    Q_OBJECT
public:
    RenderWindow(const PictureExportRun &run, QList<PictureExportTitle> titles,
                 QWidget *parent = nullptr);
    // Cancels a run still going and waits for its titles in hand.
    ~RenderWindow() override;

    // Relabels the Cancel button from the language table, places the window
    // over the top centre of its parent, shows it modal within the parent and
    // starts the run.
    void Event_Open();
    void SetLanguage();
    void CancelButton_Action();
    // For a closing document window: stop the run and wait for its end.
    void cancelAndWait();

    bool isRunning() const;
    // Valid once runFinished() was emitted.
    const PictureExportRun::Result &result() const { return result_; }

    QProgressBar *Progress() const { return progress_; }

signals:
    void runFinished();

protected:
    // Escape cancels the run instead of closing the window.
    void reject() override;

private:
    // Widens the window so that its title shows whole, the controls centred
    // and fitted to their texts.
    void fitTitle();
    void WindowThread1_CloseEvent();
    void showProgress(int value, int maximum, const QString &timeLeft);

    PictureExportRun run_;
    QList<PictureExportTitle> titles_;
    CancelToken cancel_;
    SignalProgress *signalProgress_;
    std::unique_ptr<QThread> thread_;
    bool refused_ = false; // the run could not start for want of descriptors
    PictureExportRun::Result result_;
    QProgressBar *progress_;
    QLabel *timeLabel_;
    QPushButton *cancelButton_;
    std::unique_ptr<DesignedLayout> layout_;
};

#pragma once

#include "platform/Picture.h"

#include <QWidget>

#include <functional>

// The waveform view: shows the last strip picture it was given with tick
// marks a second apart, the in and out marks and a line at the movie
// position, follows the position, and asks for a new picture when the
// position leaves the one it has.
class WaveformCanvas : public QWidget {
    Q_OBJECT
public:
    explicit WaveformCanvas(QWidget *parent = nullptr);

    double markin = 0;  // seconds; 0 or less is not drawn
    double markout = 0; // seconds; 0 or less is not drawn

    // The movie position for the position line; unset answers 0.
    std::function<double()> GetLastPosition;

    virtual void SetPicture(const Picture &picture, double seconds, double pixelsPerSecond);
    virtual void SetPosition(double seconds);
    virtual void SetIn(double seconds);
    virtual void SetOut(double seconds);

signals:
    void GetWaveformEvent();
    void PositionEvent(double seconds);
    void Mousedownevent();

protected:
    virtual void Event_MouseUp(int x, int y);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_Paint(QPainter &painter);
    virtual void Draw();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    Picture buffer;
    double pixelspersecond = 0;
    double origin = 0;
    double position = 0;

private:
    int columnOf(double seconds) const;
    QImage composed() const;
};

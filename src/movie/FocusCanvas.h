#pragma once

#include <QWidget>

#include <functional>

// A transparent canvas that takes the keyboard focus (showing a focus ring
// while it has it) and reports presses, releases and the focus to its
// window. Keys it gets pass on to the window.
class FocusCanvas : public QWidget {
    Q_OBJECT
public:
    explicit FocusCanvas(QWidget *parent = nullptr);

    // The press; true keeps it here so the release comes here too. Unset: false.
    std::function<bool(int x, int y)> MouseDown;

signals:
    void MouseUp(int x, int y);
    void GotFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QWidget>

class QToolButton;

// A pair of small step arrows, one above the other, for nudging a value by
// one: a press on the upper half raises Up, on the lower half Down, and a
// held press repeats. The arrows take no keyboard focus; the halves are named
// upButton and downButton.
class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget *parent = nullptr);

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
};

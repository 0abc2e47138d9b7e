#pragma once

#include <QLabel>

// A label for places that rewrite it often, some while they keep the event
// loop busy: settext redraws at once. Its text is always plain text.
class StaticText2 : public QLabel {
    Q_OBJECT

public:
    explicit StaticText2(QWidget *parent = nullptr);
    explicit StaticText2(const QString &text, QWidget *parent = nullptr);

    // Shows text unless it is the shown one, then redraws the label
    // synchronously in either case.
    void settext(const QString &text);
};

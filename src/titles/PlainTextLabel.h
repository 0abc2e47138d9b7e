#pragma once

#include "titles/TitlePreviewLabel.h"

class QLabel;

// A QLabel as the preview label. Its text carries file names from titles,
// so it is shown as plain text.
class PlainTextLabel : public TitlePreviewLabel {
public:
    explicit PlainTextLabel(QLabel &label);

    QString text() const override;
    void setText(const QString &text) override;

private:
    QLabel &label_;
};

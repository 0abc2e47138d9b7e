#pragma once

#include "rtf/RtfTarget.h"

#include <QString>
#include <QStringList>

// Collects the text of an RTF document with "<i>" and "</i>" around its
// italic runs.
class RTFTextTagged : public RtfTarget {
public:
    QStringList textlines;

    void Export(RtfTarget &target) override;
    bool Postprocess() override;
    bool Preprocess() override;
    void SetState(const RtfState &state) override;
    void Write(const QString &s) override;
    QString Text() const { return textlines.join(QString()); }

private:
    bool isitalic = false;
};

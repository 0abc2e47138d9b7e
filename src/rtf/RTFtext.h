#pragma once

#include "rtf/RtfState.h"
#include "rtf/RtfTarget.h"

#include <QString>

// Collects the plain text of an RTF document with its italic map: one
// letter per character of the text, "I" italic and "P" plain; a line break
// is one carriage return with its own letter. Text and map stay aligned
// after every Write, so a document that ends abnormally keeps both.
class RTFtext : public RtfTarget {
public:
    RtfState currentstate;
    QString text;
    QString italictext;

    void Export(RtfTarget &target) override;
    bool Postprocess() override;
    bool Preprocess() override;
    void SetState(const RtfState &state) override;
    void Write(const QString &s) override;

private:
    bool isitalic = false;
};

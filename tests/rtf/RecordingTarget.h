#pragma once

#include "rtf/RtfTarget.h"

#include <QList>
#include <QString>
#include <QStringList>

// A target that records the calls it gets. Consecutive writes are joined,
// since a driver may hand over a run of text in one piece or in several.
class RecordingTarget : public RtfTarget {
public:
    bool accept = true;
    QStringList calls;       // "Preprocess", "SetState", "Write:<text>", "Postprocess"
    QList<RtfState> states;  // every state received, in order

    void SetState(const RtfState &state) override
    {
        calls << QStringLiteral("SetState");
        states << state;
    }
    void Write(const QString &s) override
    {
        if (!calls.isEmpty() && calls.last().startsWith(QLatin1String("Write:")))
            calls.last() += s;
        else
            calls << QStringLiteral("Write:") + s;
    }
    bool Preprocess() override
    {
        calls << QStringLiteral("Preprocess");
        return accept;
    }
    bool Postprocess() override
    {
        calls << QStringLiteral("Postprocess");
        return true;
    }
    void Export(RtfTarget &) override {}

    // Everything written, in order.
    QString text() const
    {
        QString all;
        for (const QString &c : calls)
            if (c.startsWith(QLatin1String("Write:")))
                all += c.mid(6);
        return all;
    }
    const RtfState &lastState() const { return states.last(); }
};

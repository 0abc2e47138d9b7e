#pragma once

#include "rtf/RtfState.h"
#include "rtf/RtfTarget.h"

#include <QString>
#include <QTextEdit>

class CancelToken;
class Progress;

// A styled multi-line text field that is also an RTF target: as a target it
// shows a document with its character styles; Export replays its own styled
// text, one character per Write and a state at each change of style.
// The style used is the one at the insertion point. Outline and shadow are
// kept in the character format (shadow as a property of its own); spacing is
// only "extended" (3 points) or "condensed" (-3 points).
class RtfEditField : public QTextEdit, public RtfTarget {
    Q_OBJECT
public:
    explicit RtfEditField(QWidget *parent = nullptr);

    RtfState currentstate;
    QString buffer;
    qint32 oldtop = 0;
    Progress *progress = nullptr;

    void SetState(const RtfState &state) override;
    void Write(const QString &s) override;
    bool Preprocess() override;
    bool Postprocess() override;
    // Inserts the buffered text at the insertion point with the insertion-point style.
    void WriteBuffer();
    void Export(RtfTarget &target) override;
    // True when the insertion-point style differs from the state.
    bool StyleChanged(const RtfState &state) const;
    RtfState GetState() const;

    // The user's cancel request, polled by Export; none by default.
    void SetCancelToken(const CancelToken *token) { cancel_ = token; }

private:
    void insert(const QString &text, const QTextCharFormat &format);

    const CancelToken *cancel_ = nullptr;
};

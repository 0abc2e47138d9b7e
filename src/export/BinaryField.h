#pragma once

#include <QPlainTextEdit>

// The export window's preview area: a format's output as text, or a binary
// file as a hex dump (PreviewText), set in one step. Building a large dump
// takes a while, so SetBinary reports its progress through Progress.
class BinaryField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BinaryField(QWidget *parent = nullptr);

    // Bytes per line of the hex dump; SetBinary sets it to 16.
    qint32 stepsize = 16;

    // Shows data, taken as raw bytes, as a hex dump; Progress gets 0 to 80
    // while it is built and 100 once it is shown.
    void SetBinary(const QByteArray &data);
    // Shows a dump PreviewText::hexDump has already made; Progress gets 100.
    void ShowDump(const QString &dump);
    static QString Hexformat(qint32 value, const QString &pattern);
    // Shows text as text, every tab as "➝".
    void SetText(const QString &text);
    // How wide the field must be to show its widest line without cutting it.
    int widthForWidestLine() const;

signals:
    void Progress(int value);
};

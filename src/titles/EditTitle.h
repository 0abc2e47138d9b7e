#pragma once

#include "app/MenuTarget.h"
#include "titles/TitleListEditor.h"
#include "titles/TitleTextControl.h"

#include <QPlainTextEdit>

// The title-list editor control: a plain multi-line text widget that holds
// the title list and hands its events to the editor logic. Text crosses the
// TitleTextControl surface with CR line ends; positions are those of the
// widget's text. While it has the keyboard focus it serves the Edit menu's
// Undo, Redo, Select All and Select Title itself.
class EditTitle : public QPlainTextEdit, public TitleTextControl, public TitleListEditor, public MenuTarget {
    Q_OBJECT
public:
    explicit EditTitle(QWidget *parent = nullptr);

    // TitleTextControl
    QString text() const override;
    void setText(const QString &text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(const QString &text) override;
    int lineAt(int position) const override;
    int positionAt(int x, int y) const override;
    int topLine() const override;
    void setTopLine(int line) override;
    int heightPixels() const override;
    int lineHeight() const override;
    void takeFocus() override;

    // The editor's text size in points.
    void setTextSize(int points);
    // The editor's font name.
    QString textFont() const;
    void setTextFont(const QString &name);

    // MenuTarget: the editor's items while it has the focus.
    void Event_EnableMenuItems() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

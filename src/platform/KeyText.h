#pragma once

#include <QString>
#include <Qt>

// The text a key-down event hands to the handlers: what the key types, and
// for the special keys the control characters the handlers compare with:
// Escape 27, Home 1, End 4, left arrow 28, right 29, up 30, down 31.
namespace KeyText {

// key: a Qt::Key; typed: the text the key produced.
QString of(int key, const QString &typed);

// Whether a key with these modifiers is a command, whatever text it carries:
// one with Alt. AltGr types the layout's characters and is no Alt; nor is
// Ctrl+Alt, which stands for AltGr where a keyboard has none.
bool isCommand(Qt::KeyboardModifiers modifiers);

// Whether a text field takes a key's text in as typed: the widgets' own
// rule (a printable character, a format, private-use or tab character, a
// surrogate pair; not with Ctrl or Ctrl+Shift), and never a command's.
bool types(const QString &typed, Qt::KeyboardModifiers modifiers);

} // namespace KeyText

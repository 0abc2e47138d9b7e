/*
 * Turns a key press into the text its handlers see, and decides from the modifiers and the first
 * character whether a field takes that text in.
 */
#include "platform/KeyText.h"

namespace KeyText {

QString of(int key, const QString &typed)
{
    switch (key) {
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return typed;
    }
}

bool isCommand(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::AltModifier)
           && !modifiers.testAnyFlags(Qt::ControlModifier | Qt::GroupSwitchModifier);
}

bool types(const QString &typed, Qt::KeyboardModifiers modifiers)
{
    if (typed.isEmpty() || isCommand(modifiers))
        return false;
    const QChar first = typed.front();
    // Before the Ctrl test: some systems give a format character with Ctrl+Shift.
    if (first.category() == QChar::Other_Format)
        return true;
    // Compared whole, not flag by flag: Ctrl+Alt matches neither, so a character typed that way
    // goes on to the tests below.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // A character beyond U+FFFF comes as two QChars, neither printable alone, so the pair is
    // accepted here; a lone half is refused.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first == u'\t'
           || (first.isHighSurrogate() && typed.size() > 1 && typed[1].isLowSurrogate());
}

} // namespace KeyText

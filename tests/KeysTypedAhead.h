#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <initializer_list>

// A key as a fast typist sends it right after a command.
struct TypedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

// The keys reach the widget before the events queued with the command are
// handled: posted behind them, or else delivered at once.
inline void typeAhead(QWidget *widget, std::initializer_list<TypedKey> keys, bool posted)
{
    for (const TypedKey &k : keys) {
        if (posted) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(widget, new QKeyEvent(type, k.key, k.modifiers, QString::fromLatin1(k.text)));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, k.key, QString::fromLatin1(k.text), k.modifiers);
        }
    }
}

// The letter a dead key composes, as Qt's compose input method commits it:
// sent to the widget that had the keyboard as the window system's last key
// is read, the keys read before it queued or not.
inline void commitComposed(QWidget *widget, const QString &letter)
{
    QInputMethodEvent composed;
    composed.setCommitString(letter);
    QCoreApplication::sendEvent(widget, &composed);
}

// Answers each message box as it shows with a key, as a user types at it:
// posted to the box, or to another widget (the window below it, where a key
// typed before the box had the keyboard goes). Notes each box's text.
class KeyAtBoxes : public QObject {
public:
    KeyAtBoxes(Qt::Key key, const char *text, QWidget *at = nullptr) : key_(key), text_(text), at_(at)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyAtBoxes() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeyAtBoxes(const KeyAtBoxes &) = delete;
    KeyAtBoxes &operator=(const KeyAtBoxes &) = delete;

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        texts << box->text();
        QWidget *at = at_ ? at_.data() : box;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(at, new QKeyEvent(type, key_, Qt::NoModifier, QString::fromLatin1(text_)));
        return false;
    }

private:
    Qt::Key key_;
    const char *text_;
    QPointer<QWidget> at_;
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

#include <array>
#include <functional>
#include <vector>

// Keys the X server gave another window of the program while a modal window
// is opening: Qt drops them, as that window is blocked, until the window
// system has given the modal window the keyboard. They are held and sent
// to the modal window once it has the keyboard, in their order, and every
// key after them follows them until they are back. Installs itself on the
// application; only an X display sends X events.
class KeyRelay : public QAbstractNativeEventFilter {
public:
    using Event = std::array<unsigned char, 32>;
    // The window that takes the keys of the others now, or nullptr.
    using Taker = std::function<QWindow *()>;
    // Sends the event to the X window (the server marks it as sent).
    using Sender = std::function<void(quint32 window, const Event &event)>;

    // sender: nullptr sends through the application's X connection.
    explicit KeyRelay(Taker taker, Sender sender = nullptr);
    ~KeyRelay() override;
    KeyRelay(const KeyRelay &) = delete;
    KeyRelay &operator=(const KeyRelay &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void sendHeld(quint32 window);

    Taker taker_;
    Sender sender_;
    bool installed_ = false;
    QPointer<QWindow> taking_;  // the window the held keys are for
    bool hasKeyboard_ = false;  // it has had the keyboard since
    std::vector<Event> held_;
    int outstanding_ = 0;       // sent keys not back yet
};

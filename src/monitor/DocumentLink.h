#pragma once

#include <QObject>
#include <QPointer>

// A weak link to a document seen through one of its narrow interfaces: the
// interface pointer is handed out only while the document's object lives,
// so a closed document reads as none.
template <class Interface>
class DocumentLink {
public:
    DocumentLink() = default;
    DocumentLink(QObject *owner, Interface *document) { set(owner, document); }

    void set(QObject *owner, Interface *document)
    {
        owner_ = owner;
        document_ = owner ? document : nullptr;
    }
    void clear() { set(nullptr, nullptr); }

    Interface *get() const { return owner_ ? document_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Interface *operator->() const { return get(); }

private:
    QPointer<QObject> owner_;
    Interface *document_ = nullptr;
};

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A node of an XML document tree. A handle: copies refer to the same node,
// and a default-constructed handle is null. A node belongs to at most one
// parent; inserting it elsewhere moves it. Parents are held weakly, so a
// tree lives as long as a handle to its top node does.
class XmlNode {
public:
    enum class Type { Document, Element, Text, CData, Comment, ProcessingInstruction, DocumentType };
    using Attribute = QPair<QString, QString>;

    XmlNode() = default;

    static XmlNode createDocument();
    static XmlNode createElement(const QString &name);
    static XmlNode createText(const QString &text);
    static XmlNode createCData(const QString &text);
    static XmlNode createComment(const QString &text);
    static XmlNode createProcessingInstruction(const QString &target, const QString &data);
    // `declaration` is the whole "<!DOCTYPE ...>" markup, kept as it was read.
    static XmlNode createDocumentType(const QString &declaration);

    bool isNull() const { return !d_; }
    Type type() const;
    bool isElement() const { return d_ && d_->type == Type::Element; }
    bool isText() const { return d_ && d_->type == Type::Text; }

    // Element name, processing-instruction target; "" for other nodes.
    QString name() const;
    // Character data of text, CDATA and comment nodes, the data of a
    // processing instruction, the declaration of a document type; "" for
    // elements and documents.
    QString text() const;
    void setText(const QString &text);

    // Attributes of an element, in the order they were set or read.
    const QList<Attribute> &attributes() const;
    QString attribute(const QString &name) const; // "" when absent
    // Replaces the value in place when the name exists; appends otherwise.
    void setAttribute(const QString &name, const QString &value);

    XmlNode parent() const;
    int childCount() const;
    XmlNode child(int index) const; // from 0; null out of range
    QList<XmlNode> children() const;
    XmlNode firstChild() const { return child(0); }
    XmlNode lastChild() const { return child(childCount() - 1); }
    // The first child element (for a document: its root element).
    XmlNode firstChildElement() const;

    // Appends `node` as the last child (moving it from its old parent).
    void appendChild(const XmlNode &node);
    // Inserts `node` directly before the child `before`; appends when
    // `before` is null or not a child of this node.
    void insertBefore(const XmlNode &node, const XmlNode &before);
    void removeChild(const XmlNode &node);

    // The node as XML text: an element with its tags, attributes and content,
    // text escaped, comments and CDATA with their delimiters. A document gives
    // its children's markup, after an XML declaration when asked for.
    QString markup(bool declaration = false) const;

    bool sameAs(const XmlNode &other) const { return d_ == other.d_; }

private:
    struct Data {
        Type type = Type::Element;
        QString name;
        QString text;
        QList<Attribute> attributes;
        QList<std::shared_ptr<Data>> children;
        std::weak_ptr<Data> parent;
    };

    explicit XmlNode(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    static XmlNode make(Type type, const QString &name, const QString &text);
    void detach() const;

    std::shared_ptr<Data> d_;
};

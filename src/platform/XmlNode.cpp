/*
 * Builds, rearranges and serializes an XML tree whose nodes live in shared Data blocks. The create
 * functions go through make, which leaves a new node with no parent. Each parent holds strong
 * pointers to its children and each child a weak one back, and insertBefore and detach keep the
 * two sides in step. Reads through a null handle give empty values, and changes through one do
 * nothing. For output, markup hands the tree to writeNode, which walks it depth first into one
 * XmlWriter.
 */
#include "platform/XmlNode.h"

#include "platform/XmlWriter.h"

namespace {

void writeNode(XmlWriter &writer, const XmlNode &node)
{
    switch (node.type()) {
    case XmlNode::Type::Document:
        for (int i = 0; i < node.childCount(); ++i)
            writeNode(writer, node.child(i));
        break;
    case XmlNode::Type::Element:
        writer.startElement(node.name());
        // Attributes go out before any child, because the writer ignores an attribute once content
        // has closed the start tag. With no children the tag is still open at endElement, which
        // then ends it as "/>".
        for (const XmlNode::Attribute &a : node.attributes())
            writer.writeAttribute(a.first, a.second);
        for (int i = 0; i < node.childCount(); ++i)
            writeNode(writer, node.child(i));
        writer.endElement();
        break;
    case XmlNode::Type::Text:
        writer.writeText(node.text());
        break;
    case XmlNode::Type::CData:
        writer.writeCData(node.text());
        break;
    case XmlNode::Type::Comment:
        writer.writeComment(node.text());
        break;
    case XmlNode::Type::ProcessingInstruction:
        writer.writeProcessingInstruction(node.name(), node.text());
        break;
    case XmlNode::Type::DocumentType:
        // The declaration is already markup, so escaping it would spoil it.
        writer.writeRaw(node.text());
        break;
    }
}

// attributes() returns a reference, so a null node needs a list that outlives the call.
const QList<XmlNode::Attribute> kNoAttributes;

} // namespace

XmlNode XmlNode::make(Type type, const QString &name, const QString &text)
{
    auto d = std::make_shared<Data>();
    d->type = type;
    d->name = name;
    d->text = text;
    return XmlNode(std::move(d));
}

XmlNode XmlNode::createDocument()
{
    return make(Type::Document, {}, {});
}

XmlNode XmlNode::createElement(const QString &name)
{
    return make(Type::Element, name, {});
}

XmlNode XmlNode::createText(const QString &text)
{
    return make(Type::Text, {}, text);
}

XmlNode XmlNode::createCData(const QString &text)
{
    return make(Type::CData, {}, text);
}

XmlNode XmlNode::createComment(const QString &text)
{
    return make(Type::Comment, {}, text);
}

XmlNode XmlNode::createProcessingInstruction(const QString &target, const QString &data)
{
    return make(Type::ProcessingInstruction, target, data);
}

XmlNode XmlNode::createDocumentType(const QString &declaration)
{
    return make(Type::DocumentType, {}, declaration);
}

XmlNode::Type XmlNode::type() const
{
    // A null node has no type of its own; it reads as an empty document.
    return d_ ? d_->type : Type::Document;
}

QString XmlNode::name() const
{
    return d_ ? d_->name : QString();
}

QString XmlNode::text() const
{
    return d_ ? d_->text : QString();
}

void XmlNode::setText(const QString &text)
{
    // Elements and documents are left alone, so their text stays empty.
    if (d_ && d_->type != Type::Element && d_->type != Type::Document)
        d_->text = text;
}

const QList<XmlNode::Attribute> &XmlNode::attributes() const
{
    return d_ ? d_->attributes : kNoAttributes;
}

QString XmlNode::attribute(const QString &name) const
{
    for (const Attribute &a : attributes())
        if (a.first == name)
            return a.second;
    return {};
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    if (!isElement())
        return;
    for (Attribute &a : d_->attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    d_->attributes.append({name, value});
}

XmlNode XmlNode::parent() const
{
    // An expired parent locks to null, so a node whose former tree is gone reads as having no
    // parent.
    return d_ ? XmlNode(d_->parent.lock()) : XmlNode();
}

int XmlNode::childCount() const
{
    return d_ ? int(d_->children.size()) : 0;
}

XmlNode XmlNode::child(int index) const
{
    // lastChild passes -1 when there are no children, which ends here as a null node.
    if (!d_ || index < 0 || index >= d_->children.size())
        return {};
    return XmlNode(d_->children[index]);
}

QList<XmlNode> XmlNode::children() const
{
    QList<XmlNode> out;
    if (!d_)
        return out;
    out.reserve(d_->children.size());
    for (const auto &c : d_->children)
        out.append(XmlNode(c));
    return out;
}

XmlNode XmlNode::firstChildElement() const
{
    if (d_)
        for (const auto &c : d_->children)
            if (c->type == Type::Element)
                return XmlNode(c);
    return {};
}

// Needs a non-null handle. The caller's handle keeps the Data alive after the parent drops its
// pointer.
void XmlNode::detach() const
{
    if (const auto p = d_->parent.lock())
        p->children.removeOne(d_);
    d_->parent.reset();
}

void XmlNode::appendChild(const XmlNode &node)
{
    insertBefore(node, XmlNode());
}

void XmlNode::insertBefore(const XmlNode &node, const XmlNode &before)
{
    if (!d_ || !node.d_ || node.d_ == d_)
        return;
    // A node cannot become a child of its own descendant.
    for (auto up = d_; up; up = up->parent.lock())
        if (up == node.d_)
            return;
    // Detaching comes before the search, so that the index fits the shortened list. With children
    // a, b, c, moving a before c leaves b, c, finds c at 1 and gives b, a, c; an index taken
    // earlier would be 2 and put a last.
    node.detach();
    // Searched from the end: a tree being built inserts next to its last child.
    const qsizetype at = before.d_ ? d_->children.lastIndexOf(before.d_) : -1;
    if (at < 0)
        d_->children.append(node.d_);
    else
        d_->children.insert(at, node.d_);
    node.d_->parent = d_;
}

void XmlNode::removeChild(const XmlNode &node)
{
    // Only a direct child is removed; a deeper descendant or a node of another tree stays where it
    // is.
    if (d_ && node.d_ && node.d_->parent.lock() == d_)
        node.detach();
}

QString XmlNode::markup(bool declaration) const
{
    XmlWriter writer;
    // A null node counts as a document here, so it can yield the declaration alone.
    if (declaration && type() == Type::Document)
        writer.writeDeclaration();
    if (d_)
        writeNode(writer, *this);
    return writer.output();
}

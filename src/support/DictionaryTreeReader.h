#pragma once

#include "platform/Value.h"
#include "platform/Xml.h"
#include "support/XMLDictionary.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

// Reads the elements of a dictionary file straight into a dictionary tree,
// with no document tree between, its text handed over in pieces: whatever
// the root is called, its children are the top-level entries. A child that
// is no element is skipped; a "key" element gives the key of the value
// element after it; a value element of an unknown name, or a second "key",
// stores nothing and drops the key. A key's or a leaf value's text is its
// element's text, CDATA sections read as text, with the markup of the
// elements inside it; comments and processing instructions are no part of
// it. What the top level drops or keeps so is noted (looseEntries). An
// entity whose text the file does not hold (undeclared, or declared outside
// the file), and a document type after the root element or a second one,
// make the text not well-formed.
class DictionaryTreeReader {
public:
    DictionaryTreeReader();
    ~DictionaryTreeReader();
    DictionaryTreeReader(const DictionaryTreeReader &) = delete;
    DictionaryTreeReader &operator=(const DictionaryTreeReader &) = delete;

    // The next piece of the text from its declaration on, already cleaned of
    // what XML cannot carry; false once the text is refused. A piece never
    // ends between the two halves of a surrogate pair.
    bool feed(const QString &piece);
    // The end of the text; false when it is refused.
    bool finish();

    // Whether a start tag with more than InputLimits::maxDictionaryAttributes
    // attributes was found (the reader, whose work grows with their square,
    // is never given it); the place is found in the whole text.
    bool crowded() const { return crowded_; }
    // The reader's error otherwise.
    XmlParseError error() const { return error_; }
    // What was read.
    Dictionary &result() { return read_; }
    // The top-level keys whose last value is of an element of an unknown
    // name, which is dropped, each with that element's name (the result
    // keeps an earlier value of the key).
    const Dictionary &unknownValues() const { return unknownValues_; }
    // The top-level keys given more than once, each with a collection of
    // the values the later ones replaced, in the file's order, as markup
    // (XMLDictionary::ValueMarkup, a number's with its text as written,
    // ElidedElement for an unknown element).
    const Dictionary &replacedValues() const { return replacedValues_; }
    // Whether the replaced values are kept (not by default: a document's
    // reader has no use for the markup of its long texts).
    void keepReplacedValues(bool keep) { keepsReplaced_ = keep; }
    // The top level's values without a key, keys without a value and leaf
    // values that hold elements.
    const XMLDictionary::LooseEntries &looseEntries() const { return loose_; }

private:
    class Contents;
    struct Storage {
        Value storage;
        Value pendingKey;
    };

    bool refused() const { return crowded_ || failed_; }
    // Whether the innermost open level is the top-level dictionary.
    bool atTopLevel() const { return storages_.size() == 1; }
    void readTokens();
    void take(QXmlStreamReader::TokenType token);
    void refuseOutsideEntities();
    void start();
    void end();
    // Stores a value at the innermost level, under its pending key.
    void store(Storage &level, const Value &value);
    // Notes the value a top-level key held, if any, as replaced by the one
    // that comes now.
    void replacing(const QString &key);

    QXmlStreamReader reader_;
    QString pending_; // text whose last markup has not ended yet
    qsizetype unended_ = 0; // its length when it was last scanned
    bool atEnd_ = false;
    bool crowded_ = false;
    bool failed_ = false;
    XmlParseError error_;
    Dictionary read_;
    Dictionary unknownValues_;
    Dictionary replacedValues_;
    bool keepsReplaced_ = false;
    XMLDictionary::LooseEntries loose_;
    bool doctypeRead_ = false;
    // Notes a value of the top level that has no key.
    void unkeyed(const QString &markup);
    // Notes what the loose entries keep of a top-level leaf value just read;
    // written: a number's text as the file wrote it.
    void noteTopLevelLeaf(const Value &key, const Value &value, const std::optional<QString> &written);
    QList<Storage> storages_;
    QStringList open_; // the names of the open elements
    std::unique_ptr<Contents> contents_;
    int skipped_ = 0; // depth inside a value element of an unknown name
    bool rootRead_ = false;
};

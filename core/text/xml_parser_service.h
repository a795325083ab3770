#pragma once

#include "core/text/json.h"

#include <QString>

// Both directions between XML text and the application's tree values.
//
// Reading turns XML into a tree of objects, arrays and texts: every element is keyed by its
// name, a name repeated among siblings becomes an array of the occurrences in document order,
// and every scalar stays the text written in the XML (entities decoded). Whether an element
// becomes an object or a text is decided by its first child node alone.
//
// Writing takes node maps: objects with "name", optional "attrs" (written in their order),
// and either "text" (any value, in its text form) or "children" (a node map, a list of them,
// or null). The output has no declaration, no line breaks and no self-closing elements; texts
// and attribute values lose their control characters (C0, DEL, C1) and U+FFFE and U+FFFF, so
// what a product name or a customer carries can never break a fiscal document.
class XmlParserService final {
public:
    enum class Shape {
        // Attributes kept as "_<name>" entries; a text element with attributes becomes an
        // object with its attributes and "value"; an empty element is the empty text.
        WithAttributes,
        // Attributes dropped; an empty element (or one holding only white space) is null.
        Plain,
    };

    // The result of reading: the tree, or the reason the text is not well-formed XML.
    struct Tree {
        Json value;
        QString error;
        bool ok() const { return error.isEmpty(); }
    };

    // The document becomes an object with one entry, the root element's name. Before parsing,
    // the text is trimmed and white space between a closing and the next opening angle bracket
    // is removed, so indentation never turns into texts. A text that is not well-formed XML
    // (see checkAndDecodeXml), or that nests deeper than 64 levels, gives the reason instead.
    static Tree toTree(const QString& xml, Shape shape);

    static QString hashToXmlString(const Json& value);
    // The attributes of a node map's "attrs" as ` name="value"` pairs; empty for a non-object.
    static QString parseAttrs(const Json& value);

    // The text form of a scalar: a text as it is, numbers as their shortest decimal text
    // (a floating-point number always with a decimal point), booleans as true/false.
    static std::string textForm(const Json& value);
};

#pragma once

#include <QString>

namespace pugi {
class xml_document;
}

// What XML asks of a document that the parser leaves to its caller. `document` must have been
// parsed as a fragment (so that text outside the root stays visible) and without decoding
// references; this decodes the references of every text and attribute value in place.
//
// Gives the reason the document cannot be read, or the empty text when it can: no root element,
// a second root or text outside the root, nesting deeper than `maxDepth` levels, an attribute
// given twice, a reference to an entity XML does not define or to a character XML forbids, a
// '&' that starts no reference, or a control character that XML forbids.
QString checkAndDecodeXml(pugi::xml_document& document, int maxDepth);

// The parse options the check expects.
unsigned xmlCheckParseOptions();

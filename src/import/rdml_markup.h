#pragma once
// A pass over the raw markup of an RDML file before the XML reader sees it: the shapes that
// RDML never uses and that would cost the reader unbounded work are refused up front.

#include <QByteArrayView>
#include <QtGlobal>

namespace kt {

// The most attributes one element of an RDML file may carry.
inline constexpr int RDML_MAX_ATTRIBUTES = 256;
// The longest attribute value (an id, mostly), in code units of the file's encoding: an id
// is a name that a person reads in a list, never a document of its own.
inline constexpr qsizetype RDML_MAX_ATTRIBUTE_UNITS = 64 * 1024;

// Whether `xml` is free of a document type declaration (and so of entities of its own and
// external ones), of any tag with more than RDML_MAX_ATTRIBUTES attributes and of any
// attribute value longer than RDML_MAX_ATTRIBUTE_UNITS. Reads the
// document in UTF-8 or any ASCII-compatible encoding, UTF-16 or UTF-32 (told by a byte
// order mark or by the first character, which is "<"); one linear pass.
bool rdml_markup_acceptable(QByteArrayView xml);

}  // namespace kt

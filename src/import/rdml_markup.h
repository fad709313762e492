#pragma once
// A pass over the raw markup of an RDML file before the XML reader sees it: the shapes that
// RDML never uses and that would cost the reader unbounded work are refused up front.

#include <QByteArrayView>

namespace kt {

// The most attributes one element of an RDML file may carry.
inline constexpr int RDML_MAX_ATTRIBUTES = 256;

// Whether `xml` is free of a document type declaration (and so of entities of its own and
// external ones) and of any tag with more than RDML_MAX_ATTRIBUTES attributes. Reads the
// document in UTF-8 or any ASCII-compatible encoding, UTF-16 or UTF-32 (told by a byte
// order mark or by the first character, which is "<"); one linear pass.
bool rdml_markup_acceptable(QByteArrayView xml);

}  // namespace kt

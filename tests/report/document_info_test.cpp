/*
 * Builds the XMP packet from hostile-looking texts and reads it back with an XML parser, so that
 * what is compared is the text a PDF reader would see, not the raw escapes.
 */
#include "report/document_info.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Typed and file-borne texts can hold markup and control characters; the packet stays
// well-formed XML and shows them as text.
TEST(DocumentInfo, XmpIsWellFormedWhateverTheTexts) {
    RunModel model;
    // U+0001 is not allowed in XML 1.0 even as an entity, so it must be made visible first. The
    // folder is left out of the expected text.
    model.loaded_file = u"/data/run \u0001<1>.txt"_s;
    model.export_sha256 = QString(64, u'a');
    const QByteArray xmp =
        document_xmp(protocol_info(model, u"Ли <b>&amp;\u202E"_s, u"2024-3-5"_s));

    QXmlStreamReader reader(xmp);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            texts.append(reader.text().toString());
        }
    }
    // The loop above also ends on a parse error, so this has to come before the texts are judged.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << '\n'
                                    << xmp.toStdString();
    EXPECT_TRUE(texts.contains(u"run \u27E8U+0001\u27E9<1>.txt"_s)) << xmp.toStdString();
    EXPECT_TRUE(texts.contains(QString(64, u'a')));
    EXPECT_TRUE(texts.contains(u"1.0"_s));
    // The parser decodes entities once, so getting &amp; back proves that the typed ampersand was
    // itself escaped.
    EXPECT_TRUE(texts.contains(u"Ли <b>&amp;\u27E8U+202E\u27E9"_s));
    EXPECT_TRUE(texts.contains(u"2024-3-5"_s));
    EXPECT_TRUE(texts.contains(u"Протокол"_s));
}

}  // namespace
}  // namespace kt

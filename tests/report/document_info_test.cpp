/*
 * Checks the XMP metadata made for a protocol. protocol_info gathers the data of a run model and
 * the typed texts, document_xmp writes them as XML, and the tests parse that XML back, so they
 * compare what a reader gets and not how it was escaped.
 */
#include "report/document_info.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Typed and file-borne texts can hold markup and control characters; the packet stays
// well-formed XML and shows them as text.
// Verifies: REQ-PROT-004
TEST(DocumentInfo, XmpIsWellFormedWhateverTheTexts) {
    RunModel model;
    // XML 1.0 forbids U+0001 even as a character reference, so it has to become visible text.
    model.loaded_file = u"/data/run \u0001<1>.txt"_s;
    model.export_sha256 = QString(64, u'a');
    const QByteArray xmp =
        document_xmp(protocol_info(model, u"Ли <b>&amp;\u202E"_s, u"2024-3-5"_s));

    QXmlStreamReader reader(xmp);
    QStringList texts;
    // atEnd is also true after a parse error, so malformed XML ends the loop and shows up in
    // hasError.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            texts.append(reader.text().toString());
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << '\n'
                                    << xmp.toStdString();
    // The directory is dropped from the path, and the control character appears as its code in
    // angle brackets.
    EXPECT_TRUE(texts.contains(u"run \u27E8U+0001\u27E9<1>.txt"_s)) << xmp.toStdString();
    EXPECT_TRUE(texts.contains(QString(64, u'a')));
    EXPECT_TRUE(texts.contains(u"1.0"_s));
    // The typed entity comes back letter for letter, so its ampersand must itself have been
    // escaped. U+202E is legal in XML but reverses the text after it, and it is shown by its code
    // too.
    EXPECT_TRUE(texts.contains(u"Ли <b>&amp;\u27E8U+202E\u27E9"_s));
    EXPECT_TRUE(texts.contains(u"2024-3-5"_s));
    EXPECT_TRUE(texts.contains(u"Протокол"_s));
}

// Every protocol of a run says which of its export's data the export itself kept out.
// Verifies: REQ-PROT-004
TEST(DocumentInfo, XmpListsTheExcludedData) {
    RunModel model;
    EXPECT_FALSE(document_xmp(protocol_info(model, u"И"_s, u"2024-3-5"_s)).contains("Excluded"));
    model.excluded_data = {{u"B1"_s, u"NTC"_s, u"O"_s, u"contaminated <x>"_s},
                           {u"B2"_s, QString(), u"IPC"_s, QString()}};
    const QByteArray xmp = document_xmp(protocol_info(model, u"И"_s, u"2024-3-5"_s));
    QXmlStreamReader reader(xmp);
    QStringList items;
    QString item;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"li"_s &&
            reader.attributes().value(u"rdf:parseType"_s) == u"Resource"_s) {
            item.clear();
        } else if (reader.isStartElement() &&
                   reader.namespaceUri() == u"urn:kestrin-tolvane:protocol:1"_s &&
                   QStringList{u"Well"_s, u"Sample"_s, u"Target"_s, u"Reason"_s}.contains(
                       reader.name())) {
            // readElementText stops on the end tag, which has the same name, so it does not matter
            // which operand is evaluated first.
            item += reader.name().toString() + u'=' + reader.readElementText() + u';';
        } else if (reader.isEndElement() && reader.name() == u"li"_s && !item.isEmpty()) {
            // An li without any of the four fields leaves item empty and is passed over.
            items.append(item);
            item.clear();
        }
    }
    ASSERT_FALSE(reader.hasError()) << xmp.toStdString();
    // An empty sample or reason still has its element, so each entry lists all four fields.
    EXPECT_EQ(items, (QStringList{u"Well=B1;Sample=NTC;Target=O;Reason=contaminated <x>;"_s,
                                  u"Well=B2;Sample=;Target=IPC;Reason=;"_s}))
        << xmp.toStdString();
}

}  // namespace
}  // namespace kt

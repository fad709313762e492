/*
 * Gathers what a protocol says of its origin into one structure and puts it into a PDF twice, as
 * title and creator in the document information and as an XMP packet. The structure is filled from
 * the run, the operator and date, the build and the journal, then serialised and handed to the PDF
 * writer. The journal's head is read while the structure is filled, so that has to happen before
 * the protocol's own entry is appended.
 */
#include "report/document_info.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QXmlStreamWriter>

#include "model/visible_text.h"
#include "results/journal.h"
#include "results/journal_file.h"
#include "results/protocol_metadata.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Elements are written by these URIs, and document_xmp binds a prefix to each one first. A URI
// without a binding would get a prefix generated by QXmlStreamWriter.
const QString NS_X = u"adobe:ns:meta/"_s;
const QString NS_RDF = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#"_s;
const QString NS_DC = u"http://purl.org/dc/elements/1.1/"_s;
const QString NS_XMP = u"http://ns.adobe.com/xap/1.0/"_s;
const QString NS_KT = PROTOCOL_XMP_NAMESPACE;

// A container (rdf:Alt, rdf:Seq) holding one item.
void write_one_item(QXmlStreamWriter& xml, const QString& property, const QString& container,
                    const QString& text, bool default_language) {
    xml.writeStartElement(NS_DC, property);
    xml.writeStartElement(NS_RDF, container);
    xml.writeStartElement(NS_RDF, u"li"_s);
    // The items of an rdf:Alt are told apart by xml:lang, and x-default marks the one to use when
    // no language matches. An rdf:Seq item needs no such mark.
    if (default_language) {
        xml.writeAttribute(u"xml:lang"_s, u"x-default"_s);
    }
    xml.writeCharacters(visible_text(text));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// The excluded data as an unordered array of structures, one for each well and target.
void write_excluded(QXmlStreamWriter& xml, const QList<ExcludedData>& excluded) {
    // Without exclusions the property is left out altogether; no empty bag is written.
    if (excluded.isEmpty()) {
        return;
    }
    xml.writeStartElement(NS_KT, u"ExcludedData"_s);
    xml.writeStartElement(NS_RDF, u"Bag"_s);
    for (const ExcludedData& data : excluded) {
        xml.writeStartElement(NS_RDF, u"li"_s);
        // Lets the item hold the four properties directly, with no rdf:Description nested inside
        // it.
        xml.writeAttribute(NS_RDF, u"parseType"_s, u"Resource"_s);
        xml.writeTextElement(NS_KT, u"Well"_s, visible_text(data.well));
        xml.writeTextElement(NS_KT, u"Sample"_s, visible_text(data.sample));
        xml.writeTextElement(NS_KT, u"Target"_s, visible_text(data.target));
        xml.writeTextElement(NS_KT, u"Reason"_s, visible_text(data.reason));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

}  // namespace

DocumentInfo protocol_info(const RunModel& model, const QString& operator_name,
                           const QString& date) {
    const QString version = QString::fromUtf16(PROGRAM_VERSION);
    // A file of several plates gives one protocol per plate, alike but for this: the title
    // (the viewer's window and the Info dictionary) tells them apart without opening them.
    const QString title =
        model.rdml_choice.isEmpty()
            ? u"Протокол"_s
            : u"Протокол (запуск RDML: %1)"_s.arg(visible_text(model.rdml_choice));
    // The export's folder is dropped and only its file name kept. A journal head that cannot be
    // had becomes an empty string, which document_xmp takes as the sign to leave the element out.
    return {.title = title,
            .creator = u"ПО Kestrin Tolvane "_s + version,
            .export_file = QFileInfo(model.loaded_file).fileName(),
            .export_sha256 = model.export_sha256,
            .rdml_choice = model.rdml_choice,
            .program_version = version,
            .program_build = build_id(),
            .operator_name = operator_name,
            .date = date,
            .excluded = model.excluded_data,
            .journal_head = journal_chain_head(journal_path()).value_or(QString()),
            .calls = protocol_calls_json(model)};
}

QByteArray document_xmp(const DocumentInfo& info) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeProcessingInstruction(u"xpacket"_s,
                                   u"begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\""_s);
    // Declared before the first element is started, so all five prefixes are bound on the root and
    // hold for everything inside it.
    xml.writeNamespace(NS_X, u"x"_s);
    xml.writeNamespace(NS_RDF, u"rdf"_s);
    xml.writeNamespace(NS_DC, u"dc"_s);
    xml.writeNamespace(NS_XMP, u"xmp"_s);
    xml.writeNamespace(NS_KT, u"kt"_s);
    xml.writeStartElement(NS_X, u"xmpmeta"_s);
    xml.writeStartElement(NS_RDF, u"RDF"_s);
    xml.writeStartElement(NS_RDF, u"Description"_s);
    // An empty rdf:about makes the properties describe the document that carries the packet.
    xml.writeAttribute(NS_RDF, u"about"_s, QString());

    write_one_item(xml, u"title"_s, u"Alt"_s, info.title, true);
    write_one_item(xml, u"creator"_s, u"Seq"_s, info.operator_name, false);
    xml.writeTextElement(NS_DC, u"source"_s, visible_text(info.export_file));
    xml.writeTextElement(NS_XMP, u"CreatorTool"_s, visible_text(info.creator));
    xml.writeTextElement(NS_KT, u"ExportFile"_s, visible_text(info.export_file));
    xml.writeTextElement(NS_KT, u"ExportSHA256"_s, info.export_sha256);
    if (!info.rdml_choice.isEmpty()) {
        xml.writeTextElement(NS_KT, u"RdmlRun"_s, visible_text(info.rdml_choice));
    }
    // Version, build, hash and journal head are written as they are, while names and typed texts
    // pass through visible_text first. Markup characters are escaped by the stream writer in
    // either case.
    xml.writeTextElement(NS_KT, u"ProgramVersion"_s, info.program_version);
    xml.writeTextElement(NS_KT, u"ProgramBuild"_s, info.program_build);
    xml.writeTextElement(NS_KT, u"Operator"_s, visible_text(info.operator_name));
    xml.writeTextElement(NS_KT, u"StudyDate"_s, visible_text(info.date));
    write_excluded(xml, info.excluded);
    if (!info.journal_head.isEmpty()) {
        xml.writeTextElement(NS_KT, PROTOCOL_JOURNAL_HEAD, info.journal_head);
    }
    xml.writeTextElement(NS_KT, PROTOCOL_CALLS, info.calls);

    // Closes Description, RDF and xmpmeta, innermost first. The closing xpacket instruction has to
    // come after them, because it ends the packet and stands outside the element tree.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(u"xpacket"_s, u"end=\"w\""_s);
    return out;
}

void apply_document_info(QPdfWriter& writer, const DocumentInfo& info) {
    // Qt does not carry the title and creator into metadata supplied this way, so both places are
    // filled from the same info to keep them in agreement.
    writer.setTitle(info.title);
    writer.setCreator(info.creator);
    writer.setDocumentXmpMetadata(document_xmp(info));
}

}  // namespace kt

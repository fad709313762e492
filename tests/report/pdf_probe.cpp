/*
 * Runs poppler's tools on a PDF and turns their printed output into values the tests can compare.
 * Each function builds an argument list, gets the output as text through run and parses it; only
 * pdf_page_image works through a file, in a temporary folder.
 */
#include "pdf_probe.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "support/poppler.h"

using namespace Qt::StringLiterals;

namespace kt::test {

namespace {

QString run(const QString& tool, const QStringList& arguments) {
    return poppler_output(tool, arguments);
}

// Page 3 gives -f 3 -l 3; page 0 gives no arguments, which makes the tools take the whole
// document.
QStringList page_range(int page) {
    return page > 0 ? QStringList{u"-f"_s, QString::number(page), u"-l"_s, QString::number(page)}
                    : QStringList{};
}

}  // namespace

// -1 marks a missing Pages field, so that a failed call is not taken for a count.
int pdf_page_count(const QString& path) {
    const QString pages = pdf_info_field(path, u"Pages"_s);
    return pages.isEmpty() ? -1 : pages.toInt();
}

// The lone dash sends the text to standard output. simplified() also swallows the form feeds
// between pages.
QString pdf_flat_text(const QString& path, int page) {
    const QString text =
        run(u"pdftotext"_s, page_range(page) + QStringList{u"-raw"_s, path, u"-"_s});
    return text.simplified();
}

QList<PdfWord> pdf_words(const QString& path) {
    QXmlStreamReader xml(run(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s}));
    QList<PdfWord> words;
    int page = 0;
    // Also ends on a parse error, so broken or empty output yields only the words read until then.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            // Taken before readElementText, which moves the reader on to the closing tag.
            const auto attributes = xml.attributes();
            PdfWord word;
            word.page = page;
            word.x_min = attributes.value(u"xMin"_s).toDouble();
            word.y_min = attributes.value(u"yMin"_s).toDouble();
            word.x_max = attributes.value(u"xMax"_s).toDouble();
            word.y_max = attributes.value(u"yMax"_s).toDouble();
            word.text = xml.readElementText();
            words.append(word);
        }
    }
    return words;
}

QString pdf_info_field(const QString& path, const QString& field) {
    const QStringList lines = run(u"pdfinfo"_s, {path}).split(u'\n');
    for (const QString& line : lines) {
        // The colon keeps a field from matching a longer one that starts with the same letters.
        if (line.startsWith(field + u':')) {
            return line.mid(field.size() + 1).trimmed();
        }
    }
    return {};
}

QStringList pdf_font_rows(const QString& path) {
    QStringList lines = run(u"pdffonts"_s, {path}).split(u'\n', Qt::SkipEmptyParts);
    // With two lines or fewer this gives an empty list.
    return lines.mid(2);
}

QImage pdf_page_image(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath(u"page"_s);
    run(u"pdftoppm"_s, page_range(page) + QStringList{u"-r"_s, QString::number(dpi), u"-gray"_s,
                                                      u"-png"_s, u"-singlefile"_s, path, base});
    // With -singlefile poppler adds .png and no page number to the base name. The image is loaded
    // into memory before the temporary folder is removed; if nothing was written, it is null.
    return QImage(base + u".png"_s).convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace kt::test

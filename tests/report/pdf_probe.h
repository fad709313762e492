#pragma once
// Reads written PDFs back through poppler's command-line tools.

#include <QImage>
#include <QList>
#include <QString>

namespace kt::test {

struct PdfWord {
    QString text;
    int page = 0;  // from 1
    double x_min = 0;
    double y_min = 0;
    double x_max = 0;
    double y_max = 0;
};

int pdf_page_count(const QString& path);
// The text of one page (or all pages when page is 0), white space collapsed to single spaces.
QString pdf_flat_text(const QString& path, int page = 0);
// Every word with its box in points, in reading order.
QList<PdfWord> pdf_words(const QString& path);
// pdfinfo's value of one field, such as "Title" or "Creator".
QString pdf_info_field(const QString& path, const QString& field);
// pdffonts' table rows (below the two heading lines).
QStringList pdf_font_rows(const QString& path);
// One page rendered in grey at `dpi`.
QImage pdf_page_image(const QString& path, int page, int dpi);

}  // namespace kt::test

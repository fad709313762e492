#pragma once
// poppler's command-line tools (pdftotext, pdfinfo, pdffonts, pdftoppm), through which the
// tests read the protocols back. The Windows build runs its tests under Wine, where the Linux
// tools run through the Linux shell; a Windows path is handed to them as the Linux path that
// Wine maps it to.

#include <QString>
#include <QStringList>

namespace kt::test {

// Whether the tools can be run here (false on a Windows machine without Wine).
bool poppler_available();

// The output of poppler's `tool` run on `arguments`, where each argument that is a path
// of a file this test made is passed through poppler_path(); empty when it failed.
QString poppler_output(const QString& tool, const QStringList& arguments);

// `path` as poppler's tools see it.
QString poppler_path(const QString& path);

// The text of the PDF at `path`, laid out as on the page (pdftotext -layout).
QString pdf_layout_text(const QString& path);

}  // namespace kt::test

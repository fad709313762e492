#pragma once
// The report faces compiled into the program, registered once at start-up.

#include <QString>

namespace kt {

inline const QString PDFFONTNAME = QStringLiteral("calibri");

// Registers the embedded regular, bold and italic faces (needs a QGuiApplication).
// Safe to call more than once; returns false if a face could not be registered.
bool register_report_fonts();

// The family that Qt reports for the registered faces; what PDFFONTNAME maps onto.
QString report_font_family();

}  // namespace kt

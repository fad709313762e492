#pragma once
// The tool's terminal: its text is UTF-8 everywhere.

#include <QString>
#include <cstdio>

namespace kt {

// Makes the console show UTF-8 (on Windows its output code page; elsewhere the terminal
// already does).
void use_utf8_console();

// Writes `stream` byte for byte from now on: on Windows no "\n" becomes "\r\n", so CSV and
// JSON come out as composed.
void set_binary_output(std::FILE* stream);

// The path of the regular file that standard output was redirected to, or "-" for a
// terminal, a pipe or anything else.
QString standard_output_file();

}  // namespace kt

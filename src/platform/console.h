#pragma once
// The tool's terminal: its text is UTF-8 everywhere.

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace kt {

// Makes the console show UTF-8 (on Windows its output code page; elsewhere the terminal
// already does).
void use_utf8_console();

// Writes `stream` byte for byte from now on: on Windows no "\n" becomes "\r\n", so CSV and
// JSON come out as composed.
void set_binary_output(std::FILE* stream);

// Writes the UTF-8 text `bytes` to `stream`. A Windows console gets it as UTF-16 through the
// console's own call, which every Windows shows right (the C runtime's writes of UTF-8 come
// out garbled in some); a file or a pipe gets the bytes as they are (in the stream's mode).
void write_output(std::FILE* stream, const QByteArray& bytes);

namespace detail {
struct ConsoleTextBuffer {
    QString text;
};
}  // namespace detail

// A text stream for standard output or error: what was put in goes out through write_output
// when the stream is destroyed (for a temporary, at the end of the statement).
class ConsoleText : private detail::ConsoleTextBuffer, public QTextStream {
  public:
    explicit ConsoleText(std::FILE* stream) : QTextStream(&text), stream_(stream) {}
    ~ConsoleText() override;
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

  private:
    std::FILE* stream_;
};

// The path of the regular file that standard output was redirected to, or "-" for a
// terminal, a pipe or anything else.
QString standard_output_file();

}  // namespace kt

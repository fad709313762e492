#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/console.h"

namespace kt {

void use_utf8_console() {
    ::SetConsoleOutputCP(CP_UTF8);
}

void set_binary_output(std::FILE* stream) {
    std::fflush(stream);
    ::_setmode(::_fileno(stream), _O_BINARY);
}

}  // namespace kt

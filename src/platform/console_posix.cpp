#include "platform/console.h"

namespace kt {

void use_utf8_console() {}

void set_binary_output(std::FILE*) {}

}  // namespace kt

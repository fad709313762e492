#pragma once
// `verify PROTOCOL.pdf [EXPORT]`: whether a protocol is genuine, told in English for the
// person who asks, like the tool's other tables.

#include <QString>

namespace kt {

// Exit code: 0 when the protocol is genuine and consistent, 1 otherwise.
int run_verify(const QString& pdf_path, const QString& export_path);

}  // namespace kt

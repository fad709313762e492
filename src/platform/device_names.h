#pragma once
// The names that Windows keeps for devices. A path that ends in one of them (NUL, CON,
// COM1, "nul.pdf", "con .txt") or that is written in the device namespace (\\.\...) opens
// a device, not a file, whatever folder it names. Plain text rules, so they are checked on
// every system; only the Windows build acts on them.

#include <QString>

namespace kt {

bool is_windows_device_path(const QString& path);

}  // namespace kt

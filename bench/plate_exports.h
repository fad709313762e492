#pragma once
// Synthetic plate exports for the benchmarks.

#include <QByteArray>

namespace kt::bench {

// A passing 7500-layout export of a full plate: `wells` wells (96 or 384), each read on FAM
// and VIC. Well ids run A1..H12; a 384-well plate repeats them as a1, A01 and a01, which the
// reader keeps apart as distinct wells.
QByteArray plate_export(int wells);

}  // namespace kt::bench

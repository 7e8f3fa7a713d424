#pragma once
#include <QByteArray>

namespace gen {
// The bar's tune as a standard MIDI file: played once, about a round long.
QByteArray BarTune();
} // namespace gen

#pragma once
// The message window as the rest of the game calls it.

#include <QString>
#include <cstdint>

namespace MainModule {

// Shows one line of speech modally; returns once it has been closed.
void ShowMessage(int16_t portrait, const QString& text);

} // namespace MainModule

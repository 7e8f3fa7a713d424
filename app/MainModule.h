#pragma once
// The code module: procedures that several windows use, and the state
// that lives as long as the program. Each is declared beside the code
// that implements it, so that the lower folders need nothing from app/.

#include "audio/GameSounds.h"
#include "dialogs/HitCounts.h"
#include "dialogs/ShowMessage.h"

namespace MainModule {

int Main(int argc, char** argv);

} // namespace MainModule

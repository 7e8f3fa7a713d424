#pragma once
// One uniform generator of reals in [0, 1), seeded once from the clock.

#include <functional>

namespace pg {

void Randomize();      // seeds from the clock
double Rnd();          // [0, 1)

// Tests script the draws; an empty function restores the generator.
void SetRandomForTest(std::function<double()> draw);

} // namespace pg

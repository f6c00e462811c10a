#pragma once
// A pause that keeps the clock running.
#include "ui/toolkit.h"

namespace tav {

// Waits n seconds; the clock tick runs meanwhile, keys stay pending.
void WaitSeconds(Ui& ui, int n);

}  // namespace tav

#pragma once

#include "platform/core/Ref.h"

namespace lk {

class CanvasGroup;

// Fades a panel's canvas group to `target` on the real clock (menus open the same whether or
// not the game behind them stands still). A second call turns a running fade around. Only a
// panel faded fully in takes taps.
void FadePanel(const Ref<CanvasGroup>& panel, float target, float seconds);

}  // namespace lk

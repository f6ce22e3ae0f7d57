/*
 * options.cpp - the option record filled from the engine's SET parameters.
 */
#include "options.h"

#include "engine_link.h"

CTAVROTolerances::CTAVROTolerances() {
  // The engine's defaults for the values read during start-up, used when the
  // engine cannot report its own (FILFMT as set for a windowed host).
  icur_[MXMEMB - 1] = 32;
  icur_[STAWIN - 1] = 1;
  icur_[SPLASH - 1] = 1;
  icur_[STABAR - 1] = 1;
  icur_[FILFMT - 1] = 1;
  icur_[TOOLBR - 1] = 1;
}

bool CTAVROTolerances::Refresh(TVQTYPE *tvq) {
  if (tvq == nullptr || RETTOLS == nullptr) return false;
  count_ = kCount;
  RETTOLS(tvq, &count_, type_, dcur_, ddef_, dlo_, dhi_, icur_, idef_, ilo_, ihi_);
  return true;
}

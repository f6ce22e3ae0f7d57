/*
 * options.h - the option record: the working values of the engine's 140 SET
 * parameters as the GUI reads them (integer and double value per parameter
 * number, with type, defaults and bounds). Refreshed from the engine at
 * start-up; the options sheet edits it.
 */
#ifndef TAVRO_GUI_OPTIONS_H
#define TAVRO_GUI_OPTIONS_H

#include <cstdint>

#include "tvqtype.h"

class CTAVROTolerances {
 public:
  static constexpr int kCount = 140;
  /* Parameter numbers (1-based) of the integer values the GUI reads. */
  enum : int { MXMEMB = 12, TERSEO = 23, STAWIN = 24, SPLASH = 25, STABAR = 29, FILFMT = 30,
               TOOLBR = 31, NUMBIN = 121 };

  CTAVROTolerances();
  /* Copies the engine's current values; false (values unchanged) when the
     engine cannot hand them over. */
  [[nodiscard]] bool Refresh(TVQTYPE *tvq);
  int Int(int number) const { return number >= 1 && number <= kCount ? icur_[number - 1] : 0; }
  double Double(int number) const { return number >= 1 && number <= kCount ? dcur_[number - 1] : 0.0; }

 private:
  int32_t count_ = 0;
  int32_t type_[kCount] = {};
  double dcur_[kCount] = {}, ddef_[kCount] = {}, dlo_[kCount] = {}, dhi_[kCount] = {};
  int32_t icur_[kCount] = {}, idef_[kCount] = {}, ilo_[kCount] = {}, ihi_[kCount] = {};
};

#endif

/*
 * tvqtype.h - the engine-state record. The host allocates SIZEOFTVQTYPE()
 * bytes and passes the record to every engine call; all engine state lives
 * here and in the numbered blocks of the work array.
 */
#ifndef TAVR_TVQTYPE_H
#define TAVR_TVQTYPE_H

#include <stdint.h>

struct TVQTYPE {
  intptr_t hostContext; /* the host's context word, passed to callbacks taking ctx */

  /* ---- subsystem records: one member per subsystem, appended, never reordered ---- */
};

#endif

/*
 * xecute_state.h - the statement executor's part of the engine-state record
 * (member `exec` of TVQTYPE): counters the statements update, the procedure
 * frame words and the row-search cursor. The lists that the variable
 * declarations fill belong to the generated model (genmodel.h).
 */
#ifndef TAVR_XECUTE_STATE_H
#define TAVR_XECUTE_STATE_H

#include <stdint.h>

struct TvqExec {
  int32_t calcAssignments;  // values stored by calc assignments
  int32_t procDepth;        // called procedures active (0 = none)
  int32_t procIndexBase;    // index-frame base of the procedure being run
  int32_t procStackBase;    // value-stack entries below the procedure's statements
  int32_t procSavedWord;    // engine word a procedure call saved, restored on a failed run

  int32_t findRowCursor;    // row where the last FINDROW search stopped
  int32_t calcRunning;      // 1 while EXECRANGE runs calc code
};

#endif

// The environment record of the callable modelling API and the engine entries
// it calls. One record per environment; the API keeps no global state.
#ifndef TAVRD_ENV_H
#define TAVRD_ENV_H

#include <stdint.h>

#include "tavrd.h"

struct TVQTYPE;

// Engine exports of libtavrfd20.so that the API calls.
extern "C" {
int32_t SIZEOFTVQTYPE(void);
void INIT(TVQTYPE *tvq);
int32_t TAVRO(TVQTYPE *tvq, intptr_t *hostContext);
void DVRTOUT(TVQTYPE *tvq, const char *name, int32_t len, int32_t *status);
void RVRTOUT(TVQTYPE *tvq);
int32_t DELETEPEXOR(TVQTYPE *tvq);
int32_t GETVARPRIMAL(TVQTYPE *tvq, const char *name, int32_t len, double *values);
}

namespace tavrd {

constexpr int kIntItems = 9;
constexpr int kDoubleItems = 4;
constexpr int kItemCount = kIntItems + kDoubleItems;
// A double progress item at or above this value is not available.
constexpr double kNotAvailable = 1e30;

}  // namespace tavrd

struct TvqEnv {
  TVQTYPE *work;        // engine-state record, owned
  int logOpen;          // 1 while PXopenLogFileTvq's diversion is active
  char *script;         // private copy of the running script, owned
  const char *cursor;   // read position in the script copy
  TvqCallbackSolver progress;
  void *progressData;
  TvqCallbackError error;
  TvqCallbackError2 error2;
  void *errorData;
  void *error2Data;
  void **pointers;      // caller addresses for @POINTER, 1-based by index, owned array
  int pointerCount;
  int interrupt;        // set when the progress callback asks to stop
  int ints[tavrd::kIntItems];
  double doubles[tavrd::kDoubleItems];
  intptr_t contextCell;  // holds this record's address during a run
};

namespace tavrd {

// Clears the floating-point exception flags when any is set, so that the
// engine's numeric work never leaks sticky flags into the caller.
void clearFpStatus();

// The environment a host callback's context argument leads to. A context
// that holds no environment stands for the environment whose script is
// running on this thread (the engine's own routines that answer GUI
// callbacks have no context to pass); null when there is none.
TvqEnv *envFromContext(const intptr_t *ctx);

// Marks the environment whose script runs on this thread (null at the end).
void setRunning(TvqEnv *env);

}  // namespace tavrd

#endif

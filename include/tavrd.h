/*
 * tavrd.h - the callable modelling API (libtavrd20.so): a calling program
 * creates an environment, passes data addresses, runs command scripts through
 * the modelling engine and receives progress and errors through callbacks.
 *
 * Calling order: create; then in any order open the log, register data
 * addresses and callbacks; run one or more scripts; optionally close the log;
 * delete. Pointers and callbacks persist across runs until changed.
 *
 * Every function returns 0 on success or one of the TVQ_ERR_ codes below.
 */
#ifndef TAVRD_H
#define TAVRD_H

#include <stdint.h>

#if defined(__GNUC__)
#define TVQAPI __attribute__((visibility("default")))
#else
#define TVQAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes of the API functions. */
#define TVQ_OK 0
#define TVQ_ERR_FAILED 1       /* out of memory, or the engine run failed */
#define TVQ_ERR_LOG 2          /* the log file could not be opened */
#define TVQ_ERR_NULL 3         /* a null argument */
#define TVQ_ERR_ITEM 4         /* unknown progress item */
#define TVQ_ERR_NOT_AVAIL 5    /* value not available */
#define TVQ_ERR_NO_VARIABLE 8  /* unknown variable */

/* Progress items readable with PXgetCallbackInfoTvq: 0..8 are int, 9..12 double. */
#define TVQ_INFO_VARIABLES 0
#define TVQ_INFO_VARIABLES_INTEGER 1
#define TVQ_INFO_VARIABLES_NONLINEAR 2
#define TVQ_INFO_CONSTRAINTS 3
#define TVQ_INFO_CONSTRAINTS_NONLINEAR 4
#define TVQ_INFO_NONZEROS 5
#define TVQ_INFO_NONZEROS_NONLINEAR 6
#define TVQ_INFO_ITERATIONS 7
#define TVQ_INFO_STEPS 8
#define TVQ_INFO_INFEASIBILITY 9
#define TVQ_INFO_OBJECTIVE 10
#define TVQ_INFO_OBJECTIVE_BOUND 11
#define TVQ_INFO_OBJECTIVE_BEST 12

/* An environment; its record is private to the library. */
typedef struct TvqEnv *pTvqEnv;

/*
 * A BSTR as the second error callback receives it: 16-bit characters ending
 * in a 16-bit NUL, preceded by a 32-bit byte count (not counting the NUL).
 * Each 8-bit character of the message is one 16-bit character here. The
 * string is freed when the callback returns.
 */
typedef uint16_t TvqOleChar;
typedef TvqOleChar *TvqBSTR;

/* Progress callback: called during generation and solves. A nonzero answer
   asks the engine to stop. The second argument is always 0. */
typedef int (*TvqCallbackSolver)(pTvqEnv env, int reserved, void *userData);
/* Error callbacks: engine message number and its full text (lines separated
   by CR LF). */
typedef void (*TvqCallbackError)(pTvqEnv env, void *userData, int errorNumber, const char *message);
typedef void (*TvqCallbackError2)(pTvqEnv env, void *userData, int errorNumber, TvqBSTR message);

/* Environment (null on failure) and its deletion (3 for a null env). */
TVQAPI pTvqEnv PXcreateEnvTvq(void);
TVQAPI int PXdeleteEnvTvq(pTvqEnv env);

/* Engine output (current and terminal) to a file instead of the console. */
TVQAPI int PXopenLogFileTvq(pTvqEnv env, const char *fileName);
TVQAPI int PXcloseLogFileTvq(pTvqEnv env);

/* Caller addresses for @POINTER, numbered from 1 in registration order. A
   failure to grow the table (1) empties it and gives index 0. */
TVQAPI int PXsetPointerTvq(pTvqEnv env, void *address, int *index);
TVQAPI int PXclearPointersTvq(pTvqEnv env);

/* Runs a command script (lines separated by CR, LF or both). The end of the
   script ends a model being read (as END) and the run (as QUIT). Script errors
   reach the error callbacks; the result is nonzero only when the run itself
   could not take place. */
TVQAPI int PXexecuteScriptTvq(pTvqEnv env, const char *script);

/* Callback registration; a null callback unregisters. */
TVQAPI int PXsetCallbackSolverTvq(pTvqEnv env, TvqCallbackSolver callback, void *userData);
TVQAPI int PXsetCallbackErrorTvq(pTvqEnv env, TvqCallbackError callback, void *userData);
TVQAPI int PXsetCallbackError2Tvq(pTvqEnv env, TvqCallbackError2 callback, void *userData);

/* Queries meant for the progress callback. Items 0..8 write an int, 9..12 a
   double; 5 when a double item is not yet available. */
TVQAPI int PXgetCallbackInfoTvq(pTvqEnv env, int item, void *result);
/* Values of a scalar variable or a variable attribute in element order, as
   the name is written in the model (upper case); 8 unknown variable, 5 no
   solution values. Values are available once a solve's results are read
   back (its last progress calls), not while the solver iterates, and only
   inside callbacks of a running script. The caller sizes the array. */
TVQAPI int PXgetCallbackVarPrimalTvq(pTvqEnv env, const char *name, double *values);

#ifdef __cplusplus
}
#endif
#endif /* TAVRD_H */

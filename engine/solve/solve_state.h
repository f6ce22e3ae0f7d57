/*
 * solve_state.h - the solve driver's part of the engine-state record (member
 * `solve` of TVQTYPE): the nesting count of solve calls, the stop-request
 * flag, the library's status of the last solve, and the solution held for the
 * reports. The solution is kept in library order (one entry per library
 * column and per library constraint) in double blocks of the work array,
 * with the map from library columns to VARTABLE element slots and from
 * library constraints to generated rows; a block id of 0 means none.
 */
#ifndef TAVR_SOLVE_STATE_H
#define TAVR_SOLVE_STATE_H

#include <stdint.h>

struct TvqSolve {
  int32_t nesting;      /* SOLVER calls active (1 = the outermost) */
  int32_t stopRequest;  /* while set, the library callbacks answer stop */
  int32_t pxStatus;     /* library status (PX_STATUS_) of the last solve */
  int32_t optError;     /* library error of the last optimize call (0 = none) */
  int32_t solvePath;    /* 1 global, 2 multistart, 3 integer, 4 continuous, 0 cleared */
  int32_t objSense;     /* 1 minimize, -1 maximize, 0 no objective */

  /* The held solution, library order. */
  int32_t nCols, nRows;         /* library columns and constraints */
  int32_t xBlk, djBlk;          /* primal values and reduced costs per column */
  int32_t slackBlk, dualBlk;    /* slacks and dual prices per constraint (dualBlk 0: none) */
  int32_t rowTypeBlk;           /* constraint types as characters 'L', 'G', 'E', 'N' */
  int32_t colSlotBlk;           /* per column: VARTABLE element slot (0: unknown) */
  int32_t rowGenBlk;            /* per constraint: generated row number (0: none, e.g. a dummy) */
  int32_t objRow;               /* generated row number of the objective (0 = none) */
  double objValue, objBound, infeas;
  int32_t iterations, steps;
  int32_t isInteger;            /* the held solution comes from an integer solve */
  double runSeconds;            /* run time of the last solve */
  int32_t nIntCols;             /* integer columns of the library model */
  int32_t nNonzeros;            /* constraint nonzeros of the library model */
  int32_t solveCount;           /* solves completed in this engine state */
  int32_t incumbentHeld;        /* the variable values hold the MIP search's latest incumbent */
};

#endif

/*
 * scalar_state.h - the scalar build's and the numeric evaluator's part of the
 * engine-state record, held in TVQTYPE as the member `scal`: the scalar model
 * (the arrays handed to the library's instruction-list load, in C heap
 * memory), the row property list, and the evaluator's error context and
 * output item counts that callers read after an evaluation.
 */
#ifndef TAVR_SCALAR_STATE_H
#define TAVR_SCALAR_STATE_H

#include <stdint.h>

struct TvqScalar {
  /* SCALARMODEL, in record order. Array cells hold C heap pointers. */
  int32_t constCap, constCount;  // constant array capacity and use (nNumbers)
  int32_t insCap, insCount;      // instruction array capacity and use (nInstruct)
  int32_t objSense;              // 1 minimize, -1 maximize, 0 not yet set
  int32_t constBase;             // added to constant operands by the serial primitives
  intptr_t consts;               // double[]: constants
  intptr_t ins;                  // int32_t[]: instruction words
  intptr_t rowStart, rowLen;     // int32_t[]: per constraint row, 0-based start and length
  intptr_t rowType;              // char[]: 'E', 'G', 'L' per constraint row
  intptr_t varType;              // char[]: 'C', 'I', 'B' per scalar variable (n + 1)
  intptr_t lb, ub;               // double[]: bounds per scalar variable (n + 1)
  intptr_t genRowArr;            // the generator's per-row array (released with the rest)
  int32_t objStart, objLen;      // objective words: 0-based start and length

  int32_t dummy;                 // 1 when a dummy row and a dummy variable were added
  int32_t nInt, nBin;            // variables typed 'I' (binaries included) and 'B'

  /* ROWPROPS: (generated row, kind) pairs, kind 1 convex, 2 concave */
  intptr_t propRow, propKind;
  int32_t propCount, propCap;

  /* ERRCONTEXT of the numeric evaluator */
  int32_t errObj;                // a set, symbol, position or selector
  int32_t errObj2;               // second number
  int32_t errPos;                // code position (also the translator's first error position)
  int32_t errHasVals;            // the values below are present
  double errVals[5];             // errVals[0]: penalty of a domain error
  int32_t errPos2;               // the translator's second error-position field
  int32_t failSet;               // set of a member-text reference in a row (status 13)
  int32_t stmtPos;               // statement position the row translator last met (code -16)

  /* OUTITEMS: the items @WRITE gathers (blocks persist, counts cleared by
     every evaluation) */
  int32_t outCharBlk, outCharCount, outCharCap;  // texts, each NUL-ended, ends rounded to 4
  int32_t outNumBlk, outNumCount, outNumCap;     // numbers (doubles)
  int32_t outKindBlk, outPosBlk;                 // per item: 1 text / 0 number; position or index
  int32_t outItemCount, outItemCap;
  int32_t outDest;                               // operand word of the gathering instruction

  /* Block structure last loaded into the library model (PASSBLOCKS): its
     block count, read by the optimize step and the formulation report. */
  int32_t blockCount;
};

#endif

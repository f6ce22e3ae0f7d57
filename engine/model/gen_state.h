/*
 * gen_state.h - the model generator's part of the engine-state record: the
 * member storage of the sets that the compiler's set tables do not hold
 * (capacities, member hashes, inserted-member lists) and the counters of the
 * member hashes. Held in TVQTYPE as the member `gen`. Every table is a
 * 1-based integer block of the work array indexed by set number; a block id
 * of 0 means that the table does not exist yet.
 */
#ifndef TAVR_GEN_STATE_H
#define TAVR_GEN_STATE_H

#include <stdint.h>

struct TvqGen {
  /* per-set tables (block ids) and their common capacity in sets */
  int32_t memCap;    // SETMEMCAP: capacity of the member block, in members
  int32_t hashBlk;   // SETHASHBLK: block id of the member hash
  int32_t hashSize;  // SETHASHSIZE: size (a prime) of the member hash
  int32_t insCnt;    // SETINSCNT: members inserted while statements run
  int32_t insBlk;    // SETINSBLK: block id of their VARTABLE base slots
  int32_t insCap;    // SETINSCAP: capacity of that list
  int32_t tabCap;    // sets the tables above have room for
  int32_t extraOn;   // members inserted while statements run take their slots from SETINSBLK

  /* compile driver */
  int32_t syntaxSwitched;  // the syntax mode became 1 once in this engine state
  int32_t compiling;       // 1 while COMPILE compiles statements
  int32_t compileExec;     // 1 while a calc section runs inside COMPILE
  int32_t curLine;         // model line that messages show (0 = none)

  /* member hash statistics */
  int32_t setLookups, setCollisions, setRehashes;
};

#endif

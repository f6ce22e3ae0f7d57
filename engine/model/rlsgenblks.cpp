/*
 * rlsgenblks.cpp - RLSGENBLKS: releases the generator's own blocks of the
 * generated model (orders, frame and variable lists, declaration lists, the
 * values read back per explicit row and variable, the row map) and resets
 * the stochastic-programming state, so that a new generation starts empty.
 * The core's RLSGENERATED calls it after releasing the row tables.
 */
#include <cstring>
#include <initializer_list>

#include "core.h"
#include "genmodel.h"
#include "neighbours.h"
#include "tvqtype.h"

namespace {

void release(TVQTYPE *t, std::initializer_list<int32_t *> cells) {
  for (int32_t *c : cells) RLSBLK(t, c);
}

}  // namespace

void RLSGENBLKS(int32_t *, TVQTYPE *t) {
  TvqGenModel &g = t->gm;
  release(t, {&g.varOrderBlk, &g.varInvBlk, &g.frameBlk, &g.vlistBlk, &g.nuRootBlk, &g.posdIndBlk,
              &g.alldiffIndBlk, &g.rowMapBlk, &g.xrowFlagBlk, &g.xrowValBlk, &g.xrowIncBlk, &g.xrowDecBlk,
              &g.xvarFlagBlk, &g.xvarValBlk, &g.xvarIncBlk, &g.xvarDecBlk, &g.prioVarBlk, &g.prioValBlk,
              &g.scVarBlk, &g.scLoBlk, &g.scUpBlk, &g.sosNameBlk, &g.sosTypeBlk, &g.sosCardBlk,
              &g.sosEntSlotBlk, &g.sosEntGroupBlk, &g.sosStartBlk, &g.sosColBlk, &g.sosTypeChBlk, &g.adNameBlk,
              &g.adLowBlk, &g.adHighBlk, &g.adEntSlotBlk, &g.adEntGroupBlk, &g.adSizeBlk, &g.adStartBlk,
              &g.adColBlk});
  CFREE(&g.rowMapC);
  g.frameUsed = g.frameCap = g.vlistUsed = g.vlistCap = 0;
  g.nuRootCount = g.nuRootCap = 0;
  g.nfix = g.lastRow = g.objRow = g.objFlag = g.nExplicit = g.nParams = g.nRandom = 0;
  g.nv = 0;
  g.objSense = 1;
  g.rowMapLen = 0;
  g.prioCount = g.prioCap = g.scCount = g.scCap = 0;
  g.sosCount = g.sosCap = g.sosEntCount = g.sosEntCap = 0;
  g.adCount = g.adCap = g.adEntCount = g.adEntCap = 0;
  g.nNonz = g.nNonlinNz = g.nNonlinRows = g.nNonlinRows2 = g.nNonlinVars = g.emptyCols = 0;
  g.posdRows = g.posdExtra = g.markedRows = g.symRows = 0;
  g.transFlag = g.reduceDone = 0;

  // Stochastic-programming state.
  TvqGenStoch &s = g.sp;
  release(t, {&s.stageTblBlk, &s.distStartBlk, &s.distDataBlk, &s.distNameBlk, &s.instStartBlk, &s.instListBlk,
              &s.instNameBlk, &s.corrBlk, &s.ccSenseBlk, &s.ccProbBlk, &s.ccNameBlk, &s.ccEndBlk,
              &s.chanceRowBlk, &s.chanceSetBlk, &s.varInstBlk, &s.sampleBlk});
  for (int32_t &b : s.blocks) RLSBLK(t, &b);
  t->stochFlag = -1;
  s.scenarioCount = -TVQ_MAXINT;
  s.distCount = s.distCap = s.distDataLen = 0;
  s.instCount = s.instCap = s.instListLen = 0;
  s.corrLen = 0;
  s.ccCount = s.ccCap = s.chanceCount = s.chanceCap = 0;
  std::memset(s.counters, 0, sizeof s.counters);
  for (double &d : s.dbl) d = -t->inf;
  g.nRandom = 0;
}

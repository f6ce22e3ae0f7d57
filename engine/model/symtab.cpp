/*
 * symtab.cpp - the compiled model's symbol tables: integer and name tables
 * in work-array blocks that grow by doubling, and name lookup in the order
 * the compiler classifies names (set, index variable in scope, attribute,
 * scalar variable, row name).
 */
#include "model/symtab.h"

#include <cstring>

#include "core.h"
#include "model/compiler_state.h"
#include "tvqtype.h"

namespace tavr::comp {

int32_t iget(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i) {
  if (blk <= 0 || i < 1) return 0;
  return blk_i(wh, t, blk)[i - 1];
}

void iput(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i, int32_t v) {
  if (blk <= 0 || i < 1) return;
  blk_i(wh, t, blk)[i - 1] = v;
}

int32_t grow_ints(int32_t *wh, TVQTYPE *t, int32_t &blk, int32_t &cap, int32_t need, int32_t floor) {
  if (blk > 0 && need <= cap) return 0;
  int32_t want = cap * 2 > floor ? cap * 2 : floor;
  if (want < need) want = need;
  int32_t type = 2, size = want, status = 0, id = blk > 0 ? blk : 0;
  int32_t old = blk > 0 ? cap : 0;
  SETBLK(&type, &size, wh, t, &id, &status);
  if (status != 0 || id <= 0) return 41;
  blk = id;
  int32_t *p = blk_i(wh, t, blk);
  for (int32_t i = old; i < want; ++i) p[i] = 0;
  cap = want;
  return 0;
}

int32_t name_find(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t count, const char *name) {
  if (blk <= 0) return 0;
  const char *p = blk_c(wh, t, blk);
  for (int32_t i = 1; i <= count; ++i)
    if (std::memcmp(p + static_cast<size_t>(i - 1) * TVQ_NAMEW, name, TVQ_NAMEW) == 0) return i;
  return 0;
}

int32_t name_add(int32_t *wh, TVQTYPE *t, int32_t &blk, int32_t &count, int32_t &cap, const char *name,
                 int32_t floor) {
  if (blk <= 0 || count >= cap) {
    int32_t want = cap * 2 > floor ? cap * 2 : floor;
    int32_t type = 1, size = want * TVQ_NAMEW, status = 0, id = blk > 0 ? blk : 0;
    SETBLK(&type, &size, wh, t, &id, &status);
    if (status != 0 || id <= 0) return 41;
    blk = id;
    cap = want;
  }
  std::memcpy(blk_c(wh, t, blk) + static_cast<size_t>(count) * TVQ_NAMEW, name, TVQ_NAMEW);
  count += 1;
  return 0;
}

void find_name(int32_t *wh, TVQTYPE *t, const char *name, int32_t &kind, int32_t &index) {
  TvqCompiler &c = t->comp;
  kind = NK_NONE;
  index = 0;
  if ((index = name_find(wh, t, ks_name(c), num_sets(c), name)) > 0) {
    kind = NK_SET;
    return;
  }
  for (int32_t k = c.indexCount; k >= 1; --k)
    if (std::memcmp(c.indexNames[k - 1], name, TVQ_NAMEW) == 0) {
      kind = NK_INDEX;
      index = k;
      return;
    }
  if ((index = name_find(wh, t, c.kaName, c.numAttrs, name)) > 0) {
    kind = NK_ATTR;
    return;
  }
  if ((index = name_find(wh, t, c.scalarNames, c.numScalars, name)) > 0) {
    kind = NK_SCALAR;
    return;
  }
  if ((index = name_find(wh, t, c.rowNames, c.numRowNames, name)) > 0) {
    kind = NK_ROW;
    return;
  }
  if ((index = name_find(wh, t, c.submName, c.numSubm, name)) > 0) {
    kind = NK_SUBMODEL;
    return;
  }
  // calc: procedures, then the parameters of the procedure being compiled.
  if ((index = name_find(wh, t, c.procName, c.numProc, name)) > 0) {
    kind = NK_PROC;
    return;
  }
  if ((index = name_find(wh, t, c.paramNames, c.numParamNames, name)) > 0) {
    kind = NK_PARAM;
    return;
  }
  index = 0;
}

int32_t set_positions(int32_t *wh, TVQTYPE *t, int32_t s) {
  const TvqCompiler &c = t->comp;
  if (s < 1 || s > num_sets(c)) return 0;
  return iget(wh, t, lx_stub(c), s + 1) - iget(wh, t, lx_stub(c), s);
}

int32_t set_dim(int32_t *wh, TVQTYPE *t, int32_t s) {
  int32_t d = set_positions(wh, t, s);
  return d < 1 ? 1 : d;
}

int32_t set_index_set(int32_t *wh, TVQTYPE *t, int32_t s, int32_t k) {
  const TvqCompiler &c = t->comp;
  if (set_positions(wh, t, s) == 0) return s;
  return iget(wh, t, c.ndxStb, iget(wh, t, lx_stub(c), s) + k - 1);
}

void forget_model_blocks(TVQTYPE *t) {
  TvqCompiler &c = t->comp;
  int32_t *blocks[] = {&c.ilist, &c.expPtr, &c.expSafe, &c.setCondList, &c.setCondPtr, &c.writeList,
                       &c.writePtr, &c.procName, &c.procArgs, &c.procParStart, &c.paramNames,
                       &c.procStart, &c.procList, &c.submName, &c.submExp, &c.submSetUse,
                       &c.submNSets, &c.posdList, &ks_name(c), &c.kaName, &c.kpName, &c.kvsName,
                       &c.kccName, &c.rowNames, &c.scalarNames, &lx_stub(c), &c.ndxStb, &last_ub(c),
                       &c.idOwnr, &ihsm_nmems(c), &inx_ntr(c), &ina_ntr(c), &its_dns(c), &c.tupleBlk,
                       &c.setBuilt, &c.setParents, &c.parentStart, &c.rowDim, &c.rowFirst,
                       &c.rowSets, &c.rowNameIdx, &c.rowSubPtr, &c.rowSubs};
  for (int32_t *b : blocks) *b = 0;
  c.outOpStream = c.outOpEnd = c.litBlk = 0;  // dlcomp: output-operation list and literals
}

void clear_model_tables(int32_t *wh, TVQTYPE *t) {
  TvqCompiler &c = t->comp;
  // Tuple blocks of explicit derived sets first, then the tables.
  for (int32_t s = 1; s <= num_sets(c) && c.tupleBlk > 0 && s <= c.setCap; ++s) {
    int32_t b = iget(wh, t, c.tupleBlk, s);
    if (b > 0) RLSBLK(t, &b);
  }
  for (int32_t &b : t->setBlk)
    if (b > 0) RLSBLK(t, &b);
  // calc: submodel set-use blocks, then the submodel and procedure tables.
  for (int32_t s = 1; s <= c.numSubm && c.submSetUse > 0; ++s) {
    int32_t b = iget(wh, t, c.submSetUse, s + 1);
    if (b > 0) RLSBLK(t, &b);
  }
  {
    int32_t *calcBlocks[] = {&c.submExp, &c.submSetUse, &c.submNSets, &c.procName, &c.procArgs,
                             &c.procParStart, &c.paramNames, &c.procStart, &c.procList};
    for (int32_t *b : calcBlocks) {
      if (*b > 0) RLSBLK(t, b);
      *b = 0;
    }
    c.numProc = c.numParamNames = c.procLen = 0;
    c.procCap = c.paramCap = c.submCap = c.submExpCap = c.inSubm = 0;
  }
  t->setCount = t->setCap = 0;
  int32_t *blocks[] = {&c.ilist, &c.expPtr, &c.expSafe, &c.setCondList, &c.setCondPtr,
                       &c.kaName, &c.kpName, &c.kvsName, &c.kccName, &c.rowNames,
                       &c.scalarNames, &c.ndxStb, &c.idOwnr, &c.tupleBlk, &c.setBuilt, &c.setParents,
                       &c.parentStart, &c.rowDim, &c.rowFirst, &c.rowSets, &c.submName};
  for (int32_t *b : blocks) {
    if (*b > 0) RLSBLK(t, b);
    *b = 0;
  }
  c.numIns = c.ilistCap = c.numExp = c.expCap = 0;
  c.setCondLen = c.setCondCap = 0;
  c.numAttrs = c.numPrimNames = c.numVsNames = c.numCcNames = c.numRowNames = 0;
  c.numScalars = c.numSubm = 0;
  if (c.posdList > 0) RLSBLK(t, &c.posdList);  // gen: the @POSD list
  c.posdList = c.numPosd = c.posdCap = 0;
  c.setCap = c.attrCap = c.ndxCap = 0;
  c.kaCap = c.kpCap = c.rowNamesCap = c.scalarCap = c.parentsCap = c.rowArrCap = 0;
  c.rowSetsCap = 0;
  c.numParents = c.numNdx = c.numRowSets = 0;
  c.lastLine = 0;
  c.inSets = c.inData = c.inInit = 0;
  c.curSet = 0;
  c.indexCount = 0;
  c.outNest = 0;
  c.titleLen = 0;
  c.vars = 0;
  c.bigNumCount = 0;
  c.extRefCount = 0;
  // dlcomp: the output-operation list and the text literals go with the model.
  for (int32_t *b : {&c.outOpStream, &c.outOpEnd, &c.litBlk}) {
    if (*b > 0) RLSBLK(t, b);
    *b = 0;
  }
  c.numOutOps = c.outOpStreamLen = c.outOpStreamCap = c.outOpEndCap = 0;
  c.litLen = c.litCap = 0;
}

}  // namespace tavr::comp

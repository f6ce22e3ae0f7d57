/*
 * vartable.cpp - the tables that grow while a model is compiled and
 * generated: the per-variable storage VARTABLE (sized, grown, repacked), the
 * per-set tables, the generated-row tables, the two capacity rules, and the
 * release of the generated and of the compiled model.
 */
#include <algorithm>
#include <cstring>

#include "core.h"
#include "neighbours.h"

namespace {

const int32_t kVarType[VT_NFIELDS] = {2, 2, 2, 6, 6, 6, 6, 2, 2, 2};

bool stochastic(TVQTYPE *t) { return t->stochFlag != -1; }

int32_t *vi(int32_t *wh, TVQTYPE *t, int32_t f) { return blk_i(wh, t, t->varBlk[f]); }
double *vd(int32_t *wh, TVQTYPE *t, int32_t f) { return blk_d(wh, t, t->varBlk[f]); }

/* New-slot values for slots a..b (1-based). */
void fresh_slots(int32_t *wh, TVQTYPE *t, int32_t a, int32_t b, bool withIntFlag) {
  for (int32_t s = a; s <= b; ++s) {
    vd(wh, t, VT_VALUE)[s - 1] = t->wsDbl[P_STARTP];
    vi(wh, t, VT_INDEX)[s - 1] = TVQ_MAXINT;
    vi(wh, t, VT_STATUS)[s - 1] = 0;
    if (withIntFlag) vi(wh, t, VT_INTFLAG)[s - 1] = 0;
    vd(wh, t, VT_VALUE2)[s - 1] = 0.0;
    DEFVARBND(wh, t, &s);
    if (stochastic(t)) {
      vi(wh, t, VT_STAGE)[s - 1] = TVQ_MAXINT;
      vi(wh, t, VT_STOCH)[s - 1] = 0;
    }
  }
}

int32_t *set_tab(int32_t *wh, TVQTYPE *t, int32_t which) { return blk_i(wh, t, t->setBlk[which]); }

}  // namespace

int32_t SIZEVARTABS(int32_t *wh, TVQTYPE *t, int32_t *slots, int32_t *status) {
  *status = 0;
  static const int32_t order[] = {VT_INDEX, VT_STATUS, VT_INTFLAG, VT_VALUE, VT_VALUE2, VT_LB, VT_UB};
  for (int32_t f : order) {
    int32_t type = kVarType[f], size = *slots, st = 0;
    SETBLK(&type, &size, wh, t, &t->varBlk[f], &st);
    if (st > 0) *status = st;
  }
  if (!(!stochastic(t) && *slots != 0)) {
    for (int32_t f = VT_STAGE; f <= VT_STOCH3; ++f) {
      int32_t type = 2, size = stochastic(t) ? *slots : 0, st = 0;
      SETBLK(&type, &size, wh, t, &t->varBlk[f], &st);
      if (st > 0) *status = st;
    }
  }
  return *status;
}

void GROWVARS(int32_t *wh, TVQTYPE *t, int32_t *wanted, int32_t *status) {
  if (t->varRepack > 0) {
    PACKVARS(wh, t, wanted, status);
    if (*status != 0) *status = 2;
    return;
  }
  int32_t n = std::max(*wanted, 256);
  int32_t old = t->varCap;
  int32_t cap = old + n, st = 0;
  t->varCap = cap;
  if (SIZEVARTABS(wh, t, &cap, &st) != 0) {
    *status = 2;
    return;
  }
  fresh_slots(wh, t, old + 1, old + n, true);
  if (old > 0) {
    for (int32_t k = 1; k <= t->varTail; ++k) {
      int32_t src = old - k + 1, dst = old + n - k + 1;
      vi(wh, t, VT_STATUS)[dst - 1] = vi(wh, t, VT_STATUS)[src - 1];
      vi(wh, t, VT_INDEX)[dst - 1] = vi(wh, t, VT_INDEX)[src - 1];
      vd(wh, t, VT_VALUE)[dst - 1] = vd(wh, t, VT_VALUE)[src - 1];
      if (stochastic(t)) {
        vi(wh, t, VT_STAGE)[dst - 1] = vi(wh, t, VT_STAGE)[src - 1];
        vi(wh, t, VT_STOCH)[dst - 1] = vi(wh, t, VT_STOCH)[src - 1];
        vi(wh, t, VT_STAGE)[src - 1] = TVQ_MAXINT;
        vi(wh, t, VT_STOCH)[src - 1] = 0;
      }
      vd(wh, t, VT_VALUE)[src - 1] = t->wsDbl[P_STARTP];
      vi(wh, t, VT_INDEX)[src - 1] = TVQ_MAXINT;
      vi(wh, t, VT_STATUS)[src - 1] = 0;
      vd(wh, t, VT_VALUE2)[src - 1] = 0.0;
    }
    if (t->setBlk[SB_INANTR] > 0)
      for (int32_t j = 1; j <= t->setCount; ++j) {
        int32_t &e = set_tab(wh, t, SB_INANTR)[j - 1];
        if (e > 0) e += n;
      }
    for (auto &list : t->askLists)
      if (list[0] > 0)
        for (int32_t i = 0; i < list[1]; ++i) {
          int32_t &e = blk_i(wh, t, list[0])[i];
          if (e > t->varRegular) e += n;
        }
  }
  *status = 0;
}

void PACKVARS(int32_t *wh, TVQTYPE *t, int32_t *wanted, int32_t *status) {
  *status = 0;
  if (t->varRepack <= 0) return;
  t->varRepack = 0;
  int32_t oldBlk[VT_NFIELDS];
  std::memcpy(oldBlk, t->varBlk, sizeof oldBlk);
  std::memset(t->varBlk, 0, sizeof t->varBlk);
  int32_t oldCap = t->varCap;
  int32_t cap = oldCap + *wanted, st = 0;
  t->varCap = cap;
  bool stoch = stochastic(t);
  auto release_old = [&]() {
    for (int32_t f = 0; f < VT_NFIELDS; ++f) RLSBLK(t, &oldBlk[f]);
  };
  if (SIZEVARTABS(wh, t, &cap, &st) != 0) {
    release_old();
    *status = 1;
    return;
  }
  auto copy_slot = [&](int32_t from, int32_t to) {
    for (int32_t f = 0; f < VT_NFIELDS; ++f) {
      if (f >= VT_STAGE && !stoch) continue;
      if (oldBlk[f] <= 0 || t->varBlk[f] <= 0) continue;
      if (kVarType[f] == 6) blk_d(wh, t, t->varBlk[f])[to - 1] = blk_d(wh, t, oldBlk[f])[from - 1];
      else blk_i(wh, t, t->varBlk[f])[to - 1] = blk_i(wh, t, oldBlk[f])[from - 1];
    }
  };
  int32_t top = cap + 1;
  for (int32_t j = t->setCount; j >= 1; --j) {
    int32_t e = set_tab(wh, t, SB_LASTUB)[j] - set_tab(wh, t, SB_LASTUB)[j - 1];
    int32_t r = set_tab(wh, t, SB_IHSMNMEMS)[j - 1];
    int32_t x = set_tab(wh, t, SB_ADDED)[j - 1];
    if (x > 0) {
      int32_t list = set_tab(wh, t, SB_ADDLIST)[j - 1];
      set_tab(wh, t, SB_ADDLIST)[j - 1] = 0;
      set_tab(wh, t, SB_ADDED)[j - 1] = 0;
      for (int32_t q = x; q >= 1; --q) {
        top -= e;
        int32_t from = blk_i(wh, t, list)[q - 1];
        for (int32_t a = 0; a < e; ++a) copy_slot(from + a, top + a);
      }
      RLSBLK(t, &list);
    }
    int32_t packed = r - x;
    top -= e * packed;
    int32_t oldStart = set_tab(wh, t, SB_INANTR)[j - 1];
    if (!(oldStart == 0 && x == 0)) set_tab(wh, t, SB_INANTR)[j - 1] = top;
    if (oldStart > 0)
      for (int32_t a = 0; a < e * packed; ++a) copy_slot(oldStart + a, top + a);
  }
  for (int32_t s = 1; s <= t->varRegular; ++s) copy_slot(s, s);
  fresh_slots(wh, t, t->varRegular + 1, cap - t->varTail, true);
  release_old();
}

void GROWSYMTAB(int32_t *wh, TVQTYPE *t, int32_t *status) {
  int32_t size = t->setCap + 32;
  *status = 0;
  int32_t type = 7, units = size * 8, st = 0;
  SETBLK(&type, &units, wh, t, &t->setBlk[0], &st);
  if (st > 0) *status = st;
  for (int32_t i = 1; i < 17; ++i) {
    int32_t ty = 2, sz = size + 1, s2 = 0;
    SETBLK(&ty, &sz, wh, t, &t->setBlk[i], &s2);
    if (s2 > 0) *status = s2;
  }
  if (*status == 0) t->setCap = size;
}

void SIZEGENROWS(int32_t *wh, TVQTYPE *t, int32_t *rows, int32_t *status) {
  *status = 0;
  auto sz = [&](int32_t type, int32_t n, int32_t *id) {
    int32_t size = n, st = 0;
    SETBLK(&type, &size, wh, t, id, &st);
    if (st > 0) *status = st;
  };
  sz(2, *rows + 1, &t->genIntBlk[0]);
  for (int i = 1; i < 8; ++i) sz(2, *rows, &t->genIntBlk[i]);
  if (stochastic(t))
    for (int i = 0; i < 3; ++i) sz(2, *rows, &t->genStochBlk[i]);
  if (t->blockStruct) sz(2, *rows, &t->genBlockBlk);
  for (int i = 0; i < 2; ++i) sz(6, *rows, &t->genDblBlk[i]);
}

void GROWGENROWS(int32_t *wh, TVQTYPE *t, int32_t *wanted, int32_t *status) {
  int32_t m = std::max(*wanted, 256);
  SIZEGENROWS(wh, t, &m, status);
  if (*status != 0) return;
  int32_t old = std::min(t->genRowCap, m);
  t->genRowCap = m;
  for (int32_t r = old + 1; r <= m; ++r) {
    blk_d(wh, t, t->genDblBlk[0])[r - 1] = 0.0;
    blk_d(wh, t, t->genDblBlk[1])[r - 1] = 0.0;
    if (stochastic(t)) {
      blk_i(wh, t, t->genStochBlk[0])[r - 1] = TVQ_MAXINT;
      blk_i(wh, t, t->genStochBlk[1])[r - 1] = 0;
    }
    if (t->blockStruct && t->genBlockBlk > 0) blk_i(wh, t, t->genBlockBlk)[r - 1] = 0;
  }
}

void DBLCAP(int32_t *cap) { *cap = (TVQ_MAXINT / 2 >= *cap) ? *cap * 2 : TVQ_MAXINT; }

bool GROWCAP(int32_t *cap, int32_t *need) {
  const int64_t step = TVQ_MAXINT / 16;
  int64_t c = *cap, d = *need, nw;
  if (c + d < step) nw = 2 * (c + d);
  else nw = std::min<int64_t>(std::max(c + step, c + d), TVQ_MAXINT);
  *cap = (int32_t)nw;
  return nw - c >= d;
}

void RLSGENERATED(int32_t *wh, TVQTYPE *t) {
  t->nVars = t->nCons = 0;
  t->genRows = t->genRowCap = 0;
  t->compCount2 = 0;
  for (int &b : t->genIntBlk) RLSBLK(t, &b);
  for (int &b : t->genDblBlk) RLSBLK(t, &b);
  for (int &b : t->genStochBlk) RLSBLK(t, &b);
  RLSSCALAR(wh, t);
  RLSREADBACK(wh, t);
  RLSGENBLKS(wh, t);
  RLSCBUFS(wh, t);
  t->blockStruct = 0;
  RLSBLK(t, &t->genBlockBlk);
  RLSBLK(t, &t->blockStructBlk);
}

void RLSCOMPANDGEN(int32_t *wh, TVQTYPE *t) {
  RLSGENERATED(wh, t);
  int32_t zero = 0, st = 0;
  (void)SIZEVARTABS(wh, t, &zero, &st);
  for (int32_t f = 0; f < VT_NFIELDS; ++f) RLSBLK(t, &t->varBlk[f]);
  t->varCap = t->varRegular = t->varTail = t->varRepack = 0;
  for (auto &list : t->askLists) {
    RLSBLK(t, &list[0]);
    list[1] = 0;
  }
  RLSBLK(t, &t->codeBlk);
  RLSSYMDATA(wh, t);
  RLSSETBLKS(wh, t);
  for (int &b : t->setBlk) RLSBLK(t, &b);
  t->setCount = t->setCap = 0;
  t->symCount = t->symCap = 0;
  RLSBLK(t, &t->scalarClassBlk);
  RLSBLK(t, &t->stmtPosBlk);
  t->stmtCount = 0;
  for (int32_t i = 0; i < 13; ++i) {
    RLSBLK(t, &t->nameTabBlk[i]);
    t->nameTabCount[i] = 0;
  }
  t->compNameCount = 0;
  t->compCount1 = 0;
  DELETEOUTLINE(wh, t);
  int32_t type = 2, size = 1000;
  t->codeLen = 0;
  SETBLK(&type, &size, wh, t, &t->codeBlk, &st);
  if (st != 0) {
    t->codeCap = 0;
    core_msg(t, 142);
  } else {
    t->codeCap = 1000;
  }
}

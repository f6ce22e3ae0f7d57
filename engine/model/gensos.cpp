/*
 * gensos.cpp - SOS, cardinality and all-different groups: once the
 * generator has numbered the explicit columns, the group lists the executor
 * collected are checked and packed into the compressed arrays the library's
 * set loaders take (per group a 0-based start into one column list of
 * 0-based library columns).
 */
#include "core.h"
#include "genmodel.h"
#include "tvqtype.h"

namespace {

// Resizes block `id` to n elements of `type` (at least one element, so a
// block that exists stays addressable); false on a shortage.
bool trim(int32_t *wh, TVQTYPE *t, int32_t type, int32_t n, int32_t &id) {
  int32_t size = n > 0 ? n : 1, st = 0;
  SETBLK(&type, &size, wh, t, &id, &st);
  return st == 0;
}

int32_t *ints(int32_t *wh, TVQTYPE *t, int32_t id) { return blk_i(wh, t, id); }

// The library column (0-based) of a slot, or -1 when the slot is not an
// explicit column.
int32_t column_of(int32_t *wh, TVQTYPE *t, int32_t slot) {
  const TvqGenModel &g = t->gm;
  if (g.varInvBlk <= 0 || slot < 1 || slot > g.nv) return -1;
  int32_t p = tavr::gm::var_inverse(wh, t)[slot - 1] - g.nfix;
  if (p < 1) return -1;
  return p - 1;
}

// Counts the entries per group into starts[0..n-1] and turns the counts
// into 0-based starts; sizes (when given) receive the counts.
void count_starts(int32_t *starts, int32_t *sizes, const int32_t *groups, int32_t ngroups, int32_t nent) {
  for (int32_t g = 0; g <= ngroups; ++g) starts[g] = 0;
  for (int32_t e = 0; e < nent; ++e) {
    int32_t g = groups[e];
    if (g >= 1 && g <= ngroups) ++starts[g - 1];
  }
  int32_t run = 0;
  for (int32_t g = 0; g < ngroups; ++g) {
    int32_t c = starts[g];
    if (sizes != nullptr) sizes[g] = c;
    starts[g] = run;
    run += c;
  }
  starts[ngroups] = run;
}

// The running starts hold each group's end after the fill: shift them back.
void shift_back(int32_t *starts, int32_t ngroups) {
  for (int32_t g = ngroups; g >= 1; --g) starts[g] = starts[g - 1];
  starts[0] = 0;
}

}  // namespace

void SOSSETDATA(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  *status = 0;
  const int32_t n = g.sosCount, m = g.sosEntCount;
  if (n < 1) return;
  for (int32_t k = 1; k <= n; ++k)
    if (ints(wh, t, g.sosTypeBlk)[k - 1] == 4 && ints(wh, t, g.sosCardBlk)[k - 1] == -1) {
      t->msg.iarg[0] = k;
      *status = 3;
      return;
    }
  bool ok = trim(wh, t, 2, n, g.sosTypeBlk) && trim(wh, t, 2, n, g.sosCardBlk) && trim(wh, t, 1, n, g.sosTypeChBlk) &&
            trim(wh, t, 7, n * 8, g.sosNameBlk) && trim(wh, t, 2, m, g.sosEntSlotBlk) &&
            trim(wh, t, 2, m, g.sosColBlk) && trim(wh, t, 2, m, g.sosEntGroupBlk) &&
            trim(wh, t, 2, n + 1, g.sosStartBlk);
  if (!ok) {
    *status = 1;
    return;
  }
  g.sosCap = n;
  g.sosEntCap = m;
  count_starts(ints(wh, t, g.sosStartBlk), nullptr, ints(wh, t, g.sosEntGroupBlk), n, m);
  const double *lb = blk_d(wh, t, t->varBlk[VT_LB]);
  const double *ub = blk_d(wh, t, t->varBlk[VT_UB]);
  for (int32_t e = 0; e < m; ++e) {
    int32_t grp = ints(wh, t, g.sosEntGroupBlk)[e];
    int32_t slot = ints(wh, t, g.sosEntSlotBlk)[e];
    int32_t *starts = ints(wh, t, g.sosStartBlk);
    int32_t pos = starts[grp - 1]++;
    int32_t col = column_of(wh, t, slot);
    if (col < 0) {
      t->msg.iarg[0] = grp;
      t->msg.iarg[1] = slot;
      *status = 2;
      return;
    }
    double lo = lb[slot - 1], up = ub[slot - 1];
    int32_t type = ints(wh, t, g.sosTypeBlk)[grp - 1];
    if (!(lo <= 0.0 && up >= 0.0 && lo <= up) || (type == 3 && up < 1.0)) {
      t->msg.iarg[0] = grp;
      t->msg.iarg[1] = slot;
      *status = 4;
      return;
    }
    ints(wh, t, g.sosColBlk)[pos] = col;
  }
  shift_back(ints(wh, t, g.sosStartBlk), n);
  char *types = blk_c(wh, t, g.sosTypeChBlk);
  for (int32_t k = 0; k < n; ++k) types[k] = static_cast<char>(ints(wh, t, g.sosTypeBlk)[k]);
}

void ALLDIFFDATA(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  *status = 0;
  const int32_t n = g.adCount, m = g.adEntCount;
  if (n < 1) return;
  bool ok = trim(wh, t, 7, n * 8, g.adNameBlk) && trim(wh, t, 2, n, g.adLowBlk) && trim(wh, t, 2, n, g.adHighBlk) &&
            trim(wh, t, 2, m, g.adEntSlotBlk) && trim(wh, t, 2, m, g.adColBlk) &&
            trim(wh, t, 2, m, g.adEntGroupBlk) && trim(wh, t, 2, n, g.adSizeBlk) &&
            trim(wh, t, 2, n + 1, g.adStartBlk);
  if (!ok) {
    *status = 1;
    return;
  }
  g.adCap = n;
  g.adEntCap = m;
  count_starts(ints(wh, t, g.adStartBlk), ints(wh, t, g.adSizeBlk), ints(wh, t, g.adEntGroupBlk), n, m);
  for (int32_t k = 0; k < n; ++k)
    if (ints(wh, t, g.adLowBlk)[k] == TVQ_MAXINT) {
      ints(wh, t, g.adLowBlk)[k] = 1;
      ints(wh, t, g.adHighBlk)[k] = ints(wh, t, g.adSizeBlk)[k];
    }
  for (int32_t e = 0; e < m; ++e) {
    int32_t grp = ints(wh, t, g.adEntGroupBlk)[e];
    int32_t slot = ints(wh, t, g.adEntSlotBlk)[e];
    int32_t pos = ints(wh, t, g.adStartBlk)[grp - 1]++;
    const TvqGenModel &gg = t->gm;
    int32_t p = (gg.varInvBlk > 0 && slot >= 1 && slot <= gg.nv) ? tavr::gm::var_inverse(wh, t)[slot - 1] : 0;
    ints(wh, t, g.adColBlk)[pos] = p - gg.nfix - 1;
  }
  shift_back(ints(wh, t, g.adStartBlk), n);
}

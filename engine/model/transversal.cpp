/*
 * transversal.cpp - the transversal search TRNREC: a maximum matching
 * between the equality rows and the variables (depth-first search with
 * look-ahead, after Duff's MC21), restricted to the entries that may be
 * used: for a stochastic model only variables whose marker allows it, never
 * a variable kept out by EXCLUDEDVAR, and in linear-only mode only pairs in
 * which the symbolic executor finds the row linear in the variable.
 */
#include <cstdint>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/symexec.h"
#include "tvqtype.h"

namespace tavr::sym {

int32_t transversal(int32_t n, int32_t m, const int32_t *vars, const int32_t *starts, const int32_t *lens,
                    int32_t *assign, int32_t *path, int32_t *look, int32_t *scan, int32_t *visited,
                    const std::function<bool(int32_t, int32_t)> &eligible, const std::function<bool()> &poll) {
  for (int32_t j = 0; j < m; ++j) look[j] = lens[j] - 1;
  for (int32_t v = 0; v < n; ++v) visited[v] = 0, assign[v] = 0;
  int32_t count = 0;
  const int32_t goal = n < m ? n : m;
  // vars position of the k-th entry counted back from the row's end
  auto entry = [&](int32_t j, int32_t back) { return vars[starts[j - 1] - 1 + lens[j - 1] - 1 - back]; };
  for (int32_t jord = 1; jord <= m && count < goal; ++jord) {
    if (poll && poll()) return -1;
    int32_t j = jord;
    path[j - 1] = -1;
    int32_t steps = 0;
    bool done = false;
    bool cheap = true;  // the current row still needs its cheap-assignment scan
    while (!done) {
      if (cheap) {
        cheap = false;
        if (look[j - 1] >= 0) {
          for (int32_t back = look[j - 1]; back >= 0; --back) {
            const int32_t v = entry(j, back);
            if (v < 1 || v > n || assign[v - 1] != 0 || !eligible(j, v)) continue;
            assign[v - 1] = j;
            look[j - 1] = back - 1;
            ++count;
            // Re-assign along the path: each previous row takes the variable
            // at its scan pointer (the one that led to the row after it).
            for (int32_t cur = j; path[cur - 1] != -1;) {
              const int32_t prev = path[cur - 1];
              const int32_t w = entry(prev, scan[prev - 1] + 1);
              assign[w - 1] = prev;
              cur = prev;
            }
            done = true;
            break;
          }
          if (done) break;
          look[j - 1] = -1;
        }
        scan[j - 1] = lens[j - 1] - 1;
      }
      // Depth-first step from the current row.
      bool moved = false;
      while (scan[j - 1] >= 0) {
        const int32_t v = entry(j, scan[j - 1]);
        scan[j - 1] -= 1;
        if (v < 1 || v > n || visited[v - 1] == jord || assign[v - 1] == 0 || !eligible(j, v)) continue;
        visited[v - 1] = jord;
        const int32_t next = assign[v - 1];
        path[next - 1] = j;
        j = next;
        moved = true;
        if (++steps > jord) return -2;
        break;
      }
      if (moved) {
        cheap = true;
        continue;
      }
      // Backtrack.
      j = path[j - 1];
      if (j == -1) break;
    }
  }
  return count;
}

}  // namespace tavr::sym

int32_t EXCLUDEDVAR(int32_t *wh, TVQTYPE *t, int32_t *v) {
  const TvqGenModel &g = t->gm;
  const int32_t k = *v - 1;
  if (g.noSubCount >= 1 && g.noSubBlk > 0 && blk_c(wh, t, g.noSubBlk)[k] != 0) return -1;
  if (g.posdIndBlk > 0 && blk_c(wh, t, g.posdIndBlk)[k] != 0) return -1;
  if (g.alldiffIndBlk > 0 && blk_c(wh, t, g.alldiffIndBlk)[k] != 0) return -1;
  return 0;
}

void TRNREC(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *m, const int32_t *vars, int32_t *, const int32_t *starts,
            const int32_t *lens, int32_t *assign, int32_t *count, int32_t *path, int32_t *look, int32_t *scan,
            int32_t *visited, int32_t *analysis, int32_t *stop) {
  using tavr::gen::kSUBOUT;
  *analysis = 0;
  *stop = 0;
  const int32_t subout = t->wsInt[kSUBOUT];
  const int32_t global = t->wsInt[72], multis = t->wsInt[70];
  const bool linearOnly = subout == 3 || (subout == 2 && (global >= 1 || multis >= 2));
  // In a stochastic model a random variable (negative stage) is never assigned.
  const bool stoch = t->stochFlag >= 0 && t->varBlk[VT_STAGE] > 0;
  auto eligible = [&](int32_t j, int32_t v) {
    if (stoch && blk_i(wh, t, t->varBlk[VT_STAGE])[v - 1] < 0) return false;
    int32_t row = tavr::gm::row_tab(wh, t, GR_ORDER)[j - 1];
    int32_t vv = v;
    if (EXCLUDEDVAR(wh, t, &vv) != 0) return false;
    if (!linearOnly) return true;
    int32_t blk = t->comp.ilist, res = 0;
    SYMEXEC(wh, t, &row, &vv, &blk, &res);
    if (res == SYM_UNKNOWN) *analysis = -1;
    return res == SYM_LINEAR || res == SYM_MIXED;
  };
  auto poll = [&] {
    WINDOZ();
    return CHKINTR(t) != 0;
  };
  const int32_t r = tavr::sym::transversal(*n, *m, vars, starts, lens, assign, path, look, scan, visited,
                                           eligible, poll);
  if (r == -1) {
    *stop = -1;
    *count = 0;
    return;
  }
  if (r == -2) {
    if (t->traceLevel >= 1) tavr::gen::trace(t, 1, "TROUBLE FINDING TRANSVERSAL...EXITING...");
    *count = 0;
    *analysis = 0;
    return;
  }
  *count = r;
}

/*
 * fixreduce.cpp - the fixed-variable reduction FIXVARS, one step of the
 * structural analysis: pairs equality rows with the elements they can
 * determine (a transversal), puts the pairs into block-triangular order,
 * fixes every pair whose row has no other unfixed element, and solves the
 * fixed rows one by one for their elements. Elements in simultaneous blocks
 * stay decision variables. Also the @POSD and @ALLDIFF indicators that keep
 * their elements out of the matching, and the block ordering (strongly
 * connected components and their rearrangement).
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/printnames.h"
#include "model/symexec.h"
#include "model/symtab.h"
#include "tvqtype.h"

using tavr::gen::fld;
using tavr::gen::tr;

/* ---- block ordering ---------------------------------------------------------------- */

// Tarjan's strongly connected components: a component is emitted once all
// components it reaches are emitted, so every arc leads to the same or an
// earlier block. Iterative, so deep chains do not exhaust the stack.
__attribute__((weak)) void SCCBLOCKS(int32_t *np, int32_t *, const int32_t *start, const int32_t *end,
                                     const int32_t *list, int32_t *order, int32_t *blockStart, int32_t *nblocks) {
  const int32_t n = *np;
  std::vector<int32_t> index(n + 1, 0), low(n + 1, 0), next(n + 1, 0), stack, call;
  std::vector<char> onStack(n + 1, 0);
  int32_t counter = 0, placed = 0, blocks = 0;
  for (int32_t root = 1; root <= n; ++root) {
    if (index[root] != 0) continue;
    call.push_back(root);
    index[root] = low[root] = ++counter;
    next[root] = start[root - 1];
    stack.push_back(root);
    onStack[root] = 1;
    while (!call.empty()) {
      const int32_t v = call.back();
      if (next[v] <= end[v - 1]) {
        const int32_t w = list[next[v] - 1];
        next[v] += 1;
        if (index[w] == 0) {
          index[w] = low[w] = ++counter;
          next[w] = start[w - 1];
          stack.push_back(w);
          onStack[w] = 1;
          call.push_back(w);
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      call.pop_back();
      if (!call.empty()) low[call.back()] = std::min(low[call.back()], low[v]);
      if (low[v] == index[v]) {
        blockStart[blocks++] = placed + 1;
        int32_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = 0;
          order[placed++] = w;
        } while (w != v);
      }
    }
  }
  *nblocks = blocks;
}

__attribute__((weak)) void ORDERBLOCKS(int32_t *np, const int32_t *start, const int32_t *end, int32_t *,
                                       const int32_t *list, int32_t *nblocksp, int32_t *order, int32_t *blockStart) {
  const int32_t n = *np, nb = *nblocksp;
  if (nb >= n - 1) return;
  std::vector<int32_t> blockOf(n + 1, 0), size(nb + 1, 0);
  for (int32_t b = 1; b <= nb; ++b) {
    const int32_t to = b < nb ? blockStart[b] - 1 : n;
    size[b] = to - blockStart[b - 1] + 1;
    for (int32_t p = blockStart[b - 1]; p <= to; ++p) blockOf[order[p - 1]] = b;
  }
  // Blocks are in dependency order: whether a block reaches a multi-node
  // block is known for every block it points to before it is looked at.
  std::vector<char> reaches(nb + 1, 0);
  for (int32_t b = 1; b <= nb; ++b) {
    if (size[b] > 1) {
      reaches[b] = 1;
      continue;
    }
    const int32_t v = order[blockStart[b - 1] - 1];
    for (int32_t a = start[v - 1]; a <= end[v - 1] && !reaches[b]; ++a) {
      const int32_t c = blockOf[list[a - 1]];
      if (c != b && reaches[c]) reaches[b] = 1;
    }
  }
  std::vector<int32_t> newOrder, newStart;
  newOrder.reserve(n);
  auto emit = [&](int32_t b) {
    newStart.push_back(static_cast<int32_t>(newOrder.size()) + 1);
    const int32_t to = b < nb ? blockStart[b] - 1 : n;
    for (int32_t p = blockStart[b - 1]; p <= to; ++p) newOrder.push_back(order[p - 1]);
  };
  for (int32_t b = 1; b <= nb; ++b)
    if (size[b] == 1 && !reaches[b]) emit(b);
  for (int32_t b = 1; b <= nb; ++b)
    if (size[b] > 1) emit(b);
  for (int32_t b = 1; b <= nb; ++b)
    if (size[b] == 1 && reaches[b]) emit(b);
  std::copy(newOrder.begin(), newOrder.end(), order);
  std::copy(newStart.begin(), newStart.end(), blockStart);
}

/* ---- @POSD and @ALLDIFF indicators --------------------------------------------------- */

namespace {

// Sizes a one-byte-per-element indicator to nv bytes and clears it.
bool indicator(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t nv) {
  int32_t type = 1, size = std::max(nv, 1), st = 0;
  SETBLK(&type, &size, wh, t, blk, &st);
  if (st != 0) return false;
  std::memset(blk_c(wh, t, *blk), 0, static_cast<size_t>(size));
  return true;
}

std::string name_of(int32_t *wh, TVQTYPE *t, bool row, int32_t k, int width) {
  char buf[1024];
  std::memset(buf, ' ', sizeof buf);
  int32_t len = 0;
  if (row) MKROWNAME(wh, t, &k, buf, &len);
  else MKVARNAME(wh, t, &k, buf, &len);
  std::string s(buf, std::max(0, std::min(len, width)));
  s.resize(width, ' ');
  return s;
}

}  // namespace

// The @POSD declarations are pairs (attribute, set) in the compiler's
// POSDLIST block, numPosd of them.
void MARKPOSDVARS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = 0;
  TvqCompiler &c = t->comp;
  TvqGenModel &g = t->gm;
  if (c.numPosd < 1 || c.posdList <= 0) return;
  if (!indicator(wh, t, &g.posdIndBlk, g.nv)) {
    *status = 1;
    return;
  }
  for (int32_t k = 0; k < c.numPosd; ++k) {
    const int32_t a = blk_i(wh, t, c.posdList)[2 * k], s = blk_i(wh, t, c.posdList)[2 * k + 1];
    const int32_t m = tavr::gen::tab_get(wh, t, tavr::comp::ihsm_nmems(c), s);
    const int32_t first = tavr::comp::iget(wh, t, tavr::comp::last_ub(c), s);
    const int32_t nattr = tavr::comp::iget(wh, t, tavr::comp::last_ub(c), s + 1) - first;
    const int32_t base = tavr::comp::iget(wh, t, tavr::comp::ina_ntr(c), s);
    for (int32_t i = 1; i <= m; ++i) {
      const int32_t v = base + (a - first) + (i - 1) * nattr;
      if (v < 1 || v > g.nv) continue;
      blk_c(wh, t, g.posdIndBlk)[v - 1] = 1;
      if (t->traceLevel >= 1)
        tavr::gen::trace(t, 1, tr(" MARKING VARIABLE AS POSD: ", {v}) + " " + name_of(wh, t, false, v, 20));
    }
  }
}

void MARKALLDIFFVARS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = 0;
  TvqGenModel &g = t->gm;
  if (g.adEntCount < 1 || g.adEntSlotBlk <= 0) return;
  if (!indicator(wh, t, &g.alldiffIndBlk, g.nv)) {
    *status = 1;
    return;
  }
  for (int32_t e = 0; e < g.adEntCount; ++e) {
    const int32_t v = blk_i(wh, t, g.adEntSlotBlk)[e];
    if (v >= 1 && v <= g.nv) blk_c(wh, t, g.alldiffIndBlk)[v - 1] = 1;
  }
}

/* ---- the reduction ------------------------------------------------------------------ */

namespace {

class Reduction {
 public:
  Reduction(int32_t *wh, TVQTYPE *t) : wh_(wh), t_(t), g_(t->gm) {}
  int32_t run();

 private:
  int32_t *wh_;
  TVQTYPE *t_;
  TvqGenModel &g_;

  void trace(const std::string &s, int32_t level = 1) { tavr::gen::trace(t_, level, s); }
  int32_t *rowtab(GenRowTable k) { return tavr::gm::row_tab(wh_, t_, k); }
  int32_t stop_status() {
    const int32_t r = CHKINTR(t_);
    return r == 1 || r == 4 ? 12 : r == 2 ? 34 : r == 3 ? 35 : 0;
  }
  int32_t no_room(int32_t loc) {
    t_->msg.iarg[0] = loc;
    return 1;
  }
  int32_t location() const { return g_.reduceDone ? 5 : 0; }
  void statupd(int32_t code, int32_t value) { STATUPD(&t_->hostContext, &code, &value); }
  // The variable list of row r (VARTABLE slots).
  void row_vars(int32_t r, std::vector<int32_t> &out) {
    const int32_t *vs = rowtab(GR_VSTART);
    const int32_t from = vs[r - 1], to = vs[r];
    out.clear();
    const int32_t *vl = tavr::gm::var_list(wh_, t_);
    for (int32_t p = from; p < to; ++p) out.push_back(vl[p - 1]);
  }
};

int32_t Reduction::run() {
  const int32_t R = t_->genRows, NV = g_.nv, NEQ = g_.nSingle + g_.nOtherEq;
  trace("MODEL HAS EQUALITIES, SOLVE FOR FIXED VARS...");
  std::vector<int32_t> eqStart, eqLen, matched, path, look, scan, visited, vars;
  try {
    eqStart.assign(NEQ + 1, 0);
    eqLen.assign(NEQ + 1, 0);
    matched.assign(NV + 1, 0);
    path.assign(NEQ + 1, 0);
    look.assign(NEQ + 1, 0);
    scan.assign(NEQ + 1, 0);
    visited.assign(NV + 1, 0);
    vars.assign(tavr::gm::var_list(wh_, t_), tavr::gm::var_list(wh_, t_) + g_.vlistUsed);
  } catch (const std::bad_alloc &) {
    return no_room(location());
  }
  std::fill_n(tavr::gm::var_inverse(wh_, t_), NV, 0);

  // Singleton equalities first, then the other equalities, then the rest.
  trace("PERMUTING ROWS, SNG 1ST, EQ 2ND, THEN INEQS...");
  {
    int32_t c1 = 0, c2 = g_.nSingle, c3 = NEQ;
    int32_t *rord = rowtab(GR_ORDER), *rinv = rowtab(GR_INV);
    const int32_t *unk = rowtab(GR_UNKNOWN);
    for (int32_t r = 1; r <= R; ++r) {
      const int32_t u = unk[r - 1];
      const int32_t p = u == 1 ? ++c1 : (u >= 2 ? ++c2 : ++c3);
      rord[p - 1] = r;
      rinv[r - 1] = p;
    }
  }
  for (int32_t p = 1; p <= NEQ; ++p) {
    const int32_t r = rowtab(GR_ORDER)[p - 1];
    eqStart[p - 1] = rowtab(GR_VSTART)[r - 1];
    eqLen[p - 1] = rowtab(GR_UNKNOWN)[r - 1];
  }
  if (t_->comp.numPosd >= 1) {
    trace("CREATING POSD VAR INDICATOR ARRAY...");
    int32_t st = 0;
    MARKPOSDVARS(wh_, t_, &st);
    if (st != 0) return no_room(location());
  }
  if (g_.adEntCount >= 1) {
    trace("CREATING ALLDIFF VAR INDICATOR ARRAY...");
    int32_t st = 0;
    MARKALLDIFFVARS(wh_, t_, &st);
    if (st != 0) return no_room(location());
  }

  trace("CALL TRNREC TO ASSIGN VARS TO ROWS...");
  int32_t n = NV, m = NEQ, unused = g_.vlistUsed, nmatch = 0, analysis = 0, stop = 0;
  TRNREC(wh_, t_, &n, &m, vars.data(), &unused, eqStart.data(), eqLen.data(), matched.data(), &nmatch,
         path.data(), look.data(), scan.data(), visited.data(), &analysis, &stop);
  g_.transFlag = analysis;
  if (int32_t s = stop_status(); s != 0) return s;
  if (stop != 0) return 12;
  if (nmatch == 0) {
    // Nothing can be fixed: every row stays in the model.
    g_.nfix = 0;
    g_.reduceDone = 1;
    return 0;
  }
  trace(tr("NO. OF VARS ASSIGNED IN TRNREC:", {nmatch}));
  trace("TRNREC ASSIGNMENTS:");

  // Matched pairs in element order.
  std::vector<int32_t> pairRow(nmatch + 1), pairVar(nmatch + 1);
  {
    int32_t k = 0;
    for (int32_t v = 1; v <= NV; ++v) {
      const int32_t p = matched[v - 1];
      if (p < 1) continue;
      ++k;
      pairRow[k] = rowtab(GR_ORDER)[p - 1];
      pairVar[k] = v;
      tavr::gm::var_order(wh_, t_)[k - 1] = v;
      tavr::gm::var_inverse(wh_, t_)[v - 1] = k;
      if (t_->traceLevel >= 1)
        trace("    VARIABLE: " + name_of(wh_, t_, false, v, 20) + " ASSIGNED TO ROW: " +
              name_of(wh_, t_, true, pairRow[k], 20));
    }
    for (int32_t q = 1; q <= nmatch; ++q) {
      rowtab(GR_ORDER)[q - 1] = pairRow[q];
      rowtab(GR_INV)[pairRow[q] - 1] = q;
    }
  }

  // Pair graph: pair k points to every pair whose element occurs in its row.
  std::vector<int32_t> arcStart(nmatch + 1), arcEnd(nmatch + 1), arcs, order(nmatch + 1), blockStart(nmatch + 1);
  std::vector<int32_t> rv;
  try {
    arcs.reserve(512);
    if (int32_t s = stop_status(); s != 0) return s;
    const int32_t *vinv = tavr::gm::var_inverse(wh_, t_);
    for (int32_t k = 1; k <= nmatch; ++k) {
      arcStart[k - 1] = static_cast<int32_t>(arcs.size()) + 1;
      row_vars(pairRow[k], rv);
      vinv = tavr::gm::var_inverse(wh_, t_);
      for (int32_t w : rv)
        if (w >= 1 && w <= NV && vinv[w - 1] != 0) arcs.push_back(vinv[w - 1]);
      arcEnd[k - 1] = static_cast<int32_t>(arcs.size());
    }
    arcs.shrink_to_fit();
    if (arcs.empty()) arcs.push_back(0);
  } catch (const std::bad_alloc &) {
    return no_room(4);
  }
  trace("CALLING TRIANGULARIZATION ROUTINES...");
  int32_t nnodes = nmatch, narcs = static_cast<int32_t>(arcs.size()), nblocks = 0;
  SCCBLOCKS(&nnodes, &narcs, arcStart.data(), arcEnd.data(), arcs.data(), order.data(), blockStart.data(), &nblocks);
  if (int32_t s = stop_status(); s != 0) return s;
  ORDERBLOCKS(&nnodes, arcStart.data(), arcEnd.data(), &narcs, arcs.data(), &nblocks, order.data(),
              blockStart.data());
  if (int32_t s = stop_status(); s != 0) return s;

  // Triangular solving: a pair is fixed when every other element of its row
  // is fixed already.
  std::fill_n(tavr::gm::var_inverse(wh_, t_), NV, 0);
  std::vector<char> fixed(NV + 1, 0);
  std::vector<int32_t> rowList(nmatch + 1, 0), solvedVar(nmatch + 1, 0);
  int32_t nfix = 0, back = nmatch;
  for (int32_t q = 1; q <= nmatch; ++q) {
    const int32_t k = order[q - 1], row = pairRow[k], v = pairVar[k];
    row_vars(row, rv);
    bool free = false;
    for (int32_t w : rv)
      if (w != v && (w < 1 || w > NV || !fixed[w])) free = true;
    if (free) {
      rowList[back--] = row;
      continue;
    }
    ++nfix;
    statupd(1, NV - nfix);
    statupd(2, R - nfix);
    if (int32_t s = stop_status(); s != 0) return s;
    rowList[nfix] = row;
    solvedVar[nfix] = v;
    fixed[v] = 1;
  }
  for (int32_t u = 1; u <= nfix; ++u) {
    tavr::gm::var_order(wh_, t_)[u - 1] = solvedVar[u];
    tavr::gm::var_inverse(wh_, t_)[solvedVar[u] - 1] = u;
  }
  for (int32_t q = 1; q <= nmatch; ++q) {
    rowtab(GR_ORDER)[q - 1] = rowList[q];
    rowtab(GR_INV)[rowList[q] - 1] = q;
  }
  g_.nfix = nfix;
  statupd(-1, NV - nfix);
  statupd(-2, R - nfix);
  if (int32_t s = stop_status(); s != 0) return s;
  if (t_->traceLevel >= 2) {
    core_blank(t_, t_->curOut, 1);
    trace(tr(" NO. OF FIXED VARS FOUND:", {nfix}), 2);
  }

  // Solve the fixed rows in order.
  if (nfix >= 1) {
    int32_t type = 2, size = 2 * nfix, st = 0;
    SETBLK(&type, &size, wh_, t_, &g_.nuRootBlk, &st);
    if (st != 0) return no_room(5);
    g_.nuRootCap = size;
    g_.nuRootCount = 0;
    for (int32_t u = 1; u <= nfix; ++u) {
      int32_t row = rowList[u], v = solvedVar[u], errors = 0, sst = 0;
      SECSLV(wh_, t_, &row, &v, &errors, &sst);
      if (sst >= 1) {
        t_->msg.iarg[0] = row;
        t_->msg.iarg[1] = v;
        t_->msg.iarg[2] = errors;
        return 39;
      }
      if (sst == -1) {
        int32_t *nu = blk_i(wh_, t_, g_.nuRootBlk);
        nu[2 * g_.nuRootCount] = row;
        nu[2 * g_.nuRootCount + 1] = v;
        g_.nuRootCount += 1;
      }
      blk_i(wh_, t_, t_->varBlk[VT_STATUS])[v - 1] = 4;
      if (t_->stochFlag >= 0 && t_->varBlk[VT_STAGE] > 0) {
        blk_i(wh_, t_, t_->varBlk[VT_STAGE])[v - 1] = TVQ_MAXINT;
        if (t_->varBlk[VT_STOCH] > 0) blk_i(wh_, t_, t_->varBlk[VT_STOCH])[v - 1] = 0;
      }
    }
  }
  if (int32_t s = stop_status(); s != 0) return s;
  if (t_->traceLevel >= 1) {
    core_blank(t_, t_->curOut, 1);
    trace(" VARIABLE VALUES:");
    const int32_t *status = blk_i(wh_, t_, t_->varBlk[VT_STATUS]);
    for (int32_t v = 1; v <= NV; ++v) {
      const int32_t s = blk_i(wh_, t_, t_->varBlk[VT_STATUS])[v - 1];
      (void)status;
      const char letter = s == 4 ? 'F' : (s < 4 ? ' ' : 'P');
      char val[64];
      std::snprintf(val, sizeof val, "%20.8G", blk_d(wh_, t_, t_->varBlk[VT_VALUE])[v - 1]);
      trace(std::string("    ") + letter + fld(v, 7) + ".   " + name_of(wh_, t_, false, v, 20) + "   " + val +
            fld(g_.saPass, 20));
    }
  }
  g_.reduceDone = 1;
  return 0;
}

}  // namespace

void FIXVARS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  Reduction r(wh, t);
  *status = r.run();
}

/*
 * solution.cpp - the solution held after a solve: its blocks in the work
 * array (values and reduced costs per library column, slacks, dual prices
 * and constraint types per library constraint, and the maps to VARTABLE
 * element slots and generated rows), reading it back from the library, the
 * printable names of columns and constraints, and the number format and
 * status texts the reports share.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace tavr::solve {

namespace {

constexpr int32_t kDoubleBlock = 6, kIntBlock = 2, kCharBlock = 1;

// Makes or resizes one block; false when memory ran out.
bool make_block(int32_t *wh, TVQTYPE *t, int32_t type, int32_t count, int32_t *id) {
  int32_t size = count < 1 ? 1 : count, st = 0;
  SETBLK(&type, &size, wh, t, id, &st);
  return st == 0;
}

}  // namespace

void release_solution(int32_t *, TVQTYPE *t) {
  TvqSolve &s = t->solve;
  for (int32_t *id : {&s.xBlk, &s.djBlk, &s.slackBlk, &s.dualBlk, &s.rowTypeBlk, &s.colSlotBlk, &s.rowGenBlk})
    RLSBLK(t, id);
  s.nCols = s.nRows = 0;
  t->solutionHeld = 0;
}

bool size_solution(int32_t *wh, TVQTYPE *t, int32_t ncols, int32_t nrows) {
  release_solution(wh, t);
  TvqSolve &s = t->solve;
  bool ok = make_block(wh, t, kDoubleBlock, ncols, &s.xBlk) && make_block(wh, t, kDoubleBlock, ncols, &s.djBlk) &&
            make_block(wh, t, kDoubleBlock, nrows, &s.slackBlk) &&
            make_block(wh, t, kDoubleBlock, nrows, &s.dualBlk) &&
            make_block(wh, t, kCharBlock, nrows + 1, &s.rowTypeBlk) &&
            make_block(wh, t, kIntBlock, ncols, &s.colSlotBlk) && make_block(wh, t, kIntBlock, nrows, &s.rowGenBlk);
  if (!ok) {
    release_solution(wh, t);
    core_msg(t, 0);
    return false;
  }
  s.nCols = ncols;
  s.nRows = nrows;
  std::memset(blk_d(wh, t, s.xBlk), 0, sizeof(double) * (ncols < 1 ? 1 : ncols));
  std::memset(blk_d(wh, t, s.djBlk), 0, sizeof(double) * (ncols < 1 ? 1 : ncols));
  std::memset(blk_d(wh, t, s.slackBlk), 0, sizeof(double) * (nrows < 1 ? 1 : nrows));
  std::memset(blk_d(wh, t, s.dualBlk), 0, sizeof(double) * (nrows < 1 ? 1 : nrows));
  std::memset(blk_c(wh, t, s.rowTypeBlk), 'N', (size_t)nrows + 1);
  std::memset(blk_i(wh, t, s.colSlotBlk), 0, sizeof(int32_t) * (ncols < 1 ? 1 : ncols));
  std::memset(blk_i(wh, t, s.rowGenBlk), 0, sizeof(int32_t) * (nrows < 1 ? 1 : nrows));
  return true;
}

namespace {

// A solution exists to be read for these library statuses.
bool has_values(int32_t status);

// Fills the column and row maps from the generated model, when one is held:
// library column k is the k-th explicit variable, the dummy column (the last)
// and the dummy constraint (the first) map to nothing.
void map_generated(int32_t *wh, TVQTYPE *t) {
  TvqSolve &s = t->solve;
  if (t->gm.varOrderBlk > 0) {
    for (int32_t k = 0; k < s.nCols && k < t->gm.nExplicit; ++k) {
      int32_t kk = k;
      int32_t slot = LIBCOL2VAR(wh, t, &kk);
      blk_i(wh, t, s.colSlotBlk)[k] = slot > 0 ? slot : 0;
    }
  }
  if (t->genIntBlk[GR_ORDER] > 0) {
    for (int32_t i = 0; i < s.nRows; ++i) {
      if (t->scal.dummy != 0 && i == 0) continue;
      int32_t ii = i;
      int32_t r = LIBROW2ROW(wh, t, &ii);
      blk_i(wh, t, s.rowGenBlk)[i] = r > 0 ? r : 0;
    }
  }
  s.objRow = t->gm.objRow;
}

bool has_values(int32_t status) {
  return status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL || status == PX_STATUS_FEASIBLE ||
         status == PX_STATUS_LOCAL_OPTIMAL;
}

}  // namespace

int32_t read_back(int32_t *wh, TVQTYPE *t) {
  TvqSolve &s = t->solve;
  int32_t nv = 0, nc = 0, annz = 0, qc = 0, cone = 0, nlp = 0, nlpobj = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &nv, &nc, &annz, &qc, &cone, &nlp, &nlpobj, &vl, &cl, &kl);
  if (rc != 0) {
    core_pxfail(t, "PXgetDimensions", rc);
    return rc;
  }
  if (!size_solution(wh, t, nv, nc)) return 2001;
  map_generated(wh, t);
  s.nNonzeros = annz;

  std::vector<char> types((size_t)nc + 1, 'N');
  if (nc > 0 && pxw_get_row_types(t, types.data()) == 0) std::memcpy(blk_c(wh, t, s.rowTypeBlk), types.data(), nc);

  int32_t sense = 1;
  double objconst = 0.0;
  if (pxw_get_obj_coefs(t, &sense, &objconst, nullptr) == 0) s.objSense = sense;

  int32_t method = 0, elapsed = 0, simit = 0, barit = 0, nlpit = 0, ps = 0, ds = 0, bs = 0;
  double pobj = 0.0, dobj = 0.0, pinf = 0.0, dinf = 0.0;
  if (pxw_get_solution_info(t, &method, &elapsed, &simit, &barit, &nlpit, &ps, &ds, &bs, &pobj, &dobj, &pinf,
                            &dinf) == 0) {
    s.iterations = simit + barit + nlpit;
    s.infeas = pinf;
    s.objValue = pobj;
  }
  s.steps = 0;
  s.objBound = s.objValue;
  if (!has_values(s.pxStatus)) return 0;

  std::vector<double> x((size_t)nv + 1), dj((size_t)nv + 1), slack((size_t)nc + 1), dual((size_t)nc + 1);
  if (nv > 0) {
    rc = pxw_get_primal_solution(t, x.data());
    if (rc != 0) {
      core_pxfail(t, "PXgetPrimalSolution", rc);
      return rc;
    }
    if (pxw_get_reduced_costs(t, dj.data()) != 0) std::fill(dj.begin(), dj.end(), 0.0);
  }
  if (nc > 0) {
    if (pxw_get_slacks(t, slack.data()) != 0) std::fill(slack.begin(), slack.end(), 0.0);
    if (pxw_get_dual_solution(t, dual.data()) != 0) std::fill(dual.begin(), dual.end(), 0.0);
  }
  double obj = 0.0;
  if (pxw_get_objective(t, &obj) == 0) s.objValue = obj;
  s.objBound = s.objValue;
  std::memcpy(blk_d(wh, t, s.xBlk), x.data(), sizeof(double) * nv);
  std::memcpy(blk_d(wh, t, s.djBlk), dj.data(), sizeof(double) * nv);
  std::memcpy(blk_d(wh, t, s.slackBlk), slack.data(), sizeof(double) * nc);
  std::memcpy(blk_d(wh, t, s.dualBlk), dual.data(), sizeof(double) * nc);

  // The values go to the model's variables, where calc sections, output
  // operations and the API's variable queries read them.
  if (t->varBlk[VT_VALUE] > 0) {
    const int32_t *slot = blk_i(wh, t, s.colSlotBlk);
    double *val = blk_d(wh, t, t->varBlk[VT_VALUE]);
    for (int32_t j = 0; j < nv; ++j)
      if (slot[j] >= 1 && slot[j] <= t->varCap) val[slot[j] - 1] = x[j];
  }
  // Dual prices also go to the generated rows' second values.
  if (t->genDblBlk[GR_VALUE2] > 0) {
    const int32_t *gen = blk_i(wh, t, s.rowGenBlk);
    double *second = tavr::gm::row_dbl(wh, t, GR_VALUE2);
    for (int32_t i = 0; i < nc; ++i)
      if (gen[i] >= 1 && gen[i] <= t->genRows) second[gen[i] - 1] = dual[i];
  }
  t->solutionHeld = 1;  // held (read as a logical and as "1 or more")
  return 0;
}

std::string column_name(int32_t *wh, TVQTYPE *t, int32_t j) {
  const TvqSolve &s = t->solve;
  int32_t slot = (s.colSlotBlk > 0 && j >= 0 && j < s.nCols) ? blk_i(wh, t, s.colSlotBlk)[j] : 0;
  if (slot > 0) {
    char buf[TVQ_LINE_CAP + 8];
    int32_t len = TVQ_LINE_CAP;
    MKVARNAME(wh, t, &slot, buf, &len);
    if (len > 0) return std::string(buf, len);
  }
  std::vector<char> buf(4096, '\0');
  int32_t jj = j;
  if (t->pxModel != 0 && pxw_get_variable_namej(t, &jj, buf.data()) == 0 && buf[0] != '\0') return buf.data();
  char num[32];
  std::snprintf(num, sizeof num, "_C%d", j + 1);
  return num;
}

std::string generated_row_name(int32_t *wh, TVQTYPE *t, int32_t r) {
  using tavr::names::int_at;
  using tavr::names::table_name;
  const TvqCompiler &c = t->comp;
  if (r < 1) return {};
  if (r <= c.nRows) {
    char buf[TVQ_LINE_CAP + 8];
    int32_t len = TVQ_LINE_CAP, rr = r;
    MKROWNAME(wh, t, &rr, buf, &len);
    if (len > 0) return std::string(buf, len);
  }
  // A row without a name shows its number; a named row its name and the
  // members of its index sets, which end its frame.
  int32_t label = t->genIntBlk[GR_LABEL] > 0 && r <= t->genRows ? tavr::gm::row_tab(wh, t, GR_LABEL)[r - 1] : 0;
  std::string name = label > 0 ? table_name(wh, t, c.rowNames, c.numRowNames, label) : std::string();
  if (name.empty()) return std::to_string(r);
  int32_t dim = int_at(wh, t, c.rowDim, label);
  if (dim <= 0 || t->genIntBlk[GR_FRAME] <= 0) return name;
  const int32_t *fs = tavr::gm::row_tab(wh, t, GR_FRAME);
  int32_t from = fs[r - 1], to = fs[r];  // to: one past the last value
  if (to - from < dim) return name;
  const int32_t *fv = tavr::gm::frames(wh, t);
  name += "(";
  for (int32_t k = 0; k < dim; ++k) {
    int32_t set = int_at(wh, t, c.rowSets, int_at(wh, t, c.rowFirst, label) + k);
    int32_t member = fv[to - 1 - dim + k];
    int32_t pos = int_at(wh, t, tavr::comp::inx_ntr(c), set) + member - 1;
    name += k == 0 ? " " : ", ";
    name += table_name(wh, t, c.kpName, c.numPrimNames, pos);
  }
  name += ")";
  return name;
}

std::string row_name(int32_t *wh, TVQTYPE *t, int32_t i) {
  const TvqSolve &s = t->solve;
  int32_t r = (s.rowGenBlk > 0 && i >= 0 && i < s.nRows) ? blk_i(wh, t, s.rowGenBlk)[i] : 0;
  if (r > 0) return generated_row_name(wh, t, r);
  std::vector<char> buf(4096, '\0');
  int32_t ii = i;
  if (t->pxModel != 0 && pxw_get_constraint_namei(t, &ii, buf.data()) == 0 && buf[0] != '\0') return buf.data();
  return std::to_string(i + 2);  // the objective is row 1
}

std::string fmt_number(double v, int32_t width) {
  char buf[64];
  double a = std::fabs(v);
  if (a < 1e-12 || !std::isfinite(v)) {
    if (!std::isfinite(v)) std::snprintf(buf, sizeof buf, "%s", std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf"));
    else std::snprintf(buf, sizeof buf, "%.6f", 0.0);
  } else if (a >= 1e-3 && a < 1e12) {
    int digits = static_cast<int>(std::floor(std::log10(a))) + 1;  // before the point
    int dec = 7 - digits;
    if (dec < 0) dec = 0;
    if (dec > 6) dec = 6;
    std::snprintf(buf, sizeof buf, "%.*f", dec, v);
  } else {
    std::snprintf(buf, sizeof buf, "%.6E", v);
  }
  std::string out = buf;
  if ((int32_t)out.size() < width) out.insert(0, (size_t)(width - (int32_t)out.size()), ' ');
  return out;
}

void say(TVQTYPE *t, const std::string &line) { core_say(t, t->curOut, line.c_str()); }

const char *status_text(int32_t status) {
  switch (status) {
    case PX_STATUS_OPTIMAL:
    case PX_STATUS_BASIC_OPTIMAL: return "Global optimal solution found.";
    case PX_STATUS_LOCAL_OPTIMAL: return "Local optimal solution found.";
    case PX_STATUS_FEASIBLE: return "Feasible solution found.";
    case PX_STATUS_INFEASIBLE: return "No feasible solution found.";
    case PX_STATUS_UNBOUNDED: return "Unbounded solution.";
    case PX_STATUS_INFORUNB: return "Infeasible or unbounded model.";
    case PX_STATUS_NUMERICAL_ERROR: return "Numerical error in the solver.";
    default: return "Solution status unknown.";
  }
}

}  // namespace tavr::solve

void RLSREADBACK(int32_t *wh, TVQTYPE *t) { tavr::solve::release_solution(wh, t); }

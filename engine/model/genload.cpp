/*
 * genload.cpp - the hand-over of the explicit part of the generated model to
 * the library: the scalar model is built (instruction lists, or row by row
 * for a model declared linear) and loaded into the fresh library model with
 * its start point, priorities, row properties, SOS and cardinality sets;
 * then the library's dimensions give the statistics and the model class,
 * and the completion maps rows to library constraints, passes the
 * semicontinuous variables, posts the counts and keeps the text snapshot.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "core.h"
#include "apiset.h"
#include "gen_int.h"
#include "gen_steps.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/scalar.h"
#include "service.h"
#include "solve/solve.h"
#include "tvqtype.h"

namespace tavr::gen {

namespace {

// Message of a scalar-build status; 0 or another unknown value goes on.
int32_t build_message(int32_t st) {
  switch (st) {
    case 1: return 0;
    case 2: case 3: case 4: return 85;
    case 5: return 77;
    case 6: return 175;
    case 7: return 191;
    case 8: return 235;
    case 9: return 73;
    case 10: return 90;
    case 11: return 109;
    case 12: return 197;
    case 13: return 346;
    case 14: return 347;
    case 15: return 67;
    case 16: return 217;
    default: return -1;
  }
}

// Reports a build status; false when generation ends.
bool build_status(int32_t *wh, TVQTYPE *t, int32_t st, bool linear) {
  if (st == 0) return true;
  if (linear && st == 16) {
    t->msg.statementLine = -1;
    message(wh, t, 86);
    return false;
  }
  int32_t n = build_message(st);
  if (n < 0) return true;
  if (n == 191) {
    lib_error(wh, t, t->pxLastError, nullptr);
    return false;
  }
  message(wh, t, n);
  return false;
}

}  // namespace

bool load_scalar(int32_t *wh, TVQTYPE *t, bool &loaded) {
  TvqGenModel &g = t->gm;
  loaded = false;
  g.objFlag = g.objRow != 0 ? 1 : 0;
  g.nNonlinVars = g.nNonlinRows = g.nNonlinNz = 0;
  t->nQuadTerms = 0;
  PASSPARAMS(t);
  READPXPAR(wh, t);
  const int32_t NR = t->genRows, F = g.nfix, E = g.nExplicit;
  const int32_t ncons = NR - F - g.objFlag;
  if (g.objFlag != 0) g.objSense = tavr::gm::row_tab(wh, t, GR_KIND)[g.objRow - 1] < 1 ? 1 : -1;
  if (GENCALLBACK != nullptr) {
    intptr_t fn = reinterpret_cast<intptr_t>(&GENCALLBACK), data = reinterpret_cast<intptr_t>(t);
    if (int32_t rc = pxw_set_callback(t, &fn, &data); rc != 0) {
      lib_error(wh, t, rc, "PXsetCallback");
      return false;
    }
  }
  WINDOZ();
  {
    int32_t id = 1039, v = g.loadType;
    (void)pxw_set_model_int_parameter(t, &id, &v);
  }
  if (E < 1 && NR - F < 1) return true;
  t->msg.statementFlag = 1;
  const bool linear = t->wsInt[kLINEAR] >= 1;
  int32_t result = 0;
  if (!linear) {
    int32_t t0 = 0;
    if (t->traceLevel >= 1) CLOCKTICKS(&t0);
    int32_t st = 0;
    SCALARIZEMODEL_P(wh, t, &st);
    if (!build_status(wh, t, st, false)) return false;
    if (t->comp.numPosd >= 1) {
      int32_t ps = 0;
      BUILDPOSDROWS(wh, t, &ps);
      if (ps == 1 || ps == 2) {
        message(wh, t, ps == 1 ? 175 : 362);
        return false;
      }
    }
    g.dummy = t->scal.dummy;
    if (t->traceLevel >= 1) {
      int32_t t1 = 0;
      CLOCKTICKS(&t1);
      trace(t, 1, tr("BACK FROM SCALARIZEMODEL, NERR=", {st}));
      char line[80];
      std::snprintf(line, sizeof line, "TIME TO SCALARIZE: %g", (t1 - t0) / 100.0);
      trace(t, 1, line);
      DUMPSCALAR(wh, t);
    }
    const int32_t dummy = t->scal.dummy;
    std::vector<double> start;
    try {
      start.assign(E + dummy + 1, 0.0);
    } catch (const std::bad_alloc &) {
      message(wh, t, 175);
      return false;
    }
    {
      const double *x = blk_d(wh, t, t->varBlk[VT_VALUE]);
      const int32_t *P = tavr::gm::var_order(wh, t);
      for (int32_t j = 1; j <= E; ++j) start[j - 1] = x[P[F + j - 1] - 1];
    }
    {
      static const char kCaption[] = " Generating nonzero matrix ...";
      char caption[32];
      std::memcpy(caption, kCaption, sizeof kCaption);
      caption[30] = '\0';
      int32_t steps = 100;
      TSBPOST(t, &steps, caption, 31);
    }
    // The user-function bridge for @USER inside rows. A library without the
    // hook cannot evaluate such an instruction anyway (it refuses the load),
    // so its absence alone does not stop a model that has none.
    if (int32_t rc = pxw_set_usercalc(t); rc != 0 && rc != PXW_UNAVAILABLE) {
      lib_error(wh, t, rc, nullptr);
      return false;
    }
    int32_t hasStart = t->wsInt[kIPSTRT] == -1 ? 0 : 1;
    double r0 = CLOCKGETRUNTIME(t);
    TvqScalar &s = t->scal;
    int32_t nc = ncons + dummy + g.posdRows + g.posdExtra, nobj = 1;
    int32_t nv = dummy + E - g.nRandom, nnums = s.constCount, sense = g.objFlag != 0 ? g.objSense : 1;
    int32_t nins = s.insCount, hasVars = 0, objBeg = s.objStart, objLen = s.objLen;
    intptr_t sp = reinterpret_cast<intptr_t>(start.data());
    result = pxw_load_nlp_code_2(t, &nc, &nobj, &nv, &nnums, &sense, &s.rowType, &s.varType, &s.ins, &nins,
                                 &hasVars, nullptr, &s.consts, &hasStart, &sp, &objBeg, &objLen, &s.rowStart,
                                 &s.rowLen, &s.lb, &s.ub);
    if (t->traceLevel >= 1) {
      char line[80];
      std::snprintf(line, sizeof line, "Time to generate matrix = %g", CLOCKGETRUNTIME(t) - r0);
      trace(t, 1, line);
    }
    if (stop_reported(wh, t)) return false;
    if (result != 0) core_setfield(t->gm.failRoutine, 800, "PXLoadNLPCode");
  } else {
    int32_t st = 0;
    BUILDLRW(wh, t, &st);
    g.dummy = t->scal.dummy;
    if (!build_status(wh, t, st, true)) return false;
  }
  t->msg.statementFlag = 0;
  if (result != 0) {
    if (result == 2019) {
      int32_t lr = 0;
      if (int32_t rc = pxw_get_error_row_index(t, &lr); rc != 0) {
        lib_error(wh, t, rc, "PXgetRowIndexNumericError");
        return false;
      }
      int32_t row = g.objRow;
      if (lr != -1) {
        int32_t p = lr + g.objFlag + F + 1;
        row = (p >= 1 && p <= NR) ? tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1] : 0;
      }
      t->msg.iarg[0] = row;
      t->msg.statementLine = -1;
      message(wh, t, 86);
      return false;
    }
    if (result == 2023) {
      if (t->interruptFlag <= 0) t->interruptFlag = 1;
      message(wh, t, 73);
      return false;
    }
    lib_error(wh, t, result, "PXLoadNLPCode");
    return false;
  }
  loaded = true;
  {
    int32_t st = 0;
    PASSPRIORITIES(wh, t, &st);
    if (st == 1) {
      message(wh, t, 0);
      return false;
    }
    if (st == 2) {
      lib_error(wh, t, t->pxLastError, nullptr);
      return false;
    }
  }
  if (t->scal.propCount >= 1) {
    int32_t st = 0;
    PASSROWPROPS(wh, t, &st);
    trace(t, 1, " NUMBER OF CONVEX ROWS: " + std::to_string(t->scal.propCount));
    if (st >= 1) {
      lib_error(wh, t, st, nullptr);
      return false;
    }
  }
  if (g.sosCount >= 1) {
    int32_t st = 0;
    SOSSETDATA(wh, t, &st);
    if (st == 1 || st == 2 || st == 3 || st == 4) {
      message(wh, t, st == 1 ? 0 : st == 2 ? 270 : st == 3 ? 271 : 277);
      return false;
    }
    int32_t n = g.sosCount;
    int32_t rc = pxw_load_sets_data(t, &n, blk_c(wh, t, g.sosTypeChBlk), blk_i(wh, t, g.sosCardBlk),
                                    blk_i(wh, t, g.sosStartBlk), blk_i(wh, t, g.sosColBlk));
    if (rc != 0) {
      lib_error(wh, t, rc, "PXloadSetsData");
      return false;
    }
    RLSBLK(t, &g.sosTypeChBlk);
    RLSBLK(t, &g.sosStartBlk);
    RLSBLK(t, &g.sosColBlk);
  }
  if (g.adCount >= 1) {
    int32_t st = 0;
    ALLDIFFDATA(wh, t, &st);
    if (st == 1) {
      message(wh, t, 0);
      return false;
    }
    int32_t n = g.adCount;
    int32_t rc = pxw_load_alldiff_data(t, &n, blk_i(wh, t, g.adSizeBlk), blk_i(wh, t, g.adLowBlk),
                                       blk_i(wh, t, g.adHighBlk), blk_i(wh, t, g.adStartBlk), blk_i(wh, t, g.adColBlk));
    if (rc != 0) {
      lib_error(wh, t, rc, "PXloadAllDiffData");
      return false;
    }
    RLSBLK(t, &g.adSizeBlk);
    RLSBLK(t, &g.adStartBlk);
    RLSBLK(t, &g.adColBlk);
  }
  return true;
}

bool stats_and_class(int32_t *wh, TVQTYPE *t) {
  TvqGenModel &g = t->gm;
  int32_t V = 0, C = 0, annz = 0, qnz = 0, cone = 0, nl = 0, nlo = 0, a = 0, b = 0, c = 0;
  if (int32_t rc = pxw_get_dimensions(t, &V, &C, &annz, &qnz, &cone, &nl, &nlo, &a, &b, &c); rc != 0) {
    lib_error(wh, t, rc, "PXgetDimensions");
    return false;
  }
  const int32_t dummy = t->scal.dummy;
  t->nCons = C + 1;
  t->nVars = V;
  {
    int32_t item = -1, v = V - dummy;
    STATUPD(&t->hostContext, &item, &v);
    item = -2;
    v = g.objFlag + C - dummy;
    STATUPD(&t->hostContext, &item, &v);
  }
  g.rowNameW = static_cast<int32_t>(std::log10(static_cast<float>(t->nCons + 1)) + 3.0f);
  g.varNameW = t->nVars > 0 ? static_cast<int32_t>(std::log10(static_cast<float>(t->nVars)) + 3.0f) : 3;
  t->comp.rowNameWidth = g.rowNameW;
  t->comp.colNameWidth = g.varNameW;
  t->nQuadTerms = qnz;
  g.nNonlinNz = nl + nlo + qnz;
  int32_t nnz = 0, nbin = 0, nint = 0, nobj = 0;
  int32_t id = 11012;
  if (int32_t rc = pxw_get_info(t, &id, &nnz); rc != 0) {
    lib_error(wh, t, rc, "PXgetInfoI");
    return false;
  }
  if (int32_t rc = pxw_count_nonzero_costs(t, &nobj); rc != 0) {
    lib_error(wh, t, rc, "PXgetObjectiveNZCount");
    return false;
  }
  g.nNonz = nnz + nobj + qnz;
  id = 11013;
  if (int32_t rc = pxw_get_info(t, &id, &nbin); rc != 0) {
    lib_error(wh, t, rc, "PXgetInfoI");
    return false;
  }
  id = 11014;
  if (int32_t rc = pxw_get_info(t, &id, &nint); rc != 0) {
    lib_error(wh, t, rc, "PXgetInfoI");
    return false;
  }
  t->nIntVars = nbin + nint;
  // Nonlinear rows: the objective when it holds nonlinear terms, and every
  // constraint the library marks nonlinear.
  int32_t nlRows = (g.objFlag != 0 && nlo >= 1) ? 1 : 0;
  if (nl + qnz >= 1)
    for (int32_t i = 0; i < C; ++i) {
      char type = ' ', isnlp = 0;
      double rhs = 0.0;
      int32_t row = i;
      if (pxw_get_constraint_datai(t, &row, &type, &isnlp, &rhs) == 0 && isnlp > 0) ++nlRows;
    }
  g.nNonlinRows = g.nNonlinRows2 = nlRows;
  // Variables that appear nonlinearly, as the library counts them.
  id = 11026;
  int32_t nlVars = 0;
  if (g.nNonlinNz >= 1 && pxw_get_info(t, &id, &nlVars) == 0) g.nNonlinVars = nlVars;
  if (g.nNonlinVars < 1 && qnz >= 1 && pxw_get_qc_var_count(t, &nlVars) == 0) g.nNonlinVars = nlVars;
  const int32_t I = t->nIntVars + (t->stochFlag == 0 ? 1 : 0);
  int32_t cls;
  if (g.nNonlinNz < 1) cls = I < 1 ? GM_LP : I != V ? GM_MILP : GM_PILP;
  else if (qnz >= 1) cls = I < 1 ? GM_QP : I < V ? GM_MIQP : GM_PIQP;
  else cls = I < 1 ? GM_NLP : I < V ? GM_MINLP : GM_PINLP;
  t->modelClass = cls;
  return true;
}

bool complete(int32_t *wh, TVQTYPE *t, bool loaded) {
  TvqGenModel &g = t->gm;
  const int32_t NR = t->genRows, F = g.nfix, dummy = t->scal.dummy;
  if (loaded) {
    int32_t n = NR + dummy - F, type = 2, size = n > 0 ? n : 1, st = 0;
    SETBLK(&type, &size, wh, t, &g.rowMapBlk, &st);
    if (st != 0) {
      message(wh, t, 0);
      return false;
    }
    g.rowMapLen = n;
    int32_t run = 0;
    for (int32_t p = F + 1; p <= NR + dummy; ++p) {
      int32_t row = p <= NR ? tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1] : p;
      blk_i(wh, t, g.rowMapBlk)[p - F - 1] = (row == g.objRow && p <= NR) ? 0 : ++run;
    }
    {
      int32_t rs = 0;
      READBACKMODEL(wh, t, &rs);
      if (rs == 1) {
        message(wh, t, 0);
        return false;
      }
      if (rs == 2) {
        lib_error(wh, t, t->pxLastError, nullptr);
        return false;
      }
    }
    WINDOZ();
  }
  // Semicontinuous variables.
  if (g.scCount >= 1) {
    int32_t c = 0;
    const double tol = t->wsDbl[kFLFTOL];
    for (int32_t k = 1; k <= g.scCount; ++k) {
      int32_t v = blk_i(wh, t, g.scVarBlk)[k - 1];
      double lo = blk_d(wh, t, g.scLoBlk)[k - 1], up = blk_d(wh, t, g.scUpBlk)[k - 1];
      int32_t p = tavr::gm::var_inverse(wh, t)[v - 1];
      if (p > F && p <= F + g.nExplicit) {
        ++c;
        blk_i(wh, t, g.scVarBlk)[c - 1] = p - F - 1;
        blk_d(wh, t, g.scLoBlk)[c - 1] = lo;
        blk_d(wh, t, g.scUpBlk)[c - 1] = up;
        t->nIntVars += 1;
      } else {
        double x = blk_d(wh, t, t->varBlk[VT_VALUE])[v - 1];
        if (std::fabs(x) > tol && (lo - x > tol || x - up > tol)) {
          t->msg.iarg[0] = v;
          t->msg.narg[0] = x;
          t->msg.narg[1] = lo;
          t->msg.narg[2] = up;
          message(wh, t, 135);
          return false;
        }
      }
    }
    if (c >= 1 && loaded) {
      int32_t rc = pxw_load_semi_cont_data(t, &c, blk_i(wh, t, g.scVarBlk), blk_d(wh, t, g.scLoBlk),
                                           blk_d(wh, t, g.scUpBlk));
      if (rc == 2032 || rc == 2047) {
        message(wh, t, rc == 2032 ? 265 : 266);
        return false;
      }
      if (rc != 0) {
        lib_error(wh, t, rc, "PXloadSemicontData");
        return false;
      }
    }
    RLSBLK(t, &g.scVarBlk);
    RLSBLK(t, &g.scLoBlk);
    RLSBLK(t, &g.scUpBlk);
    g.scCap = 0;
  }
  {
    const int32_t items[8][2] = {{-1, t->nVars - dummy}, {-2, g.objFlag + t->nCons - dummy - 1},
                                 {-3, g.nNonz},         {-4, t->nIntVars},
                                 {-5, g.nNonlinNz},     {-6, g.nNonlinRows},
                                 {-7, g.nNonlinVars},   {-8, t->modelClass}};
    for (const auto &it : items) {
      int32_t code = it[0], v = it[1];
      STATUPD(&t->hostContext, &code, &v);
    }
  }
  if (loaded) {
    int32_t blocks[4], warn = -1, lr = 0, lv = 0, sr = 0, sv = 0;
    for (int32_t k = 0; k < 4; ++k) blocks[k] = g.readBackBlk[k] < 2 ? 1 : g.readBackBlk[k];
    double largest = 0, smallest = 0;
    COEFRANGE(wh, t, blocks, &warn, &largest, &lr, &lv, &smallest, &sr, &sv);
  }
  for (int32_t &b : g.readBackBlk)
    if (b > 0) RLSBLK(t, &b);
  SAVEMODELTEXT(wh, t, &t->snapBlk[1], &t->snapLen[1]);
  if (stop_reported(wh, t)) return false;
  if (g.negPriority != 0 && t->wsInt[kTERSEO] == 0) {
    core_blank(t, t->curOut, 1);
    core_say(t, t->curOut, " Warning: Negative branching priority replaced by 0.");
    core_blank(t, t->curOut, 1);
  }
  return true;
}

}  // namespace tavr::gen

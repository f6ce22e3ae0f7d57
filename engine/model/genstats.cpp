/*
 * genstats.cpp - the generated model's size counts (MODELSIZES) and the
 * model-class block that opens the solution report (CLASSSTATS): stochastic
 * class, model class, counts of variables, constraints and nonzeros (core
 * and deterministic equivalent side by side for stochastic models) and the
 * components that linearization added.
 */
#include <algorithm>
#include <string>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "service.h"
#include "tvqtype.h"

// Counts of the library model beyond the generated model (solve driver);
// absent while the solve driver does not provide it.
void MODELCOUNTS(int32_t *wh, TVQTYPE *t, int32_t *cons, int32_t *vars, int32_t *ints) __attribute__((weak));

namespace {

using tavr::gen::kLNRISE;
using tavr::gen::kTERSEO;

const char *const kClassNames[13] = {"   . . .", "LP",   "PILP", "MILP", "QP",    "PIQP",  "MIQP",
                                     "NLP",      "PINLP", "MINLP", "CONE", "PICONE", "MICONE"};

std::string right(const std::string &s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

}  // namespace

void MODELSIZES(int32_t *wh, TVQTYPE *t, int32_t *nvars, int32_t *nnlvars, int32_t *nintvars, int32_t *ncons,
                int32_t *nnlcons, int32_t *nposd, int32_t *nnz, int32_t *nnlnz) {
  (void)wh;
  *nvars = *nnlvars = *nintvars = *ncons = *nnlcons = *nposd = *nnz = *nnlnz = 0;
  if (t->pxModel == 0) return;
  int32_t v = 0, c = 0, annz = 0, qnz = 0, cone = 0, nl = 0, nlo = 0, vn = 0, cn = 0, kn = 0;
  if (pxw_get_dimensions(t, &v, &c, &annz, &qnz, &cone, &nl, &nlo, &vn, &cn, &kn) != 0) return;
  const TvqGenModel &g = t->gm;
  const int32_t dummy = t->scal.dummy;
  *nvars = std::max(0, v - dummy);
  *nnlvars = g.nNonlinVars;
  int32_t item = 11061, info = 0;
  if (pxw_get_info(t, &item, &info) != 0) {
    *nvars = *nnlvars = 0;
    return;
  }
  *nintvars = t->nIntVars;
  *nposd = g.posdRows + g.posdCount2;
  *ncons = std::max(0, c + (g.objFlag != 0 ? 1 : 0) - dummy);
  *nnlcons = g.nNonlinRows;
  *nnz = std::max(0, g.nNonz - dummy);
  *nnlnz = g.nNonlinNz;
}

void CLASSSTATS(int32_t *wh, TVQTYPE *t, intptr_t *unit) {
  if (t->wsInt[kTERSEO] > 0) return;
  int32_t core[8];
  MODELSIZES(wh, t, &core[0], &core[1], &core[2], &core[3], &core[4], &core[5], &core[6], &core[7]);
  const int32_t stages = t->stochFlag;
  const TvqGenModel &g = t->gm;
  const intptr_t cur = t->curOut;
  auto out = [&](intptr_t u, const std::string &s) { core_say(t, u, s.c_str()); };
  if (stages >= 0) {
    const char *kind = stages == 0   ? "             CHANCE-CONSTRAINED"
                       : stages == 1 ? "        SINGLE-STAGE STOCHASTIC"
                                     : "         MULTI-STAGE STOCHASTIC";
    out(*unit, std::string("  Stochastic Model Class:") + kind);
  }
  int32_t code = t->modelClass;
  std::string name = right(kClassNames[(code >= 0 && code <= 12) ? code : 0], 8);
  const bool posd = g.posdRows + g.posdCount2 >= 1;
  std::string head = stages >= 0 ? "  Deteq Model Class:" : "  Model Class:";
  int32_t pad = (stages >= 0 ? 28 : 34) - (posd ? 5 : 0);
  out(*unit, head + std::string(pad, ' ') + name + (posd ? "/POSD" : ""));
  core_blank(t, *unit, 1);
  static const char *const kLabels[8] = {"  Total variables:        ", "  Nonlinear variables:    ",
                                         "  Integer variables:      ", "  Total constraints:      ",
                                         "  Nonlinear constraints:  ", "  POSD constraints:       ",
                                         "  Total nonzeros:         ", "  Nonlinear nonzeros:     "};
  if (stages < 0) {
    for (int k = 0; k < 8; ++k) {
      if (k == 5 && core[5] <= 0) continue;
      out(*unit, kLabels[k] + tavr::gen::fld(core[k], 15));
      if (k == 2 || k == 5 || (k == 4 && core[5] <= 0)) core_blank(t, *unit, 1);
    }
  } else {
    const TvqGenStoch &s = g.sp;
    out(cur, "  Total scenarios/leaf nodes:             " + tavr::gen::fld(s.scenarioCount, 14));
    out(cur, "  Total random variables:                 " + tavr::gen::fld(g.nRandom, 14));
    if (stages > 0) out(cur, "  Total stages:                           " + tavr::gen::fld(stages, 14));
    core_blank(t, cur, 1);
    out(*unit, std::string(37, ' ') + "Core" + std::string(10, ' ') + "Deteq");
    int32_t deteq[8] = {s.deteq[0], s.deteq[1], s.deteq[2], s.deteq[3], s.deteq[4],
                        core[5] * s.scenarioCount, s.deteq[5], s.deteq[6]};
    for (int k = 0; k < 8; ++k) {
      if (k == 5 && core[5] <= 0) continue;
      out(*unit, kLabels[k] + tavr::gen::fld(core[k], 15) + tavr::gen::fld(deteq[k], 15));
      if (k == 2 || k == 5 || (k == 4 && core[5] <= 0)) core_blank(t, *unit, 1);
    }
  }
  core_blank(t, *unit, 1);
  if (t->wsInt[kTERSEO] == 0 && t->wsInt[kLNRISE] != 1 && MODELCOUNTS != nullptr) {
    int32_t added[3] = {0, 0, 0};
    MODELCOUNTS(wh, t, &added[0], &added[1], &added[2]);
    if (added[0] + added[1] + added[2] > 0) {
      out(cur, " Linearization components added:");
      static const char *const kLin[3] = {"     Constraints:           ", "     Variables:             ",
                                          "     Integers:              "};
      for (int k = 0; k < 3; ++k)
        if (added[k] > 0) out(cur, kLin[k] + std::to_string(added[k]));
      core_blank(t, cur, 1);
    }
  }
  core_blank(t, *unit, 1);
}

/*
 * passparams.cpp - the engine's SET parameters handed to the library as the
 * library's own parameters, on the environment and on the current model:
 * tolerances, derivatives, iteration and time limits, branch-and-bound,
 * cuts, nonlinear, global and stochastic settings, threads, print levels and
 * the external solver library. A failed call is reported once per pass and
 * the pass goes on to its end.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "service.h"
#include "solve/solve.h"
#include "tvqtype.h"

namespace {

// Where a value goes.
enum On { kBoth, kModel, kEnv, kStoc };

struct Pass {
  TVQTYPE *t;
  int32_t reported = 0;

  int32_t num(const char *name) const {
    int32_t n = 0;
    FINDPARAM(t, name, 6, &n);
    return n;
  }
  int32_t iv(const char *name) const {
    int32_t n = num(name);
    if (n < 1) return 0;
    return core_param(n).type == 2 ? static_cast<int32_t>(t->wsDbl[n]) : t->wsInt[n];
  }
  double dv(const char *name) const {
    int32_t n = num(name);
    if (n < 1) return 0;
    return core_param(n).type == 2 || n == P_HURDLE || n == P_HRDLMS ? t->wsDbl[n] : t->wsInt[n];
  }
  void check(int32_t rc) { CHKPXERR(t, &rc, &reported); }
  // The stochastic setters reach every model; a library built without the
  // stochastic solver answers "not supported", which only matters to a
  // stochastic model.
  void check_stoc(int32_t rc) {
    if (rc == PXW_UNAVAILABLE && t->stochFlag < 0) return;
    check(rc);
  }

  void seti(On on, int32_t id, int32_t v) {
    int32_t i = id, x = v;
    if (on == kBoth || on == kEnv) check(pxw_set_env_int_parameter(t, &i, &x));
    if (on == kBoth || on == kModel) check(pxw_set_model_int_parameter(t, &i, &x));
    if (on == kStoc) check_stoc(pxw_set_model_stoc_int_parameter(t, &i, &x));
  }
  void setd(On on, int32_t id, double v) {
    int32_t i = id;
    double x = v;
    if (on == kBoth || on == kEnv) check(pxw_set_env_dou_parameter(t, &i, &x));
    if (on == kBoth || on == kModel) check(pxw_set_model_dou_parameter(t, &i, &x));
    if (on == kStoc) check_stoc(pxw_set_model_stoc_dou_parameter(t, &i, &x));
  }
};

void SETMODELPARMS_body(TVQTYPE *t, int32_t mode) {
  Pass ps{t};
  int32_t itr = ps.iv("ITRLIM");
  if (itr == 0) itr = -1;
  int32_t tl = -1, timlim = ps.iv("TIMLIM");
  if (timlim > 0) {
    tl = timlim - static_cast<int32_t>(std::trunc(CLOCKGETRUNTIME(t)));
    if (tl < 1) tl = 1;
  }
  bool debug = (mode & 1) != 0;
  ps.seti(kModel, 4030, debug ? -1 : itr);
  ps.setd(kModel, 5342, debug ? -1.0 : itr);
  ps.seti(kModel, 3166, itr == -1 ? TVQ_MAXINT : itr);
  ps.seti(kModel, 2513, debug ? -1 : itr);
  ps.seti(kStoc, 6606, debug ? -1 : itr);
  if (debug) ps.setd(kModel, 1558, itr);
  ps.seti(kBoth, 5300, debug ? -1 : tl);
  ps.seti(kBoth, 1252, debug ? -1 : tl);
  ps.seti(kBoth, 6406, debug ? -1 : tl);
  if (debug) ps.setd(kStoc, 6616, -1.0);
  ps.seti(kBoth, 1559, tl);
  if (!debug) ps.setd(kStoc, 6616, tl);
}

}  // namespace

void SETMODELPARMS(TVQTYPE *t, int32_t *mode) { SETMODELPARMS_body(t, *mode); }

void SETMODPARAMS(TVQTYPE *t) {
  Pass ps{t};
  int32_t level = 0;
  if ((t->slvLogOn & 1) != 0) {
    level = ps.iv("SOLVLG");
    if (level < 0) level = 0;
  }
  const int32_t resets[] = {6607, 5320, 4035, 2503, 1555};
  for (int32_t id : resets) {
    int32_t i = id, z = 0;
    (void)pxw_set_model_int_parameter(t, &i, &z);
  }
  int32_t path = t->solve.solvePath;
  if (path <= 0) return;
  int32_t id = 0;
  int32_t cls = t->modelClass;
  if (t->stochFlag >= 0) id = 6607;
  else if (path == 1) id = 6416;
  else if (path == 2) id = 2503;
  else if (path == 3) id = 5320;
  else if (path == 4) id = cls == 1 || cls == 2 || cls == 10 ? 4035 : 2503;
  else if (path == 5) id = 1555, level = level > 100 ? 100 : level;
  else if (path == 7) id = 8012;
  if (id == 0) return;
  int32_t rc = pxw_set_model_int_parameter(t, &id, &level), once = 0;
  CHKPXERR(t, &rc, &once);
}

void PASSPARAMS(TVQTYPE *t) {
  Pass ps{t};
  core_setfield(t->msg.routineName, 800, "PXsetParameter");
  core_setfield(t->msg.text1, 800, "PXsetParameter");
  const int32_t threads = GETNTHREADS(t);
  const int32_t mtmode = ps.iv("MTMODE"), global = ps.iv("GLOBAL"), dercmp = ps.iv("DERCMP");
  const int32_t cutapp = ps.iv("CUTAPP"), stage = t->stochFlag;
  ps.seti(kBoth, 1053, 0);
  ps.seti(kBoth, 5409, threads != 1 && mtmode != 2 ? 1 : 0);
  ps.seti(kBoth, 2550, 1);
  ps.seti(kModel, 4034, 0);
  ps.seti(kBoth, 1562, global);
  ps.seti(kBoth, 5417, global);
  ps.setd(kBoth, 1254, ps.dv("FLFTOL"));
  ps.setd(kBoth, 2506, ps.dv("FNFTOL"));
  ps.setd(kBoth, 5306, ps.dv("RELINT"));
  ps.setd(kBoth, 2507, ps.dv("NOPTOL"));
  ps.seti(kBoth, 2520, dercmp <= 1 ? 2 : dercmp == 2 ? 1 : 0);
  ps.seti(kBoth, 2505, dercmp <= 2 ? 0 : dercmp == 3 ? 3 : 1);
  SETMODELPARMS_body(t, 0);
  ps.seti(kBoth, 5317, cutapp == 2 ? 5 : 0);
  ps.seti(kBoth, 5318, cutapp == 1 ? 1 : cutapp == 2 ? 10 : 0);
  ps.setd(kBoth, 5305, ps.dv("ABSINT"));
  ps.seti(kBoth, 5319, ps.iv("HEURIS"));
  const bool hurdle = t->wsInt[P_HURDLE] != 0;
  ps.seti(kModel, 5323, hurdle ? 1 : 0);
  if (hurdle) ps.setd(kModel, 5322, t->wsDbl[P_HURDLE]);
  ps.setd(kBoth, 5347, ps.dv("IPTOLA"));
  const double iptolr = ps.dv("IPTOLR");
  ps.setd(kBoth, 5308, iptolr > 1e-10 ? iptolr : 1e-10);
  const int32_t tim2rl = ps.iv("TIM2RL");
  ps.seti(kEnv, 5301, tim2rl);
  if (t->solve.solvePath == 3 && ps.iv("XSOLVR") != 0) ps.setd(kBoth, 5307, iptolr);
  ps.seti(kModel, 5301, tim2rl);
  if (tim2rl <= 0) ps.setd(kModel, 5307, iptolr);
  const int32_t nodesl = ps.iv("NODESL");
  ps.seti(kBoth, 5304, nodesl >= 1 && nodesl <= 6 ? nodesl : 4);
  ps.seti(kBoth, 2509, ps.iv("NSTEEP"));
  ps.seti(kBoth, 2508, ps.iv("NCRASH"));
  ps.seti(kBoth, 2510, ps.iv("NSLPDR"));
  ps.seti(kBoth, 2511, ps.iv("SELCON"));
  const int32_t prb = ps.iv("PRBLVL");
  ps.seti(kBoth, 5303, prb == 0 ? 1022 : prb == 1 ? 0 : (prb >= 26 ? TVQ_MAXINT : (1 << (prb + 4)) - 2));
  ps.seti(kBoth, 4041, ps.iv("REDUCE") == 0 ? 0 : 126);
  ps.seti(kBoth, 4029, ps.iv("SCALEM"));
  const int32_t primpr = ps.iv("PRIMPR"), dualpr = ps.iv("DUALPR");
  ps.seti(kBoth, 4031, primpr == 1 ? 1 : primpr == 2 ? 0 : -1);
  ps.seti(kBoth, 4037, dualpr >= 1 && dualpr <= 4 ? dualpr - 1 : -1);
  ps.seti(kBoth, 5326, ps.iv("BRANDR"));
  ps.seti(kBoth, 5335, ps.iv("BRANPR") == 0 ? 0 : 4);
  ps.seti(kBoth, 5324, ps.iv("STRONG"));
  ps.seti(kBoth, 5328, ps.iv("REOPTB"));
  ps.seti(kBoth, 5327, ps.iv("REOPTX"));
  ps.seti(kBoth, 5309, ps.iv("MAXCTP"));
  ps.setd(kBoth, 5311, ps.dv("RCTLIM"));
  const char *cuts[] = {"GUBCTS", "FLWCTS", "LFTCTS", "PLOCTS", "DISCTS", "KNPCTS",
                        "LATCTS", "GOMCTS", "COFCTS", "GCDCTS", "OBJCTS", "BASCTS"};
  int32_t mask = 16384;
  for (int32_t k = 0; k < 12; ++k) mask += (2 << k) * (ps.iv(cuts[k]) != 0 ? 1 : 0);
  ps.seti(kBoth, 5314, mask);
  ps.seti(kBoth, 5315, mask - 4096 * (ps.iv("BASCTS") != 0 ? 1 : 0));
  int32_t msw = 1;
  const int32_t nnl = t->gm.nNonlinVars;
  if (nnl > 0) {
    if (ps.iv("MULTIS") != 0 || ps.iv("NSLPSV") != 0) msw = ps.iv("MULTIS");
    else msw = t->nVars + t->nCons <= 12 ? 5 : 1;
  }
  ps.seti(kBoth, 2521, msw);
  ps.seti(kModel, 2519, ps.iv("USEQPR"));
  ps.seti(kModel, 2514, global == 1 || stage > 0 ? 1 : ps.iv("LNRISE"));
  ps.setd(kModel, 5338, ps.dv("LNBIGM"));
  ps.setd(kModel, 5339, ps.dv("LNDLTA"));
  ps.seti(kModel, 5310, ps.iv("MAXCTR"));
  ps.seti(kModel, 5334, ps.iv("HUMNTM"));
  ps.seti(kModel, 1027, ps.iv("DECOMP") == 1 ? 2 : 1);
  ps.setd(kBoth, 6400, ps.dv("GLBOPT"));
  ps.setd(kBoth, 6404, ps.dv("GLBDLT"));
  ps.setd(kBoth, 6405, ps.dv("GLBVBD"));
  ps.seti(kBoth, 6417, ps.iv("GLBUBD"));
  ps.seti(kBoth, 6408, ps.iv("GLBBRN"));
  ps.seti(kBoth, 6412, ps.iv("GLBBXS"));
  const int32_t glbref = ps.iv("GLBREF");
  ps.seti(kBoth, 6414, glbref == 1 ? 2 : glbref == 2 ? 6 : glbref == 3 ? 18 : 0);
  const int32_t nlpver = ps.iv("NLPVER");
  ps.seti(kBoth, 2523, nlpver);
  if (nlpver == 4) {
    int32_t kind = 10;
    ps.check(pxw_set_x_solver_library(t, &kind, core_conopt_path()));
  }
  ps.seti(kBoth, 1552, ps.iv("DBGCLD"));
  ps.seti(kBoth, 1553, ps.iv("DBGWRM"));
  ps.seti(kBoth, 2524, ps.iv("LCRASH"));
  const int32_t bcross = ps.iv("BCROSS");
  ps.seti(kBoth, 1256, 1 - bcross);
  ps.seti(kBoth, 1251, bcross);
  ps.setd(kBoth, 1257, ps.dv("LOPTOL"));
  ps.seti(kBoth, 2526, ps.iv("SECORD"));
  ps.setd(kBoth, 5355, ps.dv("BIGMVL"));
  ps.seti(kBoth, 1054, t->modelClass == 1 && stage < 0 ? ps.iv("ALTOPS") : 1);
  const int32_t refraq = ps.iv("REFRAQ");
  ps.seti(kBoth, 4032, refraq == 0 ? 200 : refraq);
  if (t->traceLevel > 0) ps.seti(kModel, 6619, 7);
  if (stage >= 0) {
    const int32_t spmthd = ps.iv("SPMTHD");
    ps.seti(kStoc, 6601, ps.iv("SPSMSZ"));
    ps.seti(kStoc, 6611, ps.iv("SPSCON"));
    ps.seti(kStoc, 6602, ps.iv("SPSEED"));
    ps.seti(kStoc, 6603, spmthd - 1);
    ps.seti(kStoc, 6632, spmthd == 2 || spmthd == 4 ? 1 : 0);
    ps.seti(kStoc, 6609, stage == 0 ? 0 : ps.iv("SPEXPV"));
    if (stage == 0) ps.seti(kStoc, 6634, -5);
    ps.seti(kStoc, 6613, ps.iv("SPMAXS"));
  }
  ps.setd(kStoc, 6641, ps.dv("SPBIGM"));
  ps.seti(kBoth, 2501, ps.iv("NSLPSV") != 0 ? 8 : 9);
  int32_t nthreads = GETNTHREADS(t);
  if ((t->nIntVars == 0 && nnl == 0 && ps.iv("LCORES") >= 2) || mtmode == 0 || (mtmode == 2 && t->modelClass == 1))
    nthreads = 1;
  ps.seti(kBoth, 1048, nthreads);
  ps.seti(kBoth, 1049, mtmode);
  const int32_t bnpblk = ps.iv("BNPBLK");
  ps.seti(kBoth, 8016, bnpblk == -1 ? 4 : bnpblk == 1 ? 5 : ps.iv("BNPHEU"));
  ps.seti(kModel, 5369, ps.iv("HEUCUT"));
  const bool hrdlms = t->wsInt[P_HRDLMS] != 0;
  ps.seti(kModel, 2554, hrdlms ? 1 : 0);
  if (hrdlms) ps.setd(kModel, 2553, t->wsDbl[P_HRDLMS]);
  SETMODPARAMS(t);
  const int32_t xsolvr = t->wsInt[P_XSOLVR];
  ps.seti(kModel, 4044, xsolvr);
  if (xsolvr > 0) {
    int32_t kind = xsolvr;
    ps.check(pxw_set_x_solver_library(t, &kind, t->xsolvrModule));
  }
  const bool reprod = ps.iv("REPROD") > 0;
  ps.seti(kBoth, 5397, reprod ? 2 : 0);
  ps.seti(kBoth, 2545, reprod ? 400 : -1);
}

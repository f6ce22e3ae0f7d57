/*
 * params.cpp - the 140 SET parameters: their constant table (name, type,
 * default and bounds), restoring defaults, the copies between current values
 * and working settings, lookup by name and setting one parameter by name with
 * its bounds checked.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "hostcb.h"

namespace {

/* name, type (0 special, 1 integer, 2 double), double default/lower/upper,
 * integer default/lower/upper; an upper bound of -1 means none. */
const CoreParamDef kParams[TVQ_NPARAM] = {
  {"ILFTOL", 2, 3e-6, 1e-16, -1.0, 0, 0, 0},
  {"FLFTOL", 2, 1e-7, 1e-16, -1.0, 0, 0, 0},
  {"INFTOL", 2, 0.001, 0.0, -1.0, 0, 0, 0},
  {"FNFTOL", 2, 1e-6, 0.0, -1.0, 0, 0, 0},
  {"RELINT", 2, 8e-6, 1e-32, 1.0, 0, 0, 0},
  {"NOPTOL", 2, 1e-7, 0.0, 1.0, 0, 0, 0},
  {"ITRSLW", 1, 0.0, 0.0, 0.0, 5, 2, -1},
  {"DERCMP", 1, 0.0, 0.0, 0.0, 0, 0, 4},
  {"ITRLIM", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"TIMLIM", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"OBJCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"MXMEMB", 1, 0.0, 0.0, 0.0, 32, 1, -1},
  {"CUTAPP", 1, 0.0, 0.0, 0.0, 2, 0, 2},
  {"ABSINT", 2, 1e-6, 1e-32, 1.0, 0, 0, 0},
  {"HEURIS", 1, 0.0, 0.0, 0.0, 3, 0, 100},
  {"HURDLE", 0, 0.0, 1.0, -1.0, 0, 0, 1},
  {"IPTOLA", 2, 0.0, 0.0, -1.0, 0, 0, 0},
  {"IPTOLR", 2, 1e-5, 0.0, 1.0, 0, 0, 0},
  {"TIM2RL", 1, 0.0, 0.0, 0.0, 100, 0, -1},
  {"NODESL", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"LENPAG", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"LINLEN", 1, 0.0, 0.0, 0.0, 85, 64, 800},
  {"TERSEO", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"STAWIN", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"SPLASH", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"OROUTE", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"WNLINE", 1, 0.0, 0.0, 0.0, 800, 200, -1},
  {"WNTRIM", 1, 0.0, 0.0, 0.0, 400, 100, -1},
  {"STABAR", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"FILFMT", 1, 0.0, 0.0, 0.0, 1, 0, 2},
  {"TOOLBR", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"CHKDUP", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"ECHOIN", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"ERRDLG", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"USEPNM", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"NSTEEP", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"NCRASH", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"NSLPDR", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"SELCON", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"PRBLVL", 1, 0.0, 0.0, 0.0, 0, 0, 7},
  {"SOLVEL", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"REDUCE", 1, 0.0, 0.0, 0.0, 2, 0, 2},
  {"SCALEM", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"PRIMPR", 1, 0.0, 0.0, 0.0, 0, 0, 2},
  {"DUALPR", 1, 0.0, 0.0, 0.0, 0, 0, 4},
  {"DUALCO", 1, 0.0, 0.0, 0.0, 1, 0, 3},
  {"RCMPSN", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"MREGEN", 1, 0.0, 0.0, 0.0, 2, 0, 2},
  {"BRANDR", 1, 0.0, 0.0, 0.0, 0, 0, 2},
  {"BRANPR", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"CUTOFF", 2, 1e-9, 0.0, -1.0, 0, 0, 0},
  {"STRONG", 1, 0.0, 0.0, 0.0, 10, 0, -1},
  {"REOPTB", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"REOPTX", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"MAXCTP", 1, 0.0, 0.0, 0.0, 100, 0, -1},
  {"RCTLIM", 2, 0.75, 0.0, -1.0, 0, 0, 0},
  {"GUBCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"FLWCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"LFTCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"PLOCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"DISCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"KNPCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"LATCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"GOMCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"COFCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"GCDCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"SCLRLM", 1, 0.0, 0.0, 0.0, 1000, 0, -1},
  {"SCLRDL", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"PRNCLR", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"MULTIS", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"USEQPR", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"GLOBAL", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"LNRISE", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"LNBIGM", 2, 100000.0, 0.0, -1.0, 0, 0, 0},
  {"LNDLTA", 2, 1e-6, 0.0, -1.0, 0, 0, 0},
  {"BASCTS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"MAXCTR", 1, 0.0, 0.0, 0.0, 2, 0, -1},
  {"HUMNTM", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"DECOMP", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"GLBOPT", 2, 1e-5, 0.0, 1.0, 0, 0, 0},
  {"GLBDLT", 2, 1e-7, 0.0, -1.0, 0, 0, 0},
  {"GLBVBD", 2, 10000000000.0, 0.0, -1.0, 0, 0, 0},
  {"GLBUBD", 1, 0.0, 0.0, 0.0, 2, 0, 2},
  {"GLBBRN", 1, 0.0, 0.0, 0.0, 5, 0, 5},
  {"GLBBXS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"GLBREF", 1, 0.0, 0.0, 0.0, 3, 0, 3},
  {"SUBOUT", 1, 0.0, 0.0, 0.0, 2, 0, 3},
  {"NLPVER", 1, 0.0, 0.0, 0.0, 3, 3, 4},
  {"DBGCLD", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"DBGWRM", 1, 0.0, 0.0, 0.0, 0, 0, 3},
  {"LCRASH", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"BCROSS", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"LOWMEM", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"FILOUT", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"DBGLVL", 1, 0.0, 0.0, 0.0, 5, 1, 15},
  {"UNARYM", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"LINEAR", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"LOPTOL", 2, 1e-7, 1e-16, -1.0, 0, 0, 0},
  {"SECORD", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"NONNEG", 1, 0.0, 0.0, 0.0, 1, 0, 1},
  {"BIGMVL", 2, 100000000.0, 10.0, -1.0, 0, 0, 0},
  {"KILLSC", 1, 0.0, 0.0, 0.0, 0, 0, 1},
  {"TATSLV", 1, 0.0, 0.0, 0.0, 0, 0, -1},
  {"KBESTS", 1, 0.0, 0.0, 0.0, 1, 1, -1},
  {"LCORES", 1, 0.0, 0.0, 0.0, 1, 1, 4},
  {"LCORE1", 1, 0.0, 0.0, 0.0, 1, 1, 3},
  {"LCORE2", 1, 0.0, 0.0, 0.0, 2, 1, 4},
  {"LCORE3", 1, 0.0, 0.0, 0.0, 3, 1, 4},
  {"LCORE4", 1, 0.0, 0.0, 0.0, 4, 1, 4},
  {"SCALEW", 2, 1000000000000.0, 0.0, -1.0, 0, 0, 0},
  {"REFRAQ", 1, 0.0, 0.0, -1.0, 0, 0, -1},
  {"SPSMSZ", 1, 0.0, 0.0, -1.0, 2, 1, -1},
  {"SPSCON", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"SPSEED", 1, 0.0, 0.0, -1.0, 1031, 1, -1},
  {"SPMTHD", 1, 0.0, 0.0, -1.0, 0, 0, 4},
  {"SPEXPV", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"SPMAXS", 1, 0.0, 0.0, -1.0, 40000, -1, -1},
  {"PRECIS", 1, 0.0, 0.0, -1.0, 7, 1, 17},
  {"LOOPOP", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"HEUCUT", 1, 0.0, 0.0, -1.0, 0, 0, 2},
  {"NUMBIN", 1, 0.0, 0.0, -1.0, 0, 0, -1},
  {"SPBIGM", 2, 100000000.0, 0.0, -1.0, 0, 0, 0},
  {"NSLPSV", 1, 0.0, 0.0, -1.0, 0, 0, 1},
  {"FORCEB", 1, 0.0, 0.0, -1.0, 0, 0, 1},
  {"NTHRDS", 1, 0.0, 0.0, -1.0, 1, 0, -1},
  {"MTMODE", 1, 0.0, 0.0, -1.0, -1, -1, 4},
  {"BNPBLK", 1, 0.0, 0.0, -1.0, 0, -1, -1},
  {"BNPHEU", 1, 0.0, 0.0, -1.0, 1, 1, 2},
  {"REPROD", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"STARTP", 2, 1.2345678, -1e30, 1e30, 0, 0, 0},
  {"HRDLMS", 0, 0.0, -1e30, -1.0, 0, 0, 1},
  {"SOLVLG", 1, 0.0, 0.0, -1.0, 0, 0, -1},
  {"SPSCEN", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"SEPCHR", 1, 0.0, 0.0, -1.0, 0, 0, 3},
  {"ALTOPS", 1, 0.0, 0.0, -1.0, 1, 1, -1},
  {"XSOLVR", 0, 0.0, 0.0, -1.0, 0, 0, 100},
  {"CLRAPI", 1, 0.0, 0.0, -1.0, 0, 0, 1},
  {"SPERRC", 1, 0.0, 0.0, -1.0, 1, 0, 1},
  {"BASEYR", 1, 0.0, 0.0, -1.0, 1900, -1000000000, -1},
  {"IPSTRT", 1, 0.0, 0.0, -1.0, 7, -1, 9},
};

void empty_module(TVQTYPE *t) {
  std::memset(t->xsolvrModule, ' ', sizeof t->xsolvrModule);
  t->xsolvrModule[0] = '\0';
}

}  // namespace

const CoreParamDef &core_param(int32_t n) { return kParams[n - 1]; }

void DEFPARAM(TVQTYPE *t) {
  for (int32_t n = 1; n <= TVQ_NPARAM; ++n) DEFPARAM1(t, &n);
}

void DEFPARAM1(TVQTYPE *t, int32_t *np) {
  int32_t n = *np;
  if (n >= 1 && n <= TVQ_NPARAM) {
    t->parInt[n] = kParams[n - 1].iDef;
    t->parDbl[n] = kParams[n - 1].dDef;
    if (n == P_XSOLVR) empty_module(t);
  }
  SCATTERPARAMS(t);
}

void SCATTERPARAMS(TVQTYPE *t) {
  for (int32_t n = 1; n <= TVQ_NPARAM; ++n) {
    t->wsInt[n] = t->parInt[n];
    t->wsDbl[n] = t->parDbl[n];
  }
  if (t->wsInt[P_XSOLVR] == 0) empty_module(t);
}

void GATHERPARAMS(TVQTYPE *t) {
  for (int32_t n = 1; n <= TVQ_NPARAM; ++n) {
    t->parInt[n] = t->wsInt[n];
    t->parDbl[n] = t->wsDbl[n];
  }
  if (t->wsInt[P_XSOLVR] == 0) empty_module(t);
}

void FINDPARAM(TVQTYPE *, const char *name, int32_t, int32_t *number) {
  *number = 0;
  for (int32_t n = 1; n <= TVQ_NPARAM; ++n)
    if (std::memcmp(name, kParams[n - 1].name, 6) == 0) {
      *number = n;
      return;
    }
}

void SETPARAMBYNAME(TVQTYPE *t, const char *name, int32_t len, int32_t *ival, double *dval,
                    int32_t *status) {
  if (std::memcmp(name, "DEFAUL", 6) == 0) {
    DEFPARAM(t);
    *status = 0;
    return;
  }
  int32_t n = 0;
  FINDPARAM(t, name, len, &n);
  t->msg.iarg[0] = n;
  if (n == 0) {
    std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
    std::memcpy(t->msg.text1, name, 6);
    core_msg(t, 130);
    *status = 1;
    return;
  }
  const CoreParamDef &p = kParams[n - 1];
  bool ok = true;
  if (n == P_HURDLE || n == P_HRDLMS) {
    ok = (*ival == 0 || *ival == 1);
    if (ok) { t->parInt[n] = *ival; t->parDbl[n] = *dval; }
  } else if (n == P_XSOLVR) {
    ok = (*ival >= 0 && *ival <= 100);
    if (ok) { t->parInt[n] = *ival; t->parDbl[n] = 0.0; }
  } else if (p.type == 1) {
    int64_t hi = p.iHi == -1 ? TVQ_MAXINT : p.iHi;
    ok = (*ival <= hi && *ival >= p.iLo);
    if (ok) t->parInt[n] = *ival;
  } else {
    double hi = p.dHi == -1.0 ? t->inf : p.dHi;
    ok = !std::isnan(*dval) && *dval <= hi && *dval >= p.dLo;
    if (ok) t->parDbl[n] = *dval;
  }
  if (!ok) {
    core_msg(t, 129);
    core_blank(t, t->termOut);
    *status = 2;
    return;
  }
  *status = 0;
  SCATTERPARAMS(t);
  if (n == P_STAWIN) SHOWSTATUSWINDOW(&t->parInt[n]);
  if (n == P_STABAR) DISPLAYSTATUSBAR(&t->parInt[n]);
}

/*
 * setcmd.cpp - the SET command (show or change one parameter, restore the
 * defaults, name the external solver module), the exchange of all values
 * with the GUI's options pages, and the test whether parameter changes
 * force the model to be generated again.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"

namespace {

/* Parameters whose change forces a new generation, in comparison order. */
const char *const kGenParms[20] = {"CHKDUP", "USEPNM", "USEQPR", "LNRISE", "LNBIGM", "LNDLTA", "SUBOUT",
                                   "MULTIS", "GLOBAL", "UNARYM", "NONNEG", "KBESTS", "SPSMSZ", "SPSCON",
                                   "SPSEED", "SPMAXS", "LOOPOP", "SPBIGM", "FORCEB", "BNPBLK"};

int32_t param_number(TVQTYPE *t, const char *name) {
  int32_t n = 0;
  FINDPARAM(t, name, 6, &n);
  return n;
}

/* G14.6 as the old-and-new report prints it. */
std::string g14_6(double v) {
  char buf[64];
  double a = std::fabs(v);
  if (a == 0.0) return "   0.00000    ";
  if (a >= 0.0999995 && a < 999999.5) {
    int e = (int)std::floor(std::log10(a)) + 1;
    if (a >= std::pow(10.0, e) - 0.5 * std::pow(10.0, e - 6)) ++e;
    int d = 6 - e;
    if (d < 0) d = 0;
    std::snprintf(buf, sizeof buf, "%10.*f    ", d, v);
    return buf;
  }
  int e = (int)std::floor(std::log10(a)) + 1;
  double m = a / std::pow(10.0, e);
  if (m >= 0.9999995) {
    m /= 10.0;
    ++e;
  }
  std::snprintf(buf, sizeof buf, "%s0.%06.0fE%c%02d", v < 0 ? "-" : "", m * 1e6, e < 0 ? '-' : '+', std::abs(e));
  char out[32];
  std::snprintf(out, sizeof out, "%14s", buf);
  return out;
}

void say(TVQTYPE *t, const std::string &s) { core_say(t, t->termOut, s.c_str()); }

std::string list_int(int32_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12d", v);
  return b;
}
std::string list_dbl(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%25.16G", v);
  return b;
}

void show_current(TVQTYPE *t, int32_t f) {
  const CoreParamDef &p = core_param(f);
  std::string name(p.name, 6);
  if (f == P_HURDLE || f == P_HRDLMS) {
    std::string l = " Current value for parameter " + name;
    l += t->parInt[f] == 0 ? " is: NONE" : " is: " + list_dbl(t->parDbl[f]);
    say(t, l);
    say(t, "         Default value for parameter is: NONE");
  } else if (p.type == 1 || f == P_XSOLVR) {
    say(t, " Current value for parameter " + name + " is: " + list_int(t->parInt[f]));
    say(t, "         Default value for parameter is: " + list_int(p.iDef));
  } else {
    say(t, " Current value for parameter " + name + " is: " + list_dbl(t->parDbl[f]));
    say(t, "         Default value for parameter is: " + list_dbl(p.dDef));
  }
}

void report_change(TVQTYPE *t, int32_t f, int32_t oi, double od) {
  const CoreParamDef &p = core_param(f);
  std::string name(p.name, 6);
  core_blank(t, t->termOut);
  say(t, "   Parameter        Old Value     New Value");
  char buf[128];
  if (f == P_HURDLE || f == P_HRDLMS) {
    bool o = oi != 0, n = t->parInt[f] != 0;
    if (o && n) say(t, "    " + name + "        " + g14_6(od) + g14_6(t->parDbl[f]));
    else if (o) say(t, "    " + name + "        " + g14_6(od) + "      NONE");
    else if (n) say(t, "    " + name + "       " + "       NONE    " + g14_6(t->parDbl[f]));
    else say(t, "    " + name + "       " + "       NONE          NONE");
  } else if (p.type == 1 || f == P_XSOLVR) {
    std::snprintf(buf, sizeof buf, "    %s%14d%14d", p.name, oi, t->parInt[f]);
    say(t, buf);
  } else {
    say(t, "    " + name + "       " + g14_6(od) + g14_6(t->parDbl[f]));
  }
}

void reject(TVQTYPE *t, int32_t f) {
  t->msg.iarg[0] = f;
  core_msg(t, 129);
  core_blank(t, t->termOut);
  t->cmdLen = 0;
}

void empty_text(char *s, int32_t len) {
  std::memset(s, ' ', (size_t)len);
  s[0] = '\0';
}

}  // namespace

bool XSOLVRPROMPT(int32_t *, TVQTYPE *t, int32_t *code, char *module, int32_t ml) {
  *code = 0;
  READREPLY(t, "Solver code (>=0)?", 9);
  if (t->cmdLen == 0) {
    *code = -1;
    return true;
  }
  if (t->cmdLen < t->cursor) return false;
  int32_t st = 1;
  double x = 0.0;
  CMDNUM(t, &st, &x);
  if (st != 0) x = 0.0;
  if (x > 100 || x < 0 || x != std::floor(x)) return false;
  *code = (int32_t)x;
  if (*code == 0) {
    empty_text(module, ml);
    return true;
  }
  READREPLY(t, "Solver module name? ", 10);
  if (t->cmdLen < t->cursor || t->cmdLen < 1) return false;
  int32_t a = t->cursor, b = t->cmdLen;
  if (t->cmdCopy[a - 1] == '\'' || t->cmdCopy[a - 1] == '"') ++a;
  if (b >= a && (t->cmdCopy[b - 1] == '\'' || t->cmdCopy[b - 1] == '"')) --b;
  int32_t n = b - a + 1;
  if (n < 0) n = 0;
  if (n > ml - 1) n = ml - 1;
  std::memset(module, ' ', (size_t)ml);
  std::memcpy(module, t->cmdCopy + a - 1, (size_t)n);
  module[n] = '\0';
  t->cmdLen = 0;
  return true;
}

void SETCMD(int32_t *wh, TVQTYPE *t) {
  GATHERPARAMS(t);
  int32_t f = 0;
  for (;;) {
    READREPLY(t, "Parameter?", 5);
    if (t->cmdLen < 1) {
      core_msg(t, 61);
      return;
    }
    int32_t keep = t->cursor;
    int32_t st = 1;
    double x = 0.0;
    CMDNUM(t, &st, &x);
    if (x > t->inf) x = t->inf;
    if (st == 1) {
      t->cursor = keep;
      char name[7];
      for (int i = 0; i < 6; ++i) {
        int32_t p = keep + i;
        name[i] = p <= t->cmdLen ? t->cmdLine[p - 1] : ' ';
      }
      name[6] = '\0';
      t->cursor = keep + 5;
      if (std::memcmp(name, "DEFAUL", 6) == 0) {
        DEFPARAM(t);
        core_blank(t, t->termOut);
        say(t, " Default parameter values restored.");
        core_blank(t, t->termOut);
        return;
      }
      f = param_number(t, name);
      t->msg.iarg[0] = f;
      if (f == 0) {
        std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
        std::memcpy(t->msg.text1, name, 6);
        core_msg(t, 130);
        t->cmdLen = 0;
        continue;
      }
      break;
    }
    int32_t k = (int32_t)std::fmax(std::fmin(x, 2147483647.0), -2147483647.0);
    t->msg.iarg[0] = k;
    if (st == 0 && k >= 1 && k <= TVQ_NPARAM && x == (double)k) {
      f = k;
      break;
    }
    t->msg.iarg[1] = TVQ_NPARAM;
    core_msg(t, 128);
    t->cmdLen = 0;
  }
  const CoreParamDef &p = core_param(f);
  if (f == P_XSOLVR) {
    char kept[800], mod[800];
    std::memcpy(kept, t->xsolvrModule, 800);
    int32_t code = 0;
    if (!XSOLVRPROMPT(wh, t, &code, mod, 800)) {
      core_msg(t, 61);
      return;
    }
    if (code == -1) {
      show_current(t, f);
      if (LENNUL(t->xsolvrModule, 800) >= 1) {
        core_blank(t, t->termOut);
        say(t, std::string("   Module name: ") + t->xsolvrModule);
      }
      core_blank(t, t->termOut);
      return;
    }
    std::memcpy(t->xsolvrModule, mod, 800);
    int32_t oi = t->parInt[f];
    double od = t->parDbl[f], dv = 0.0;
    int32_t sst = 0;
    SETPARAMBYNAME(t, p.name, 6, &code, &dv, &sst);
    if (sst != 0) {
      std::memcpy(t->xsolvrModule, kept, 800);
      core_msg(t, 61);
      return;
    }
    SCATTERPARAMS(t);
    report_change(t, f, oi, od);
    core_blank(t, t->termOut);
    kept[799] = '\0';
    say(t, std::string("   Old module name: ") + kept);
    core_blank(t, t->termOut);
    say(t, std::string("   New module name: ") + t->xsolvrModule);
    core_blank(t, t->termOut);
    return;
  }
  for (;;) {
    READREPLY(t, "New value?", 5);
    if (t->cmdLen < 1) {
      show_current(t, f);
      core_blank(t, t->termOut);
      return;
    }
    double s = 0.0, x = 0.0;
    int32_t st = 1;
    CMDSIGN(t, &s);
    if (s == 0.0) s = 1.0;
    CMDNUM(t, &st, &x);
    if (x > t->inf) x = t->inf;
    int32_t k = 0;
    if (p.type == 1) {
      if (x > TVQ_MAXINT) x = TVQ_MAXINT;
      k = (int32_t)x;
      if (x != (double)k) {
        reject(t, f);
        continue;
      }
    } else {
      k = (int32_t)std::fmax(std::fmin(x, 2147483647.0), -2147483647.0);
    }
    if (s == -1.0) {
      k = -k;
      x = -x;
    }
    bool hurdle = f == P_HURDLE || f == P_HRDLMS;
    int32_t flag = 1;
    if (st >= 1) {
      t->cursor -= 1;
      bool none = false;
      if (hurdle) {
        char c[4];
        for (char &ch : c) ch = CMDNEXTCH(t);
        none = c[0] == 'N' && c[1] == 'O' && c[2] == 'N' && c[3] == 'E';
      }
      if (!none) {
        reject(t, f);
        continue;
      }
      flag = 0;
      x = 0.0;
    } else {
      bool ok;
      if (hurdle) ok = true;
      else if (p.type == 1) ok = k >= p.iLo && (int64_t)k <= (p.iHi == -1 ? TVQ_MAXINT : p.iHi) && (double)k == x;
      else ok = x >= p.dLo && x <= (p.dHi == -1.0 ? t->inf : p.dHi);
      if (!ok) {
        reject(t, f);
        continue;
      }
    }
    int32_t oi = t->parInt[f];
    double od = t->parDbl[f];
    int32_t iv = hurdle ? flag : k, sst = 0;
    SETPARAMBYNAME(t, p.name, 6, &iv, &x, &sst);
    if (sst != 0) {
      core_msg(t, 61);
      return;
    }
    SCATTERPARAMS(t);
    report_change(t, f, oi, od);
    core_blank(t, t->termOut);
    return;
  }
}

void RETTOLS(TVQTYPE *t, int32_t *count, int32_t *types, double *dval, double *ddef, double *dlo,
             double *dhi, int32_t *ival, int32_t *idef, int32_t *ilo, int32_t *ihi) {
  GATHERPARAMS(t);
  for (int32_t i = 1; i <= TVQ_NPARAM; ++i) {
    const CoreParamDef &p = core_param(i);
    types[i - 1] = p.type;
    dval[i - 1] = t->parDbl[i];
    ddef[i - 1] = p.dDef;
    dlo[i - 1] = p.dLo;
    dhi[i - 1] = p.dHi;
    ival[i - 1] = t->parInt[i];
    idef[i - 1] = p.iDef;
    ilo[i - 1] = p.iLo;
    ihi[i - 1] = p.iHi;
  }
  *count = TVQ_NPARAM;
}

void RECTOLS(TVQTYPE *t, int32_t *count, double *dvals, int32_t *ivals) {
  int32_t n = *count > TVQ_NPARAM ? TVQ_NPARAM : *count;
  for (int32_t i = 1; i <= n; ++i) {
    t->parDbl[i] = dvals[i - 1];
    t->parInt[i] = ivals[i - 1];
  }
  SCATTERPARAMS(t);
}

void SAVEGENPARMS(int32_t *, TVQTYPE *t) {
  GATHERPARAMS(t);
  for (int i = 0; i < 20; ++i) {
    int32_t n = param_number(t, kGenParms[i]);
    t->genParmsI[i] = t->parInt[n];
    t->genParmsD[i] = t->parDbl[n];
  }
}

int32_t GENPARMSCHANGED(TVQTYPE *t) {
  if (t->customChanged & 1) return -1;
  for (int i = 0; i < 20; ++i) {
    int32_t n = param_number(t, kGenParms[i]);
    if (core_param(n).type == 1) {
      if (t->parInt[n] != t->genParmsI[i]) return -1;
    } else if (t->parDbl[n] < t->genParmsD[i] || t->parDbl[n] > t->genParmsD[i]) {
      return -1;
    }
  }
  return 0;
}

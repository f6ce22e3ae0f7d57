/*
 * scalarmodel.cpp - the scalar model: the operator names of the scalar
 * instruction lists, the operand words each operator takes, the primitives
 * that append words and constants to the model's arrays or to a row's own
 * buffers, the row property list, and the release of both. The arrays live
 * in C heap memory (CREALLOC/CFREE) and are exactly the arguments of the
 * library's instruction-list load.
 */
#include <cstdio>
#include <cstring>

#include "core.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "tvqtype.h"

namespace {

const char *const kOpNames[] = {
    "NOOP", "PLUS", "MINUS", "MULTIPLY", "DIVIDE", "POWER", "EQUAL", "NOTEQUAL", "LTOREQ", "GTOREQ",
    "LTHAN", "GTHAN", "AND", "OR", "NOT", "PERCENT", "POSATE", "NEGATE", "ABS", "SQRT",
    "LOG10", "LN", "PI", "SIN", "COS", "TAN", "ATAN2", "ATAN", "ASIN", "ACOS",
    "EXP", "MOD", "E", "TRUE", "IF", "PSN", "PSL", "LGM", "SIGN", "FLOOR",
    "FPA", "FPL", "PEL", "PEB", "PPS", "PPL", "PTD", "PCX", "WRAP", "PBN",
    "PFS", "PFD", "PHG", "RAND", "USER", "SUM", "AVG", "MIN", "MAX", "NPV",
    "EXTAND", "EXTOR", "PUSHNUM", "PUSHVAR", "NORMSDENS", "NORMINV", "TRIAINV", "EXPOINV", "UNIFINV", "MULTINV",
    "USER", "SUMPROD", "SUMIF", "VLOOK", "PUSHNUM", "PUSHVAR", "MULTMULT", "SQR", "SINH", "COSH",
    "TANH", "ASINH", "ACOSH", "ATANH", "LOGB", "LOGX", "LNX", "TRUNC", "NORMSINV", "INT",
    "PUSHSTR", "VPUSHSTR", "PUSHRNDV", "PNORMPDF", "PNORMCDF", "LSQ", "LNPSNX", "LNCPSN", "XEXPNAX", "XNEXPMX",
    "EP_PBT", "EP_PBTINV", "EP_PBNINV", "EP_PCC", "EP_PCCINV", "EP_PCXINV", "EP_EXPN", "EP_PFDINV", "EP_PGA",
    "EP_PGAINV",
    "EP_PGE", "EP_PGEINV", "EP_PGU", "EP_PGUINV", "EP_PHGINV", "EP_PLA", "EP_PLAINV", "EP_PLG", "EP_PLGINV",
    "EP_LGT",
    "EP_LGTINV", "EP_LGNM", "EP_LGNMINV", "EP_NGBN", "EP_NGBNINV", "EP_NRM", "EP_PPT", "EP_PPTINV", "EP_PPSINV",
    "EP_PTDINV",
    "EP_TRIAN", "EP_UNIFM", "EP_PWB", "EP_PWBINV", "EP_NRMINV", "EP_TRIANINV", "EP_EXPNINV", "EP_UNIFMINV",
    "EP_MLTNMINV", "EP_BTDENS",
    "EP_BNDENS", "EP_CCDENS", "EP_CXDENS", "EP_EXPDENS", "EP_FDENS", "EP_GADENS", "EP_GEDENS", "EP_GUDENS",
    "EP_HGDENS", "EP_LADENS",
    "EP_LGDENS", "EP_LGTDENS", "EP_LGNMDENS", "EP_NGBNDENS", "EP_NRMDENS", "EP_PTDENS", "EP_PSDENS", "EP_TDENS",
    "EP_TRIADENS", "EP_UNIFDENS",
    "EP_WBDENS", "EP_RADIANS", "EP_DEGREES", "EP_ROUND", "EP_ROUNDUP", "EP_ROUNDDOWN", "EP_ERF", "EP_PBN",
    "EP_PBB", "EP_PBBINV",
    "EP_BBDENS", "EP_PSS", "EP_PSSDENS", "EP_SSINV", "EP_POSD", "EP_SETS", "EP_CARD", "EP_STDEV", "EP_LMTD",
    "EP_RLMTD",
    "EP_LOGIT", "EP_ALLDIFF", "EP_SIGNPOWER"};
static_assert(sizeof kOpNames / sizeof kOpNames[0] == 183, "one name per opcode 1000..1182");

// The padded names, made once.
struct PaddedNames {
  char text[183][17];
  PaddedNames() {
    for (int i = 0; i < 183; ++i) {
      std::memset(text[i], ' ', 16);
      text[i][16] = '\0';
      std::memcpy(text[i], kOpNames[i], std::strlen(kOpNames[i]));
    }
  }
};

void trace_alloc(TVQTYPE *t, bool ok, int64_t cap) {
  if (t->traceLevel < 1) return;
  char line[120];
  std::snprintf(line, sizeof line, " %sSUCCESSFUL SCALAR INS ALLOCATION OF: %lld", ok ? "" : "UN",
                static_cast<long long>(cap));
  core_say(t, t->curOut, line);
}

}  // namespace

const char *SCALAROPNAME(int32_t code) {
  static const PaddedNames names;
  if (code < 1000 || code > 1182) return nullptr;
  return names.text[code - 1000];
}

int32_t scalar_operands(const int32_t *w) {
  switch (w[0]) {
    case SO_PUSHNUM: case SO_PUSHVAR: case SO_PUSHRNDV: case SO_USER: case SO_MIN: case SO_MAX: case SO_MULTINV:
      return 1;
    case SO_MARKER: return w[1] == 0 ? 3 : 1;
    case SO_EP_POSD: return 2 + 3 * w[2];
    default: return 0;
  }
}

namespace tavr::scal {
int32_t *ins(TVQTYPE *t) { return reinterpret_cast<int32_t *>(t->scal.ins); }
double *consts(TVQTYPE *t) { return reinterpret_cast<double *>(t->scal.consts); }
}  // namespace tavr::scal

void EMITSCALAR(TVQTYPE *t, int32_t *word) {
  TvqScalar &s = t->scal;
  s.insCount += 1;
  tavr::scal::ins(t)[s.insCount - 1] = *word;
}

void RESERVESCALAR(int32_t *, TVQTYPE *t, int32_t *n, int32_t *status) {
  TvqScalar &s = t->scal;
  *status = 0;
  int64_t need = static_cast<int64_t>(s.insCount) + *n;
  if (need <= s.insCap) return;
  int64_t cap;
  if (s.insCap >= 240000000) cap = static_cast<int64_t>(static_cast<float>(1.1f * static_cast<float>(need)));
  else cap = 2 * (static_cast<int64_t>(s.insCap) + *n), cap = cap < 1024 ? 1024 : cap;
  if (cap > TVQ_MAXINT) cap = TVQ_MAXINT;
  int32_t type = 2, count = static_cast<int32_t>(cap), st = 0;
  CREALLOC(&type, &count, &s.ins, &st);
  trace_alloc(t, st == 0, cap);
  if (st != 0) {
    *status = 2;
    return;
  }
  s.insCap = count;
}

void ADDSCALARCONST(int32_t *, TVQTYPE *t, double *value, int32_t *status) {
  TvqScalar &s = t->scal;
  *status = 0;
  if (s.constCount >= s.constCap) {
    int32_t type = 6, count = 2 * s.constCap < 1024 ? 1024 : 2 * s.constCap, st = 0;
    CREALLOC(&type, &count, &s.consts, &st);
    if (st != 0) {
      *status = 2;
      return;
    }
    s.constCap = count;
  }
  tavr::scal::consts(t)[s.constCount] = *value;
  s.constCount += 1;
  int32_t w = s.constCount + s.constBase - 1;
  EMITSCALAR(t, &w);
}

void EMITROWWORD(intptr_t *buf, int32_t *word, int32_t *count) {
  *count += 1;
  reinterpret_cast<int32_t *>(*buf)[*count - 1] = *word;
}

void ADDROWCONST(TVQTYPE *t, double *value, intptr_t *ibuf, int32_t *icount, intptr_t *cbuf, int32_t *ccount,
                 int32_t *ccap, int32_t *status) {
  *status = 0;
  if (*ccount >= *ccap) {
    int32_t type = 6, count = 2 * *ccap < 32 ? 32 : 2 * *ccap, st = 0;
    CREALLOC(&type, &count, cbuf, &st);
    if (st != 0) {
      *status = 2;
      return;
    }
    *ccap = count;
  }
  reinterpret_cast<double *>(*cbuf)[*ccount] = *value;
  *ccount += 1;
  int32_t w = t->scal.constBase + *ccount - 1;
  EMITROWWORD(ibuf, &w, icount);
}

void ADDROWPROP(TVQTYPE *t, int32_t *row, int32_t *kind, int32_t *status) {
  TvqScalar &s = t->scal;
  *status = 0;
  if (s.propCount + 1 > s.propCap) {
    int32_t want = 2 * s.propCap < 256 ? 256 : 2 * s.propCap;
    int32_t type = 2, c1 = want, c2 = want, st = 0;
    CREALLOC(&type, &c1, &s.propRow, &st);
    if (st != 0) {
      *status = 1;
      return;
    }
    CREALLOC(&type, &c2, &s.propKind, &st);
    if (st != 0) {
      *status = 1;
      return;
    }
    s.propCap = c1 < c2 ? c1 : c2;
  }
  reinterpret_cast<int32_t *>(s.propRow)[s.propCount] = *row;
  reinterpret_cast<int32_t *>(s.propKind)[s.propCount] = *kind;
  s.propCount += 1;
}

void TRIMROWPROPS(int32_t *wh, TVQTYPE *t) {
  TvqScalar &s = t->scal;
  if (s.propCap < 1) {
    RLSCBUFS(wh, t);
    return;
  }
  int32_t type = 2, c1 = s.propCount, c2 = s.propCount, st1 = 0, st2 = 0;
  CREALLOC(&type, &c1, &s.propRow, &st1);
  CREALLOC(&type, &c2, &s.propKind, &st2);
  if (st1 == 0 && st2 == 0) s.propCap = c1 < c2 ? c1 : c2;
}

void RLSSCALAR(int32_t *, TVQTYPE *t) {
  TvqScalar &s = t->scal;
  s.constCap = s.constCount = s.insCap = s.insCount = s.constBase = 0;
  intptr_t *cells[] = {&s.consts, &s.rowType, &s.varType, &s.lb, &s.ub, &s.ins, &s.rowStart, &s.rowLen,
                       &s.genRowArr};
  for (intptr_t *c : cells) {
    if (t->scalarMemSwitch != 0) {
      CFREE(c);
    } else {
      int32_t id = static_cast<int32_t>(*c);
      RLSBLK(t, &id);
      *c = 0;
    }
  }
}

void RLSCBUFS(int32_t *, TVQTYPE *t) {
  TvqScalar &s = t->scal;
  CFREE(&s.propRow);
  CFREE(&s.propKind);
  s.propCount = s.propCap = 0;
}

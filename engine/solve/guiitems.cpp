/*
 * guiitems.cpp - single items of the engine state by item code, so that the
 * GUI program can read and change what it needs (parameters that govern its
 * windows, model sizes, memory in use, message arguments, the shared text)
 * without knowing the layout of the engine-state record.
 */
#include <cstring>

#include "core.h"
#include "engine_export.h"
#include "neighbours.h"
#include "tvqtype.h"

namespace {

/* Parameter number of a SET parameter by its six-letter name. */
int32_t param_no(TVQTYPE *t, const char *name) {
  int32_t n = 0;
  FINDPARAM(t, name, 6, &n);
  return n;
}

/* The items that are integer SET parameters, by code. */
const char *int_param_name(int32_t code) {
  switch (code) {
    case 1: return "TERSEO";
    case 16: return "LINLEN";
    case 24: return "LENPAG";
    case 34: return "OROUTE";
    case 35: return "STAWIN";
    case 36: return "WNLINE";
    case 37: return "WNTRIM";
    case 38: return "ITRLIM";
    case 39: return "TIMLIM";
    case 41: return "ERRDLG";
    case 60: return "SCLRLM";
    case 62: return "SCLRDL";
    case 63: return "PRNCLR";
    case 66: return "MXMEMB";
    case 73: return "LNRISE";
    case 78: return "MREGEN";
    default: return nullptr;
  }
}

/* The items that are real SET parameters, by code. */
const char *real_param_name(int32_t code) {
  switch (code) {
    case 2: return "IPTOLR";
    case 4: return "HURDLE";
    case 17: return "ILFTOL";
    case 18: return "FLFTOL";
    case 19: return "INFTOL";
    case 20: return "FNFTOL";
    case 23: return "RELINT";
    case 64: return "CUTOFF";
    default: return nullptr;
  }
}

/* Plain integer words of the state, by code; null when the code is not one. */
int32_t *int_word(TVQTYPE *t, int32_t code) {
  switch (code) {
    case 3: return &t->wsInt[P_HURDLE];
    case 5: return &t->modelLines;
    case 6: return &t->nCons;
    case 7: return &t->nVars;
    case 8: return &t->nIntVars;
    case 14: return &t->guiWords[0];
    case 25: return &t->guiWords[1];
    case 26: return &t->guiWords[2];
    case 27: return &t->gm.objRow;
    case 28: return &t->guiWords[3];
    case 29: return &t->traceLevel;
    case 31: return &t->comp.numScalars;
    case 32: return &t->comp.numAttrs;
    case 33: return &t->comp.numRowNames;
    case 40: return &t->gm.nNonlinRows;
    case 51: return &t->guiWords[4];
    case 52: return &t->guiWords[5];
    case 53: return &t->guiWords[6];
    case 54: return &t->guiWords[7];
    case 61: return &t->guiWords[8];
    case 67: return &t->genRows;
    case 68: return &t->nVars;
    case 76: return &t->lineCapacity;
    case 77: return &t->setCount;
    case 79: return &t->guiWords[9];
    case 81: return &t->guiWords[10];
    case 83: return &t->comp.titleLen;
    case 85: return &t->solve.nesting;
    case 86: return &t->guiWords[11];
    case 88: return &t->guiWords[12];
    case 89: return &t->guiWords[13];
    case 90: return &t->msg.iarg[0];
    case 91: return &t->msg.iarg[1];
    case 92: return &t->msg.iarg[2];
    default: return nullptr;
  }
}

/* An output unit or command source as the 32-bit word the GUI compares. */
int32_t unit_word(intptr_t unit) { return static_cast<int32_t>(unit); }

int32_t words_in_use(const TVQTYPE *t) { return t->bt.totalWords - t->bt.freeWords; }

}  // namespace

extern "C" {

TVQ_EXPORT int32_t LINKTOTAVR(int32_t *wh, TVQTYPE *t, int32_t *flag, int32_t *code, double *dval,
                              int32_t *ival) {
  if (t == nullptr || flag == nullptr || code == nullptr || dval == nullptr || ival == nullptr) return 0;
  const bool set = *flag == 1;
  const int32_t c = *code;
  if (const char *name = int_param_name(c)) {
    const int32_t n = param_no(t, name);
    if (n > 0) {
      if (set) t->wsInt[n] = *ival;
      else *ival = t->wsInt[n];
      return 0;
    }
  }
  if (const char *name = real_param_name(c)) {
    const int32_t n = param_no(t, name);
    if (n > 0) {
      if (set) t->wsDbl[n] = *dval;
      else *dval = t->wsDbl[n];
      return 0;
    }
  }
  if (int32_t *word = int_word(t, c)) {
    if (set) *word = *ival;
    else *ival = *word;
    return 0;
  }
  switch (c) {
    case 10: *ival = words_in_use(t) % (1 << 30); return 0;
    case 80: *ival = words_in_use(t) / (1 << 30); return 0;
    case 11: *ival = t->bt.totalWords; return 0;
    case 75: *ival = t->bt.totalWords / 1048576 * 4; return 0;
    case 69: {
      const int32_t global = param_no(t, "GLOBAL");
      *ival = (t->gm.nNonlinVars > 0 && global > 0 && t->wsInt[global] >= 1) ? 1 : 0;
      return 0;
    }
    case 15:
      // A command source is a stream handle: it is shown, never set, here.
      if (!set) *ival = unit_word(t->curSource);
      return 0;
    case 42:
      if (!set) *ival = unit_word(t->curOut);
      return 0;
    case 43:
      if (!set) *ival = unit_word(t->termOut);
      return 0;
    case 21:
      if (!set) *ival = t->lineBlk > 0 ? t->bt.start[t->lineBlk] : 0;
      return 0;
    case 22:
      if (!set) *ival = t->textBlk > 0 ? t->bt.start[t->textBlk] : 0;
      return 0;
    case 30:
      if (*flag == 0) {
        // The line table holds each line's start and one entry past the last.
        *ival = 0;
        if (t->modelLines > 0 && t->lineBlk > 0 && wh != nullptr)
          *ival = blk_i(wh, t, t->lineBlk)[t->modelLines] - 1;
      }
      return 0;
    case 65:
      if (!set) *ival = t->gm.objRow > 0 ? -t->solve.objSense : 0;
      return 0;
    case 72:
      if (set) SETSYNTAXMODE(t, ival);
      else *ival = t->syntaxMode;
      return 0;
    default:
      if (*flag == 0) {
        *ival = -1;
        *dval = -1.0;
      }
      return 0;
  }
}

TVQ_EXPORT int32_t LINKTOTAVRTEXT(int32_t *, TVQTYPE *t, int32_t *flag, int32_t *code, char *text, int32_t) {
  if (t == nullptr || flag == nullptr || code == nullptr || text == nullptr) return 0;
  char buffer[800];
  std::memset(buffer, ' ', sizeof buffer);
  size_t i = 0;
  for (; i < sizeof buffer; ++i) {
    buffer[i] = text[i];
    if (text[i] == '\0') break;
  }
  if (i == sizeof buffer) buffer[sizeof buffer - 1] = '\0';
  if (*code != 1) return 0;
  if (*flag == 1) std::memcpy(t->msg.text1, buffer, sizeof buffer);
  else std::memcpy(text, t->msg.text1, sizeof buffer);
  return 0;
}

}  // extern "C"

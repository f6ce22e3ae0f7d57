/*
 * commnd.cpp - the terminal command interpreter COMMND: the command cycle
 * (read a line, match its first word against the command table, refuse what
 * a hidden model forbids, carry the command out), the inline commands, the
 * count of consecutive errors with its batch stop, and the PAUS command.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "hostcb.h"
#include "neighbours.h"
#include "apiset.h"
#include "service.h"

/* Routines of the core that only the interpreter calls. */

void DOBIP(int32_t *wh, TVQTYPE *tvq);
void RTavroDelete(TVQTYPE *tvq);

namespace {

enum Cmd : int32_t {
  C_MODEL = 1, C_LOOK, C_QUIT, C_COM, C_CAT, C_TAKE, C_GO, C_DEL, C_EXT, C_ALT, C_DIV, C_RVRT, C_REV,
  C_TRACE, C_EDIT, C_SOLU, C_NONZ, C_SAVE, C_GENL, C_GEN, C_HELP, C_PAGE, C_IPTOL, C_RANGE, C_TERS,
  C_VERB, C_BAT, C_MEM, C_CLRMEM, C_SMPS, C_X31, C_PAUS, C_TIME, C_MIN, C_MAX, C_BIP, C_WIDTH, C_HMODEL,
  C_HIDE, C_SET, C_X41, C_X42, C_FREEZE, C_NONE44, C_STATS, C_PICTURE, C_RMPS, C_FRMPS, C_DBUID, C_DBPWD,
  C_DEBUG, C_SMPI, C_INT, C_GIN, C_FREE, C_SLB, C_SUB, C_APISET, C_DUAL, C_VECTOR, C_XDETEQ, C_SCENE,
  C_RMPI, C_SHOWNL, C_HEXT, C_SLPF, C_RLPF, C_SOLVERPAR, C_LISTFIX, C_VERSION
};

/* State of one COMMND call that lives from command to command. */
struct Session {
  int32_t *wh;
  TVQTYPE *t;
  int32_t errors = 0;
  bool help = false;
  char password[64];
  int32_t pwLen = 0;
  int32_t maxLine = TVQ_LINE_CAP;
  bool quit = false;
};

void disregard(TVQTYPE *t) {
  core_msg(t, 61);
  t->cmdLen = 0;
}

bool needs_model(TVQTYPE *t) {
  if (t->modelLines > 0) return true;
  core_msg(t, 5);
  t->cmdLen = 0;
  return false;
}

void old_new_int(TVQTYPE *t, int32_t oldv, int32_t newv) {
  char line[64];
  core_blank(t, t->termOut);
  std::snprintf(line, sizeof line, " Old value:%8d", oldv);
  core_say(t, t->termOut, line);
  std::snprintf(line, sizeof line, " New value:%8d", newv);
  core_say(t, t->termOut, line);
  core_blank(t, t->termOut);
}

/* G20.8: fixed notation when the exponent allows, else E notation. */
void g20_8(double v, char *out) {
  double a = std::fabs(v);
  if (a == 0.0 || (a >= 0.1 && a < 1e8)) {
    int e = a == 0.0 ? 0 : (int)std::floor(std::log10(a)) + 1;
    int d = 8 - e;
    if (d < 0) d = 0;
    std::snprintf(out, 32, "%16.*f    ", d, v);
  } else {
    std::snprintf(out, 32, "%20.7E", v);
  }
}

int32_t solver(Session &s, int32_t mode, int32_t arg7 = 0, const char *text = " ", int32_t tlen = 1) {
  int32_t z = 0, m = mode, a7 = arg7, flag = -1;
  return SOLVER(s.wh, s.t, &m, &z, &z, &z, &a7, text, tlen, &flag);
}

/* Reads a signed number reply; false when nothing numeric was given. */
bool signed_number(TVQTYPE *t, double *v) {
  double sign = 0.0, x = 0.0;
  int32_t st = 1;
  CMDSIGN(t, &sign);
  if (sign == 0.0) sign = 1.0;
  CMDNUM(t, &st, &x);
  if (st != 0) return false;
  *v = sign * x;
  return true;
}

void read_model(Session &s, int32_t append, int32_t kind, int32_t syntax, int32_t single) {
  int32_t pl = s.t->passwordLimit;
  READMODELTEXT(&append, s.wh, s.t, &kind, &pl, &syntax, &single, s.password, 56, &s.pwLen);
}

void cmd_hide(Session &s) {
  TVQTYPE *t = s.t;
  if (!needs_model(t)) return;
  READREPLY(t, "Password? ", 5);
  for (;;) {
    if (t->cmdLen < 1 || t->cursor > t->cmdLen) {
      disregard(t);
      return;
    }
    int32_t n = t->cmdLen - t->cursor + 1;
    if (n > t->passwordLimit) {
      t->msg.iarg[0] = t->passwordLimit;
      core_msg(t, 110);
      t->cmdLen = 0;
      READREPLY(t, "Password? ", 5);
      continue;
    }
    char reply[64];
    std::memset(reply, ' ', sizeof reply);
    std::memcpy(reply, t->cmdCopy + t->cursor - 1, (size_t)n);
    if (t->hidden > 0) {
      if (std::memcmp(reply, s.password, 56) == 0) {
        t->hidden = 0;
        core_blank(t, t->termOut);
        core_say(t, t->termOut, " Model is no longer hidden.");
        core_blank(t, t->termOut);
      } else {
        core_msg(t, 112);
      }
      return;
    }
    std::memcpy(s.password, reply, 56);
    t->cmdLen = 0;
    READREPLY(t, "Please reenter password to verify:", 17);
    if (t->cmdLen < 1 || t->cursor > t->cmdLen) {
      disregard(t);
      return;
    }
    int32_t m = t->cmdLen - t->cursor + 1;
    if (m != n || std::memcmp(t->cmdCopy + t->cursor - 1, s.password, (size_t)n) != 0) {
      core_msg(t, 114);
      return;
    }
    t->hidden = 2;
    core_blank(t, t->termOut);
    core_say(t, t->termOut, " Model is now hidden.");
    core_blank(t, t->termOut);
    s.pwLen = n;
    t->traceLevel = 0;
    return;
  }
}

void cmd_dbtext(TVQTYPE *t, bool uid) {
  READREPLY(t, uid ? "Database user id? " : "Database password?", 9);
  char *dst = uid ? t->dbUid : t->dbPwd;
  int32_t *len = uid ? &t->dbUidLen : &t->dbPwdLen;
  if (t->cmdLen < 1 || t->cursor > t->cmdLen) {
    *len = 0;
    dst[0] = '\0';
    return;
  }
  int32_t n = t->cmdLen - t->cursor + 1;
  if (n > t->dbTextCap) n = t->dbTextCap;
  std::memcpy(dst, t->cmdCopy + t->cursor - 1, (size_t)n);
  dst[n] = '\0';
  *len = n;
  t->cmdLen = 0;
}

void cmd_save(Session &s) {
  TVQTYPE *t = s.t;
  if (!needs_model(t)) return;
  intptr_t stream = 0;
  int32_t mode = 0;
  (void)OPENCMDFILE(t, &stream, &mode);
  if (stream == 0) return;
  intptr_t saved = t->curOut;
  t->curOut = stream;
  if (t->hidden == 0) {
    int32_t first = 1, last = t->modelLines, mode = 0, header = 1, noCheck = 0, numbers = 1, indent = 0;
    LOOK2(s.wh, t, &first, &last, &mode, " ", 1, &header, &noCheck, &numbers, &indent);
  } else {
    int32_t st = 0;
    WRITEHIDDEN(s.wh, t, s.password, 56, &s.pwLen, &st);
    if (st == 1) core_msg(t, (t->settingBits & 2) ? 175 : 0);
    else if (st == 2) core_msg(t, 115);
  }
  std::fclose(reinterpret_cast<FILE *>(stream));
  t->curOut = saved;
}

void cmd_time(TVQTYPE *t) {
  int32_t day = 0;
  double secs = 0.0;
  DAYNUMBER(&day);
  CLOCKSECS(&secs);
  double tt = (double)(day - t->startDay) * 86400.0 + secs - t->startSecs;
  int32_t hours = (int32_t)(tt / 3600.0);
  tt -= 3600.0 * hours;
  int32_t minutes = (int32_t)(tt / 60.0);
  double seconds = tt - 60.0 * minutes;
  char line[80];
  std::snprintf(line, sizeof line, "  Cumulative HR:MIN:SEC =%4d:%2d:%5.2f", hours, minutes, seconds);
  core_blank(t, t->curOut);
  core_say(t, t->curOut, line);
  core_blank(t, t->curOut);
}

void help_text(Session &s, int32_t topic) {
  TVQTYPE *t = s.t;
  if (!HELPTEXT) return;
  intptr_t u = t->termOut;
  HELPTEXT(s.wh, t, &topic, &u);
  if (t->curOut != t->termOut) {
    u = t->curOut;
    HELPTEXT(s.wh, t, &topic, &u);
  }
}

/* Carries out command c; the cursor is still on its keyword. */
void run_command(Session &s, int32_t c) {
  TVQTYPE *t = s.t;
  int32_t *wh = s.wh;
  int32_t flag = -1;
  switch (c) {
    case C_MODEL:
      SKIPWORD(t, &flag);
      read_model(s, 0, 0, 0, 0);
      break;
    case C_HMODEL: {
      int32_t kind = 2;
      const char *tag = "HMODEL:";
      t->cursor = 0;
      bool differs = false;
      for (int i = 0; i < 7 && t->cursor < t->cmdLen; ++i) {
        int32_t c0 = t->cursor + 1;
        while (c0 <= t->cmdLen && t->cmdLine[c0 - 1] == ' ') ++c0;
        t->cursor = c0;
        if (c0 > t->cmdLen) break;
        if (t->cmdLine[c0 - 1] != tag[i]) {
          differs = true;
          break;
        }
      }
      if (!differs) kind = 1;
      t->cursor = t->cmdLen + 1;
      t->traceLevel = 0;
      read_model(s, 0, kind, 0, 0);
      break;
    }
    case C_EXT: read_model(s, 1, 0, t->syntaxMode, 0); break;
    case C_HEXT: read_model(s, 1, 2, t->syntaxMode, 0); break;
    case C_MIN:
    case C_MAX:
      t->cursor = 1;
      read_model(s, 0, 0, 1, 0);
      break;
    case C_INT: case C_GIN: case C_FREE: case C_SLB: case C_SUB:
      if (!needs_model(t)) break;
      if (t->syntaxMode != 1 || t->hidden > 0) {
        disregard(t);
        break;
      }
      read_model(s, 1, 0, t->syntaxMode, 1);
      break;
    case C_LOOK: {
      if (!needs_model(t)) break;
      SKIPWORD(t, &flag);
      int32_t first = 0, last = 0;
      GETLINERANGE(wh, t, &first, &last);
      t->pageLines = 0;
      if (first >= 1) {
        core_blank(t, t->curOut);
        int32_t mode = 0, header = 0, noCheck = 0, numbers = 1, indent = 0;
        LOOK2(wh, t, &first, &last, &mode, " ", 1, &header, &noCheck, &numbers, &indent);
        core_blank(t, t->curOut);
      }
      break;
    }
    case C_DEL: {
      if (!needs_model(t)) break;
      SKIPWORD(t, &flag);
      int32_t first = 0, last = 0;
      GETLINERANGE(wh, t, &first, &last);
      if (first < 1) {
        disregard(t);
        break;
      }
      DELLINES(wh, t, &first, &last);
      break;
    }
    case C_ALT: {
      if (!needs_model(t)) break;
      ALTCMD(wh, t);
      if (t->lineBlk > 0 && t->textBlk > 0) {
        int32_t n = blk_i(wh, t, t->lineBlk)[t->modelLines];
        int32_t type = 1, st = 0;
        if (n < 1) n = 1;
        SETBLK(&type, &n, wh, t, &t->textBlk, &st);
        if (st == 0) t->textCap = n;
      }
      break;
    }
    case C_SAVE: cmd_save(s); break;
    case C_SMPS: case C_SMPI: case C_SLPF: {
      intptr_t stream = 0;
      int32_t mode = 0;
      int32_t k = t->cursor;
      (void)OPENCMDFILE(t, &stream, &mode);
      if (stream) std::fclose(reinterpret_cast<FILE *>(stream));
      (void)k;
      const char *name = t->cmdCopy + (t->cursor > 0 ? t->cursor - 1 : 0);
      int32_t nl = (int32_t)std::strlen(name);
      (void)solver(s, c == C_SMPS ? 3 : 7, 0, name, nl > 0 ? nl : 1);
      break;
    }
    case C_SOLU: case C_NONZ: {
      if (!needs_model(t)) break;
      if (t->compCount1 == 0 && t->compCount2 == 0) {
        core_msg(t, 104);
        t->cmdLen = 0;
        break;
      }
      char text[TVQ_LINE_CAP], name[TVQ_LINE_CAP];
      int32_t tl = 0, nl = 0, one = 1;
      READQUOTED(t, text, TVQ_LINE_CAP, &one, &tl);
      READNAMEARG(t, name, TVQ_LINE_CAP, &one, &nl);
      int32_t summary = tl > 0 ? 0 : -1;
      if (tl == 0) RESULTSUMMARY(wh, t);
      if (t->solStatus != 12) {
        int32_t mode = c == C_SOLU ? 1 : 0, zero = 0;
        OUTSOL(wh, t, &mode, text, tl, name, nl, &summary, &zero);
      }
      break;
    }
    case C_GO: {
      int32_t m = -1;
      CLRSTS(&m);
      (void)solver(s, 0);
      break;
    }
    case C_GEN: (void)solver(s, 1); break;
    case C_STATS: (void)solver(s, 4); break;
    case C_SHOWNL: (void)solver(s, 22); break;
    case C_LISTFIX: (void)solver(s, 26); break;
    case C_DUAL:
      if (needs_model(t)) (void)solver(s, 12);
      break;
    case C_XDETEQ:
      if (needs_model(t)) (void)solver(s, 16);
      break;
    case C_VECTOR:
      if (needs_model(t) && !solver(s, 14)) disregard(t);
      break;
    case C_PICTURE: {
      SKIPWORD(t, &flag);
      int32_t mode = 6, size = 4;
      int32_t k = t->cursor;
      while (k <= t->cmdLen && t->cmdLine[k - 1] == ' ') ++k;
      if (k <= t->cmdLen) {
        t->cursor = k - 1;
        NEXTCMDWORD(t);
        char ch = t->cmdLine[t->cursor - 1];
        if (ch == 'L') mode = 23;
        else if (ch == 'B') {
          mode = 24;
          int32_t j = t->cursor + 1;
          while (j <= t->cmdLen && t->cmdLine[j - 1] == ' ') ++j;
          if (j <= t->cmdLen) {
            NEXTCMDWORD(t);
            int32_t st = 1;
            double v = 0;
            CMDNUM(t, &st, &v);
            if (st == 0) size = (int32_t)v;
          }
        }
      }
      (void)solver(s, mode, size);
      break;
    }
    case C_SCENE: {
      if (!needs_model(t)) break;
      READREPLY(t, "Scenario index? ", 8);
      double v = 0;
      if (t->cmdLen < 1 || !signed_number(t, &v)) break;
      double k = std::trunc(v);
      if (std::fabs(v - k) > 0.00001) {
        disregard(t);
        break;
      }
      (void)solver(s, 19, (int32_t)k);
      break;
    }
    case C_TRACE: {
      READREPLY(t, "Trace level?", 6);
      double v = 0;
      if (t->cmdLen < 1 || !signed_number(t, &v)) break;
      if (v > 5) v = 5;
      int32_t nv = (int32_t)std::trunc(v);
      old_new_int(t, t->traceLevel, nv);
      t->traceLevel = nv;
      break;
    }
    case C_PAGE: {
      SKIPWORD(t, &flag);
      READREPLY(t, "Page length?", 6);
      int32_t st = 1;
      double v = 0;
      if (t->cmdLen >= 1) CMDNUM(t, &st, &v);
      if (t->cmdLen < 1 || st != 0 || v < 0 || v > TVQ_MAXINT) {
        disregard(t);
        break;
      }
      int32_t nv = (int32_t)v;
      old_new_int(t, t->wsInt[P_LENPAG], nv);
      t->wsInt[P_LENPAG] = nv;
      break;
    }
    case C_WIDTH: {
      READREPLY(t, "Terminal width? ", 8);
      if (t->cmdLen < 1) {
        disregard(t);
        break;
      }
      int32_t st = 1;
      double v = 0;
      CMDNUM(t, &st, &v);
      int32_t w = (st == 0 && std::fabs(v) < TVQ_MAXINT) ? (int32_t)v : 0;
      if (st != 0 || std::fabs(v) >= TVQ_MAXINT || w < 64 || w > s.maxLine) {
        t->msg.iarg[0] = 64;
        t->msg.iarg[1] = s.maxLine;
        core_msg(t, 106);
        t->cmdLen = 0;
        break;
      }
      old_new_int(t, t->wsInt[P_LINLEN], w);
      t->wsInt[P_LINLEN] = w;
      break;
    }
    case C_IPTOL: {
      READREPLY(t, "IPTOL?", 3);
      int32_t st = 1;
      double v = 0;
      if (t->cmdLen >= 1) CMDNUM(t, &st, &v);
      if (t->cmdLen < 1 || st != 0 || v < 0 || v > 1) {
        disregard(t);
        break;
      }
      char a[32], b[32], line[64];
      g20_8(t->iptol, a);
      g20_8(v, b);
      core_blank(t, t->termOut);
      std::snprintf(line, sizeof line, " Old value:%s", a);
      core_say(t, t->termOut, line);
      std::snprintf(line, sizeof line, " New value:%s", b);
      core_say(t, t->termOut, line);
      core_blank(t, t->termOut);
      t->iptol = v;
      break;
    }
    case C_TIME: cmd_time(t); break;
    case C_BAT: t->batch = t->batch - 1 < 0 ? -(t->batch - 1) : t->batch - 1; break;
    case C_TERS: t->wsInt[P_TERSEO] = 1; break;
    case C_VERB: t->wsInt[P_TERSEO] = 0; break;
    case C_HIDE: cmd_hide(s); break;
    case C_DBUID: cmd_dbtext(t, true); break;
    case C_DBPWD: cmd_dbtext(t, false); break;
    case C_FREEZE: {
      char d1[800], d2[800];
      std::memset(d1, ' ', sizeof d1);
      std::memset(d2, ' ', sizeof d2);
      int32_t pl = t->pathLimit, st = 0;
      PUTCONFIG(t, d1, 800, d2, 800, &pl, &st);
      if (st & 2) {
        core_msg(t, 131);
        break;
      }
      char line[800];
      core_blank(t, t->termOut);
      core_say(t, t->termOut, " Parameters successfully saved to file:");
      int32_t n = 0;
      while (n < 750 && t->cfgPath[n] != '\0') ++n;
      std::snprintf(line, sizeof line, "   %.*s", n, t->cfgPath);
      core_say(t, t->termOut, line);
      core_blank(t, t->termOut);
      break;
    }
    case C_COM: case C_CAT: {
      int32_t mode = c == C_COM ? 0 : 1;
      intptr_t u = t->termOut;
      LISTCOMMANDS(t, &u, &mode);
      if (t->curOut != t->termOut) {
        u = t->curOut;
        LISTCOMMANDS(t, &u, &mode);
      }
      break;
    }
    case C_VERSION:
      core_blank(t, t->curOut);
      SHOWVERSION(wh, t);
      break;
    case C_CLRMEM: {
      intptr_t saved = t->workAddr;
      INTMEM(wh, t);
      t->workAddr = saved;
      break;
    }
    case C_PAUS: DOPAUSE(t); break;
    case C_GENL: disregard(t); break;
    case C_TAKE: TAKECMD(wh, t); break;
    case C_DIV: {
      int32_t zero = 0, st = 0;
      DODIVE(t, &zero, " ", 1, "wt", 2, &st);
      if (st == 1) core_msg(t, 138);
      else if (st == 2) core_msg(t, 139);
      break;
    }
    case C_RVRT: case C_REV: DORVRT(t); break;
    case C_SET: SETCMD(wh, t); break;
    case C_RANGE: DORANGE(wh, t); break;
    case C_MEM: MEMSTATS(t); break;
    case C_BIP: DOBIP(wh, t); break;
    case C_APISET: APISETCMD(wh, t); break;
    case C_DEBUG: {
      int32_t z = 0;
      DODEBUG(wh, t, &z, &z, &z);
      break;
    }
    case C_RMPS: case C_FRMPS: case C_RMPI: case C_RLPF: {
      int32_t fmt = c == C_RMPI ? 2 : (c == C_RLPF ? 3 : 1);
      int32_t fixed = c == C_RMPS ? 1 : 0;
      IMPORTMODEL(wh, t, &fmt, &fixed);
      break;
    }
    case C_SOLVERPAR: SOLVERPARCMD(wh, t); break;
    default: break;
  }
}

void report_unmatched(TVQTYPE *t, int32_t number) {
  std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  int32_t n = t->cmdLen - k + 1;
  if (n > 64) n = 64;
  if (n > 0) std::memcpy(t->msg.text1, t->cmdLine + k - 1, (size_t)n);
  core_msg(t, number);
}

/* Counts an error; returns true when the interpreter must stop (batch). */
bool count_error(Session &s) {
  TVQTYPE *t = s.t;
  s.errors += 1;
  if (s.errors <= 5) return false;
  if (t->batch >= 1) {
    core_msg(t, 119);
    return true;
  }
  s.errors = 0;
  if (t->curSource != t->termIn) {
    core_msg(t, 8);
    for (int32_t d = t->srcDepth; d >= 1; --d) {
      intptr_t src = t->srcStack[d];
      if (src != t->termIn && src != TVQ_HOSTBUF && src != 0) std::fclose(reinterpret_cast<FILE *>(src));
    }
    t->srcDepth = 0;
    t->curSource = t->termIn;
  }
  return false;
}

}  // namespace

void SETSTABLEFLAG(TVQTYPE *t, int32_t *value) {
  t->busy = *value;
  int32_t host = ~*value;
  SETTAVROSTABILITYFLAG(&host);
}

void DOPAUSE(TVQTYPE *t) {
  intptr_t saved = t->curSource;
  t->curSource = t->termIn;
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  const char *kw = "PAUSE";
  int32_t i = 0;
  while (i < 5 && k <= t->cmdLen && t->cmdLine[k - 1] == kw[i]) {
    ++k;
    ++i;
  }
  char text[TVQ_LINE_CAP + 8];
  std::memset(text, ' ', sizeof text);
  int32_t count = 0;
  if (k <= t->cmdLen) {
    count = t->cmdLen - k + 1;
    std::memcpy(text, t->cmdCopy + k - 1, (size_t)count);
    text[count] = '\0';
  } else {
    text[0] = '\0';
  }
  int32_t r = PAWS(t, text, TVQ_LINE_CAP, &count);
  t->curSource = saved;
  if (r & 1) {
    core_msg(t, 73);
    CLOSECMDFILES(t);
  }
}

void COMMND(int32_t *wh, TVQTYPE *t, intptr_t *context) {
  Session s;
  s.wh = wh;
  s.t = t;
  std::memset(s.password, ' ', sizeof s.password);
  s.maxLine = t->lineCapacity > 0 ? t->lineCapacity : TVQ_LINE_CAP;
  int32_t zero = 0;
  SETSYNTAXMODE(t, &zero);
  t->hostContext = *context;
  bool stop = false;
  while (!stop) {
    t->cmdLen = 0;
    t->cursor = 0;
    t->pageLines = 0;
    PRINTB();
    int32_t idle = 0;
    SETSTABLEFLAG(t, &idle);
    int32_t negFree = -t->bt.freeWords;
    STSMEM(&negFree, &t->bt.totalWords);
    s.help = false;
    std::memcpy(t->curPrompt, t->cmdPrompt, 2);
    t->hostPrompt = 0;
    if (t->quitPending) {
      /* a prompt or the model input met the host's quit: run QUIT now */
      std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
      std::memcpy(t->cmdLine, "QUIT", 4);
      std::memcpy(t->cmdCopy, "QUIT", 4);
      t->cmdLen = 4;
      t->cursor = 1;
    } else {
      NEXTCMDWORD(t);
    }
    t->quitPending = 0;
    if (t->cmdLen < 1) continue;
    std::memcpy(t->curPrompt, t->modelPrompt, 2);
    for (;;) {
      int32_t full = 0;
      int32_t c = MATCHCOMMAND(t, &full);
      if (c == MATCH_NONE || c == MATCH_AMBIGUOUS || c == C_EDIT) {
        report_unmatched(t, c == MATCH_AMBIGUOUS ? 118 : 117);
        stop = count_error(s);
        break;
      }
      if (full) s.errors = 0;
      if (s.help) {
        help_text(s, c);
        break;
      }
      if (t->hidden > 0 && !core_command_hidden_ok(c)) {
        core_msg(t, 111);
        break;
      }
      t->pageLines = 0;
      int32_t busy = -1;
      SETSTABLEFLAG(t, &busy);
      PRINTB();
      if (c == C_QUIT) {
        PRINTB();
        SETSTABLEFLAG(t, &zero);
        stop = true;
        break;
      }
      if (c == C_HELP) {
        int32_t flag = -1;
        SKIPWORD(t, &flag);
        int32_t k = t->cursor < 1 ? 1 : t->cursor;
        while (k <= t->cmdLen && t->cmdLine[k - 1] == ' ') ++k;
        if (k > t->cmdLen) {
          help_text(s, 0);
          break;
        }
        s.help = true;
        t->cursor = k;
        continue; /* match the word after HELP */
      }
      run_command(s, c);
      break;
    }
  }
  if (t->rHandle != 0) {
    RTavroDelete(t);
    t->rHandle = 0;
  }
  CLOSESLVLOG(t);
}

/*
 * apiset.cpp - optimization-library parameters set by identifier: the
 * APISET command and its custom list (kept in a work block of doubles,
 * three per entry), its listing, and READPXPAR, which reads PEXOR.PAR and
 * applies the list to the library model before each use. Also CMDWORD and
 * TRIMTEXT.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "apiset.h"
#include "core.h"
#include "hostcb.h"
#include "neighbours.h"
#include "service.h"

namespace {

void empty_rest(TVQTYPE *t) { t->cmdLen = 0; }

std::string g18_6(double v) {
  char buf[64];
  double a = std::fabs(v);
  if (a == 0.0 || (a >= 0.0999995 && a < 999999.5)) {
    int e = a == 0.0 ? 1 : (int)std::floor(std::log10(a)) + 1;
    if (a != 0.0 && a >= std::pow(10.0, e) - 0.5 * std::pow(10.0, e - 6)) ++e;
    int d = 6 - e;
    if (d < 0) d = 0;
    std::snprintf(buf, sizeof buf, "%14.*f    ", a == 0.0 ? 5 : d, v);
    return buf;
  }
  int e = (int)std::floor(std::log10(a)) + 1;
  double m = a / std::pow(10.0, e);
  if (m >= 0.9999995) {
    m /= 10.0;
    ++e;
  }
  char mant[48];
  std::snprintf(mant, sizeof mant, "%s0.%06.0fE%c%02d", v < 0 ? "-" : "", std::round(m * 1e6), e < 0 ? '-' : '+',
                std::abs(e));
  std::snprintf(buf, sizeof buf, "%18s", mant);
  return buf;
}

/* The word at the cursor compared whole with w. */
bool word_is(const char *word32, const char *w) {
  size_t n = std::strlen(w);
  if (std::memcmp(word32, w, n) != 0) return false;
  return n == 32 || word32[n] == ' ';
}

}  // namespace

void CMDWORD(TVQTYPE *t, char *word32) {
  std::memset(word32, ' ', 32);
  int32_t from = t->cursor < 1 ? 1 : t->cursor;
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  int32_t n = t->cursor - from;
  if (n > 32) n = 32;
  if (n > 0) std::memcpy(word32, t->cmdLine + from - 1, (size_t)n);
}

void TRIMTEXT(const char *src, int32_t, char *dst, int32_t dl, int32_t *flags) {
  int32_t n = (int32_t)strnlen(src, 799);
  int32_t i = 0;
  while (i < n && src[i] == ' ') ++i;
  int32_t k = 0;
  for (; i < n && k < dl - 1; ++i) {
    char c = src[i];
    if ((*flags & 1) && c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    dst[k++] = c;
  }
  while (k > 0 && dst[k - 1] == ' ') --k;
  dst[k] = '\0';
}

void APIPARSTORE(int32_t *wh, TVQTYPE *t, int32_t *id, int32_t *type, double *value, int32_t *status) {
  *status = 0;
  int32_t n = t->customCount, at = 0;
  for (int32_t i = 1; i <= n && at == 0; ++i)
    if (blk_d(wh, t, t->customBlk)[3 * i - 3] == (double)*id) at = i;
  if (at == 0) {
    int32_t etype = 6, size = 3 * (n + 1), st = 0;
    SETBLK(&etype, &size, wh, t, &t->customBlk, &st);
    if (st != 0) {
      if (n == 0) RLSBLK(t, &t->customBlk);
      *status = 1;
      return;
    }
    at = n + 1;
    t->customCount = at;
  }
  double *e = blk_d(wh, t, t->customBlk) + 3 * (at - 1);
  e[0] = *id;
  e[1] = *type;
  e[2] = *value;
  t->customChanged = -1;
}

void APIPARCLEAR(TVQTYPE *t) {
  if (t->customCount <= 0) return;
  RLSBLK(t, &t->customBlk);
  t->customCount = 0;
  t->customChanged = -1;
}

void LISTAPIPARAMS(int32_t *wh, TVQTYPE *t) {
  if (t->customCount < 1) return;
  intptr_t u = t->termOut;
  core_say(t, u, " Custom Pexor API Parameter Settings:");
  core_blank(t, u);
  core_say(t, u, "   Index    Type           Value");
  for (int32_t i = 1; i <= t->customCount; ++i) {
    const double *e = blk_d(wh, t, t->customBlk) + 3 * (i - 1);
    char line[96];
    if (e[1] == 0.0) std::snprintf(line, sizeof line, "%9d    int%17d", (int)e[0], (int)e[2]);
    else std::snprintf(line, sizeof line, "%9d    double%s", (int)e[0], g18_6(e[2]).c_str());
    core_say(t, u, line);
  }
}

void APISETCMD(int32_t *wh, TVQTYPE *t) {
  int32_t id = 0;
  for (;;) {
    READREPLY(t, "API Parameter ID? ", 9);
    if (t->cmdLen < 1) {
      LISTAPIPARAMS(wh, t);
      core_blank(t, t->termOut);
      return;
    }
    int32_t st = 1;
    double x = 0.0;
    CMDNUM(t, &st, &x);
    if (st != 0) {
      char w[32];
      CMDWORD(t, w);
      if (word_is(w, "DEFAULT")) {
        APIPARCLEAR(t);
        core_blank(t, t->termOut);
        core_say(t, t->termOut, " Default Pexor API parameter values restored.");
        core_blank(t, t->termOut);
        return;
      }
      core_msg(t, 228);
      empty_rest(t);
      continue;
    }
    if (x > TVQ_MAXINT) x = TVQ_MAXINT;
    if (x != std::floor(x) || x < 1) {
      core_msg(t, 228);
      empty_rest(t);
      continue;
    }
    id = (int32_t)x;
    break;
  }
  int32_t type = 0;
  for (;;) {
    READREPLY(t, "Int or Double?", 7);
    if (t->cmdLen < 1) return;
    char w[32];
    CMDWORD(t, w);
    if (w[0] == ' ') continue;
    if (word_is(w, "INT")) type = 0;
    else if (word_is(w, "DOUBLE")) type = 1;
    else {
      core_msg(t, 229);
      empty_rest(t);
      continue;
    }
    break;
  }
  double value = 0.0;
  for (;;) {
    READREPLY(t, "Parameter value?", 8);
    if (t->cmdLen < 1) return;
    double sign = 0.0, x = 0.0;
    int32_t st = 1;
    CMDSIGN(t, &sign);
    CMDNUM(t, &st, &x);
    if (st != 0) {
      core_msg(t, 230);
      empty_rest(t);
      continue;
    }
    if (sign == -1.0) x = -x;
    if (type == 0) {
      if (x > TVQ_MAXINT) x = TVQ_MAXINT;
      if (x != std::floor(x)) {
        core_msg(t, 230);
        empty_rest(t);
        continue;
      }
    }
    value = x;
    break;
  }
  int32_t st = 0;
  APIPARSTORE(wh, t, &id, &type, &value, &st);
  if (st == 1) core_msg(t, 0);
  core_blank(t, t->termOut);
  LISTAPIPARAMS(wh, t);
  core_blank(t, t->termOut);
}

void READPXPAR(int32_t *wh, TVQTYPE *t) {
  SETMODPARAMS(t);
  struct stat sb;
  if (stat("PEXOR.PAR", &sb) == 0) {
    if (!t->pexorParAnnounced) {
      if (t->wsInt[P_TERSEO] < 2) core_say(t, t->termOut, " Reading API parameters from: PEXOR.PAR");
      PRINTB();
      t->pexorParAnnounced = -1;
    }
    (void)pxw_read_model_parameter(t, "PEXOR.PAR");
  }
  for (int32_t i = 1; i <= t->customCount; ++i) {
    const double *e = blk_d(wh, t, t->customBlk) + 3 * (i - 1);
    int32_t id = (int32_t)e[0], type = (int32_t)e[1];
    double dv = e[2];
    int32_t iv = (int32_t)dv, r1, r2;
    if (type != 0) {
      r1 = pxw_set_model_dou_parameter(t, &id, &dv);
      r2 = pxw_set_model_stoc_dou_parameter(t, &id, &dv);
    } else {
      r1 = pxw_set_model_int_parameter(t, &id, &iv);
      r2 = pxw_set_model_stoc_int_parameter(t, &id, &iv);
    }
    if (r1 == 0 || r2 == 0) continue;
    t->msg.iarg[0] = id;
    t->msg.iarg[1] = type;
    t->msg.iarg[2] = iv;
    t->msg.narg[0] = dv;
    core_msg(t, 231);
    core_pxfail(t, "PXset*Parameter", r2);
  }
}

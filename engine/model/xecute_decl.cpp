/*
 * xecute_decl.cpp - variable declarations in the statement executor: the
 * domain functions (@GIN, @BIN, free), bounds (@BND and the bound rows),
 * semicontinuous variables, special-ordered and cardinality sets, branching
 * priorities, block membership of rows, all-different sets and @WARN. They
 * take effect while the model is generated, in the pass in which their
 * statement completes (@BND and @SEMIC in every pass); in calc sections
 * they are refused.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "model/xecute_int.h"

namespace tavr::xec {
namespace {

constexpr int32_t kLabelMax = 64;

// Makes the block of `type` hold at least `need` elements (capacity cap,
// common to the lists that share it, is grown by the caller).
bool size_block(Frame &f, int32_t type, int32_t &blk, int32_t cap) {
  int32_t size = cap, st = 0;
  SETBLK(&type, &size, f.wh, f.t, &blk, &st);
  return st == 0;
}

// Grows the lists that share capacity cap so that they take count + 1
// entries: twice the count, at least `floor`.
bool grow_lists(Frame &f, int32_t count, int32_t &cap, int32_t floor,
                std::initializer_list<std::pair<int32_t, int32_t *>> lists) {
  if (count + 1 <= cap) {
    bool all = true;
    for (auto &l : lists)
      if (*l.second <= 0) all = false;
    if (all) return true;
  }
  int32_t want = std::max({2 * (count + 1), floor, cap});
  for (auto &l : lists)
    if (!size_block(f, l.first, *l.second, want)) return false;
  cap = want;
  return true;
}

bool is_int(double v) { return std::fabs(v - std::trunc(v)) <= 1e-6; }

// Position of the end-of-statement code after the declaration code at ip
// (line marks skipped); 0 when the next instruction is something else.
int32_t statement_end(Frame &f) {
  int32_t q = skip_linemarks(f, f.ip + 1);
  if (q > f.iend || f.word(q) != 0) return 0;
  return q;
}

// Empties the stack and continues after the statement's end code.
Next skip_statement(Frame &f) {
  f.sp = 0;
  int32_t q = skip_linemarks(f, f.ip + 1);
  if (q <= f.iend && f.word(q) == 0) q += 2;
  f.ip = q;
  return Next::Jump;
}

// A numeric argument not known yet: the declaration waits for a later pass.
Next wait_for_data(Frame &f) {
  f.notdfl = true;
  *f.notFinished = -1;
  f.ctx->iw[1] = -1;
  f.ctx->iw[2] = f.ip;
  return skip_statement(f);
}

bool is_var(Frame &f, int32_t pos) { return f.kind[pos] == XK_ELEM && f.ref[pos] >= 1; }

// The label of a text entry: blanks dropped except that a blank after
// anything but a comma becomes one comma; letters upper-cased. Status 35
// when longer than 64 characters.
int32_t read_label(Frame &f, int32_t pos, char *label, int32_t *len) {
  int32_t n = static_cast<int32_t>(f.val[pos]);
  const char *s = text_of(f, pos);
  int32_t out = 0;
  char prev = 0;
  for (int32_t k = 0; k < n; ++k) {
    char c = s[k];
    if (c == ' ') {
      if (prev == 0 || prev == ',') continue;
      c = ',';
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    if (out >= kLabelMax) return 35;
    label[out++] = c;
    prev = c;
  }
  *len = out;
  drop_text(f, f.ref[pos]);
  return 0;
}

// Status 85 when the label names another object of the model.
Next name_in_use(Frame &f, const char *label, int32_t len) {
  std::memset(f.ctx->text1, ' ', sizeof f.ctx->text1);
  std::memset(f.ctx->text2, ' ', sizeof f.ctx->text2);
  std::memcpy(f.ctx->text1, label, len);
  std::memcpy(f.ctx->text2, label, len);
  std::memset(f.t->msg.text1, ' ', sizeof f.t->msg.text1);
  std::memcpy(f.t->msg.text1, label, len);
  return fail(f, 85);
}

// Entry of a label in a packed 64-character name table of `count` names; 0
// when absent.
int32_t find_label(Frame &f, int32_t blk, int32_t count, const char *label, int32_t len) {
  if (blk <= 0) return 0;
  char key[kLabelMax];
  std::memset(key, ' ', kLabelMax);
  std::memcpy(key, label, len);
  const char *names = blk_c(f.wh, f.t, blk);
  for (int32_t k = 1; k <= count; ++k)
    if (std::memcmp(names + static_cast<int64_t>(k - 1) * kLabelMax, key, kLabelMax) == 0) return k;
  return 0;
}

void put_label(Frame &f, int32_t blk, int32_t k, const char *label, int32_t len) {
  char *slot = blk_c(f.wh, f.t, blk) + static_cast<int64_t>(k - 1) * kLabelMax;
  std::memset(slot, ' ', kLabelMax);
  std::memcpy(slot, label, len);
}

Next apply_bounds(Frame &f, int32_t var, double lo, double up) {
  int32_t st = 0;
  APPLYBOUNDS(f.wh, f.t, &var, &lo, &up, &st);
  if (st == 0) return Next::Step;
  f.ctx->iw[0] = var;
  return fail(f, st == 1 ? 11 : 12);
}

// Stored bounds, a free pair read as minus and plus infinity.
void stored_bounds(Frame &f, int32_t var, double *lo, double *up) {
  double inf = f.t->inf;
  *lo = blk_d(f.wh, f.t, f.t->varBlk[VT_LB])[var - 1];
  *up = blk_d(f.wh, f.t, f.t->varBlk[VT_UB])[var - 1];
  if (*lo == 0.0 && *up == -inf) {
    *lo = -inf;
    *up = inf;
  }
}

Next sos_member(Frame &f, int32_t code, int32_t lo) {
  TvqGenModel &g = f.t->gm;
  if (f.kind[lo] != XK_TEXT) return fail(f, 3);
  char label[kLabelMax];
  int32_t len = 0;
  if (int32_t st = read_label(f, lo, label, &len); st != 0) return fail(f, st);
  int32_t kind = 0, index = 0;
  FINDNAME(f.wh, f.t, label, len, &kind, &index);
  if (kind != 0) return name_in_use(f, label, len);
  int32_t type = code == -22 ? 4 : -18 - code;  // -19 SOS1, -20 SOS2, -21 SOS3
  int32_t k = find_label(f, g.sosNameBlk, g.sosCount, label, len);
  if (k >= 1 && blk_i(f.wh, f.t, g.sosTypeBlk)[k - 1] != type) return fail(f, 36);
  if (k == 0) {
    int32_t cap = g.sosCap;
    if (!grow_lists(f, g.sosCount, cap, 16, {{2, &g.sosTypeBlk}, {2, &g.sosCardBlk}})) return fail(f, 22);
    int32_t units = cap * 8, names = g.sosNameBlk, st = 0, t7 = 7;
    SETBLK(&t7, &units, f.wh, f.t, &names, &st);
    if (st != 0) return fail(f, 22);
    g.sosNameBlk = names;
    g.sosCap = cap;
    k = ++g.sosCount;
    put_label(f, g.sosNameBlk, k, label, len);
    blk_i(f.wh, f.t, g.sosTypeBlk)[k - 1] = type;
    blk_i(f.wh, f.t, g.sosCardBlk)[k - 1] = -1;
  }
  int32_t arg = lo + 1;
  if (is_var(f, arg)) {
    int32_t cap = g.sosEntCap;
    if (!grow_lists(f, g.sosEntCount, cap, 128, {{2, &g.sosEntSlotBlk}, {2, &g.sosEntGroupBlk}}))
      return fail(f, 22);
    g.sosEntCap = cap;
    int32_t e = ++g.sosEntCount;
    blk_i(f.wh, f.t, g.sosEntSlotBlk)[e - 1] = f.ref[arg];
    blk_i(f.wh, f.t, g.sosEntGroupBlk)[e - 1] = k;
    return Next::Step;
  }
  // @CARD with a count: the set's cardinality, given once.
  double v = f.val[arg];
  int32_t *card = blk_i(f.wh, f.t, g.sosCardBlk) + (k - 1);
  if (code != -22 || v < 0 || !is_int(v) || *card != -1) return fail(f, 8);
  *card = static_cast<int32_t>(std::lround(v));
  return Next::Step;
}

Next alldiff(Frame &f, int32_t lo, int32_t n) {
  TvqGenModel &g = f.t->gm;
  if (f.kind[lo] != XK_TEXT) return fail(f, 3);
  char label[kLabelMax];
  int32_t len = std::min(static_cast<int32_t>(f.val[lo]), kLabelMax);
  const char *s = text_of(f, lo);
  for (int32_t k = 0; k < len; ++k) label[k] = (s[k] >= 'a' && s[k] <= 'z') ? s[k] - 'a' + 'A' : s[k];
  drop_text(f, f.ref[lo]);
  int32_t kind = 0, index = 0;
  FINDNAME(f.wh, f.t, label, len, &kind, &index);
  if (kind != 0) return name_in_use(f, label, len);
  int32_t k = find_label(f, g.adNameBlk, g.adCount, label, len);
  if (k == 0) {
    int32_t cap = g.adCap;
    if (!grow_lists(f, g.adCount, cap, 16, {{2, &g.adLowBlk}, {2, &g.adHighBlk}})) return fail(f, 22);
    int32_t units = cap * 8, names = g.adNameBlk, st = 0, t7 = 7;
    SETBLK(&t7, &units, f.wh, f.t, &names, &st);
    if (st != 0) return fail(f, 22);
    g.adNameBlk = names;
    g.adCap = cap;
    k = ++g.adCount;
    put_label(f, g.adNameBlk, k, label, len);
    blk_i(f.wh, f.t, g.adLowBlk)[k - 1] = kNever;
    blk_i(f.wh, f.t, g.adHighBlk)[k - 1] = -kNever;
  }
  if (n == 3) {
    blk_i(f.wh, f.t, g.adLowBlk)[k - 1] = static_cast<int32_t>(std::trunc(f.val[lo + 1]));
    blk_i(f.wh, f.t, g.adHighBlk)[k - 1] = static_cast<int32_t>(std::trunc(f.val[lo + 2]));
    return Next::Step;
  }
  int32_t var = f.ref[lo + 1];
  blk_i(f.wh, f.t, f.t->varBlk[VT_INTFLAG])[var - 1] = 1;
  int32_t *state = blk_i(f.wh, f.t, f.t->varBlk[VT_STATUS]) + (var - 1);
  if (*state >= 4) {
    double v = f.values()[var - 1];
    *state = 1;
    if (Next r = apply_bounds(f, var, v, v); r == Next::Exit) return r;
  }
  int32_t cap = g.adEntCap;
  if (!grow_lists(f, g.adEntCount, cap, 128, {{2, &g.adEntSlotBlk}, {2, &g.adEntGroupBlk}})) return fail(f, 22);
  g.adEntCap = cap;
  int32_t e = ++g.adEntCount;
  blk_i(f.wh, f.t, g.adEntSlotBlk)[e - 1] = var;
  blk_i(f.wh, f.t, g.adEntGroupBlk)[e - 1] = k;
  return Next::Step;
}

// @BLOCKROW(block, row): the record joins row list XL_BLOCKROW.
Next blockrow(Frame &f, int32_t lo, int32_t n) {
  double b = f.val[lo];
  if (!plain(f, lo) || b < 0 || !is_int(b)) return fail(f, 119);
  int32_t top = lo + n - 1;
  if (f.kind[top] != XK_ROW) return fail(f, 8);
  int32_t r = f.ref[top];
  int32_t d = tavr::comp::iget(f.wh, f.t, f.t->comp.rowDim, r);
  if (d != n - 2) return fail(f, 8);
  XecList &l = f.rows[XL_BLOCKROW];
  int32_t need = l.used + d + 4;
  if (need > l.cap) {
    int32_t want = std::max(2 * need + 8, 64), st = 0, type = 2;
    CREALLOC(&type, &want, &l.cell, &st);
    if (st != 0) return fail(f, 19);
    l.cap = want;
  }
  int32_t *w = xec_data(l) + l.used;
  *w++ = r;
  *w++ = static_cast<int32_t>(std::lround(b));
  for (int32_t k = 1; k <= d; ++k) *w++ = static_cast<int32_t>(std::trunc(f.val[lo + k]));
  *w++ = *f.line;
  *w = 0;  // closes the list; the next record overwrites it
  l.used += d + 3;
  return Next::Step;
}

// @WARN(message, condition).
Next warn(Frame &f) {
  if (f.calc) return fail(f, 18);
  int32_t n = statement_entries(f);
  if (n != 2 || statement_end(f) == 0) {
    f.ctx->iw[2] = f.ip;
    return fail(f, 1);
  }
  int32_t lo = f.sp - 1;
  int32_t c = lo + 1;
  bool known = f.kind[c] == XK_NUM ||
               (f.kind[c] == XK_ELEM && f.passes()[f.ref[c] - 1] <= f.ipass - 1);
  if (!known) {
    *f.declDeferred = -1;
  } else if (f.val[c] != 0 && f.kind[lo] == XK_TEXT) {
    int32_t len = static_cast<int32_t>(f.val[lo]), answer = 0;
    WARN(text_of(f, lo), len, &answer);
  }
  return skip_statement(f);
}

}  // namespace

Next do_declaration(Frame &f, int32_t code) {
  switch (code) {
    case -17: case -62: case -63: case 250: case 251: case 252:
      return Next::Step;
    case -12:
      return warn(f);
    default:
      break;
  }
  if (f.calc) return fail(f, 18);
  bool everyPass = code == -8 || code == -18;
  if (!everyPass && f.nailrw != f.ipass - 1) return skip_statement(f);
  int32_t n = statement_entries(f);
  int32_t lo = f.sp - n + 1;
  // Argument count and kinds; numeric positions must hold known numbers.
  std::vector<int32_t> numeric;
  bool ok = true;
  switch (code) {
    case -6: case -11: case -10:
      ok = n == 1 && is_var(f, lo);
      break;
    case -8: case -18:
      ok = n == 3 && is_var(f, lo + 1);
      numeric = {lo, lo + 2};
      break;
    case -13: case -14:
      ok = n == 2 && is_var(f, lo);
      numeric = {lo + 1};
      break;
    case -19: case -20: case -21:
      ok = n == 2 && is_var(f, lo + 1);
      break;
    case -22:
      ok = n == 2;
      if (ok && !is_var(f, lo + 1)) numeric = {lo + 1};
      break;
    case -61:
      ok = n == 2 && is_var(f, lo);
      numeric = {lo + 1};
      break;
    case -65:
      ok = n >= 2;
      numeric = {lo};
      break;
    case -67:
      ok = n == 2 || n == 3;
      if (ok && n == 2 && !is_var(f, lo + 1)) return fail(f, 8);
      if (ok && n == 3) numeric = {lo + 1, lo + 2};
      break;
    default:
      return fail(f, 58);
  }
  if (!ok) return fail(f, 8);
  for (int32_t i = lo; i <= f.sp; ++i)
    if (f.ndefer >= 1 && f.err[i] >= 1) return fail(f, 5);
  for (int32_t i : numeric) {
    if (f.kind[i] == XK_TEXT || f.kind[i] == XK_ROW) return fail(f, 8);
    if (!plain(f, i)) return wait_for_data(f);
  }
  int32_t end = statement_end(f);
  if (end == 0) return fail(f, 8);
  TvqGenModel &g = f.t->gm;
  Next r = Next::Step;
  switch (code) {
    case -6:
      blk_i(f.wh, f.t, f.t->varBlk[VT_INTFLAG])[f.ref[lo] - 1] = 1;
      break;
    case -11:
      blk_i(f.wh, f.t, f.t->varBlk[VT_INTFLAG])[f.ref[lo] - 1] = 1;
      r = apply_bounds(f, f.ref[lo], 0.0, 1.0);
      break;
    case -10:
      r = apply_bounds(f, f.ref[lo], 0.0, -f.t->inf);
      break;
    case -8: {
      double l = f.val[lo], u = f.val[lo + 2];
      if (l > u) {
        f.ctx->iw[0] = f.ref[lo + 1];
        return fail(f, 12);
      }
      r = apply_bounds(f, f.ref[lo + 1], l, u);
      break;
    }
    case -18: {
      double l = f.val[lo], u = f.val[lo + 2];
      if (l > u) {
        f.ctx->iw[0] = f.ref[lo + 1];
        return fail(f, 12);
      }
      int32_t cap = g.scCap;
      if (!grow_lists(f, g.scCount, cap, 256, {{2, &g.scVarBlk}, {6, &g.scLoBlk}, {6, &g.scUpBlk}}))
        return fail(f, 22);
      g.scCap = cap;
      int32_t e = ++g.scCount;
      blk_i(f.wh, f.t, g.scVarBlk)[e - 1] = f.ref[lo + 1];
      blk_d(f.wh, f.t, g.scLoBlk)[e - 1] = l;
      blk_d(f.wh, f.t, g.scUpBlk)[e - 1] = u;
      break;
    }
    case -13: case -14: {
      double l = 0, u = 0;
      stored_bounds(f, f.ref[lo], &l, &u);
      if (code == -13) l = f.val[lo + 1];
      else u = f.val[lo + 1];
      r = apply_bounds(f, f.ref[lo], l, u);
      break;
    }
    case -19: case -20: case -21: case -22:
      r = sos_member(f, code, lo);
      break;
    case -61: {
      int32_t cap = g.prioCap;
      if (!grow_lists(f, g.prioCount, cap, 16, {{2, &g.prioVarBlk}, {2, &g.prioValBlk}})) return fail(f, 22);
      g.prioCap = cap;
      double p = std::trunc(f.val[lo + 1]);
      if (p < 0) {
        p = 0;
        g.negPriority = -1;
      }
      int32_t e = ++g.prioCount;
      blk_i(f.wh, f.t, g.prioVarBlk)[e - 1] = f.ref[lo];
      blk_i(f.wh, f.t, g.prioValBlk)[e - 1] = p > kNever ? kNever : static_cast<int32_t>(p);
      break;
    }
    case -65:
      r = blockrow(f, lo, n);
      break;
    case -67:
      r = alldiff(f, lo, n);
      break;
    default:
      break;
  }
  if (r == Next::Exit) return r;
  f.sp = 0;
  if (code == -6 || code == -11 || code == -10) return Next::Step;
  return skip_statement(f);
}

}  // namespace tavr::xec

/*
 * xecute_output.cpp - the output, text and solution functions of CALC code
 * as the statement executor runs them: @WRITE and @WRITEFOR's write step,
 * @FORMAT, @STRLEN, @NEWLINE, @NAME, the solution queries @DUAL, @STATUS,
 * @RANGEU, @RANGED and @ITERS, and @SET of the engine's parameters.
 *
 * The solution queries read what the last solve stored: variable values in
 * the model's elements, reduced costs, row slacks and duals through the
 * solution read-back, ranges through the generated model's lookups.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/xecute_int.h"
#include "solve/link.h"
#include "solve/solve.h"

namespace tavr::xec {

namespace {

constexpr int32_t kDualco = 46;  // SET parameter: 0 no duals, 1 duals, 2 duals and ranges
constexpr int32_t kLine = 799;   // characters of one written piece

std::string g16(double v) {
  char buf[40];
  if (v == 0.0) return "0";
  std::snprintf(buf, sizeof buf, "%.16g", v);
  return buf;
}

// The status of a deferred error carried by entry `pos`, or 0.
int32_t carried_error(Frame &f, int32_t pos) {
  if (f.kind[pos] != XK_ERRVAL || f.err[pos] < 1) return 0;
  int32_t st = 0;
  bool constant = false;
  fetch(f, f.err[pos], &st, &constant);
  return st != 0 ? st : 58;
}

// The characters of a text entry: its block up to the NUL, at most `cap`.
std::string text_value(Frame &f, int32_t pos, size_t cap = 800) {
  const char *s = text_of(f, pos);
  size_t n = 0;
  const size_t len = f.val[pos] > 0 ? static_cast<size_t>(f.val[pos]) : 0;
  while (n < len && n < cap && s[n] != '\0') ++n;
  return std::string(s, n);
}

// Writes a piece of text to the current output unit without a line end.
void write_piece(TVQTYPE *t, const std::string &s) {
  char buf[TVQ_LINE_CAP + 8];
  std::memset(buf, 0, sizeof buf);
  const size_t n = s.size() < static_cast<size_t>(kLine) ? s.size() : static_cast<size_t>(kLine);
  std::memcpy(buf, s.data(), n);
  intptr_t unit = t->curOut;
  int32_t zero = 0;
  WRITELINEX(t, &unit, buf, static_cast<int32_t>(sizeof buf), &zero);
}

// A new temporary text holding s; 0 with the run's status set on failure.
int32_t make_text(Frame &f, const std::string &s) {
  int32_t blk = new_text(f, static_cast<int32_t>(s.size()));
  if (blk == 0) return 0;
  std::memcpy(blk_c(f.wh, f.t, blk), s.data(), s.size());
  return blk;
}

// Replaces the top n entries by a text result.
Next text_result(Frame &f, int32_t n, const std::string &s) {
  int32_t blk = make_text(f, s);
  if (blk == 0) return Next::Exit;
  f.sp -= n;
  push(f, static_cast<double>(s.size()), XK_TEXT, blk);
  return Next::Step;
}

Next number_result(Frame &f, int32_t n, double v) {
  f.sp -= n;
  push(f, v, XK_NUM);
  return Next::Step;
}

// The statement's n items (the operand) as one text, numbers in the "%.16g"
// form and omitted items left out; *lo is the first item's stack position,
// *status an error an item carries (the text is then incomplete).
std::string statement_items(Frame &f, int32_t *lo, int32_t *status) {
  int32_t n = f.operand();
  if (n < 0) n = 0;
  if (n > statement_entries(f)) n = statement_entries(f);
  *lo = f.sp - n + 1;
  *status = 0;
  std::string out;
  for (int32_t i = *lo; i <= f.sp; ++i) {
    if ((*status = carried_error(f, i)) != 0) return out;
    if (f.kind[i] == XK_TEXT) out += text_value(f, i, static_cast<size_t>(1) << 30);
    else if (f.kind[i] != XK_OMITTED) out += g16(f.val[i]);
  }
  return out;
}

// Pops the statement's items and releases the texts made for them (texts
// of a running procedure's caller stay).
void release_statement_items(Frame &f, int32_t lo) {
  f.sp = lo - 1;
  const int32_t floor = calc_text_floor(f);
  for (int32_t k = f.ntmp - 1; k >= floor; --k) RLSBLK(f.t, &f.tmp[k]);
  f.ntmp = floor;
}

// @WRITE( and @WRITEFOR('s write step: the statement's n items, in order, as
// one piece of text (numbers in the "%.16g" form).
Next write_items(Frame &f) {
  TVQTYPE *t = f.t;
  int32_t lo = 0, st = 0;
  const std::string out = statement_items(f, &lo, &st);
  if (st != 0) return fail(f, st);
  const int32_t keepWidth = t->wsInt[P_LINLEN];
  t->wsInt[P_LINLEN] = 800;
  // The line writers drop trailing blanks of what they write: blanks that end
  // the text go out one at a time, which they keep.
  size_t body = out.find_last_not_of(' ');
  body = body == std::string::npos ? 0 : body + 1;
  for (size_t k = 0; k < body; k += kLine) write_piece(t, out.substr(k, std::min<size_t>(kLine, body - k)));
  for (size_t k = body; k < out.size(); ++k) write_piece(t, " ");
  t->wsInt[P_LINLEN] = keepWidth;
  release_statement_items(f, lo);
  PRINTB();
  f.ip += 1;
  return Next::Step;
}

// @PAUSE(items): the items as one message (numbers in the "%.16g" form, at
// most 799 characters) in the host's pause prompt; a stop there ends the run.
Next pause_statement(Frame &f) {
  TVQTYPE *t = f.t;
  int32_t lo = 0, st = 0;
  std::string msg = statement_items(f, &lo, &st);
  if (st != 0) return fail(f, st);
  if (msg.size() > static_cast<size_t>(kLine)) msg.resize(kLine);
  PRINTB();
  char text[TVQ_LINE_CAP + 8];
  std::memset(text, 0, sizeof text);
  std::memcpy(text, msg.data(), msg.size());
  int32_t count = static_cast<int32_t>(msg.size());
  if (PAWS(t, text, count, &count) & 1) return fail(f, 10);
  release_statement_items(f, lo);
  f.ip += 1;
  return Next::Step;
}

// The row of a row reference (a generated row number), or 0.
int32_t row_of(Frame &f, int32_t pos) { return f.kind[pos] == XK_ROW ? f.ref[pos] : 0; }
int32_t elem_of(Frame &f, int32_t pos) { return f.kind[pos] == XK_ELEM ? f.ref[pos] : 0; }

Next dual_value(Frame &f) {
  if (f.sp < 1) return fail(f, 58);
  if (f.kind[f.sp] == XK_ERRVAL) return Next::Step;
  if (f.t->wsInt[kDualco] < 1) return fail(f, 20);
  double value = 0.0, second = 0.0;
  int32_t clean = 1;
  if (int32_t v = elem_of(f, f.sp); v > 0) {
    GETVARSOL(f.wh, f.t, &v, &value, &second, &clean);
  } else if (int32_t r = row_of(f, f.sp); r > 0) {
    GETROWSOL(f.wh, f.t, &r, &value, &second, &clean);
  } else {
    f.ctx->iw[0] = 1;
    return defer(f, f.sp, 25, false);
  }
  return number_result(f, 1, second);
}

Next range_value(Frame &f, int32_t code) {
  if (f.sp < 1) return fail(f, 58);
  if (f.kind[f.sp] == XK_ERRVAL) return Next::Step;
  if (f.t->nIntVars > 0) return fail(f, 17);
  if (f.t->wsInt[kDualco] != 2) return defer(f, f.sp, 24, false);
  double value = 0.0, inc = 0.0, dec = 0.0;
  int32_t clean = 1;
  if (int32_t v = elem_of(f, f.sp); v > 0) {
    (void)GETVARVALS(f.wh, f.t, &v, &clean, &value, &inc, &dec);
  } else if (int32_t r = row_of(f, f.sp); r > 0) {
    (void)GETROWVALS(f.wh, f.t, &r, &clean, &value, &inc, &dec);
  } else {
    f.ctx->iw[0] = code == 87 ? 2 : 3;
    return defer(f, f.sp, 25, false);
  }
  return number_result(f, 1, code == 87 ? inc : dec);
}

// @FORMAT(value, template), either order when both are texts.
Next format_value(Frame &f) {
  if (f.sp < 2) return fail(f, 58);
  const int32_t a = f.sp - 1, b = f.sp;
  const bool ta = f.kind[a] == XK_TEXT, tb = f.kind[b] == XK_TEXT;
  if (!ta && !tb) return defer(f, a, 26, false);
  auto attempt = [&](int32_t valuePos, int32_t tmplPos, bool textMode, std::string &out) -> bool {
    std::string tmpl = text_value(f, tmplPos, 32);
    size_t first = tmpl.find_first_not_of(' ');
    tmpl = first == std::string::npos ? std::string() : tmpl.substr(first);
    if (tmpl.empty() || tmpl[0] != '%') tmpl = "%" + tmpl;
    char buf[48];
    std::memset(buf, 0, sizeof buf);
    std::memcpy(buf, tmpl.data(), tmpl.size() < 40 ? tmpl.size() : 40);
    int32_t numeric = textMode ? 0 : 1;
    if (CHKFMTTEMPLATE(buf, 48, &numeric) == 0) return false;
    char res[1024];
    if (textMode) {
      std::string v = text_value(f, valuePos);
      std::snprintf(res, sizeof res, buf, v.c_str());
    } else {
      double v = f.val[valuePos];
      if (f.kind[valuePos] == XK_ROW) {
        double dual = 0.0;
        int32_t r = f.ref[valuePos], clean = 1;
        GETROWSOL(f.wh, f.t, &r, &v, &dual, &clean);
      }
      std::snprintf(res, sizeof res, buf, v);
    }
    out = res;
    return true;
  };
  std::string out;
  bool ok;
  if (ta && tb) {
    ok = attempt(a, b, true, out) || attempt(b, a, true, out);
  } else {
    const int32_t valuePos = ta ? b : a, tmplPos = ta ? a : b;
    if (int32_t st = carried_error(f, valuePos); st != 0) return fail(f, st);
    ok = attempt(valuePos, tmplPos, false, out);
  }
  if (!ok) return defer(f, a, 26, false);
  for (int32_t k = f.ntmp - 1; k >= 0; --k)
    if (f.tmp[k] == f.ref[b] || f.tmp[k] == f.ref[a]) drop_text(f, f.tmp[k]);
  return text_result(f, 2, out);
}

Next newline_text(Frame &f) {
  if (f.sp < 1) return fail(f, 58);
  if (f.kind[f.sp] == XK_TEXT) return fail(f, 23);
  double x = f.val[f.sp];
  int32_t n = x > 256.0 ? 256 : x < 1.0 ? 0 : static_cast<int32_t>(x);
  // Lines end in a line feed on this platform, terminal or file alike.
  return text_result(f, 1, std::string(static_cast<size_t>(n), '\n'));
}

Next name_text(Frame &f) {
  if (f.sp < 1) return fail(f, 58);
  char name[TVQ_LINE_CAP + 8];
  int32_t len = 399;
  if (int32_t v = elem_of(f, f.sp); v > 0) {
    MKVARNAME(f.wh, f.t, &v, name, &len);
  } else if (int32_t r = row_of(f, f.sp); r > 0) {
    // The row's name with the members of its index sets, as the solution
    // report shows it.
    std::string row = tavr::solve::generated_row_name(f.wh, f.t, r);
    len = static_cast<int32_t>(row.size() < 399 ? row.size() : 399);
    std::memcpy(name, row.data(), static_cast<size_t>(len));
  } else {
    f.ctx->iw[0] = 4;
    return fail(f, 25);
  }
  if (len < 0) len = 0;
  if (len > 399) len = 399;
  return text_result(f, 1, std::string(name, static_cast<size_t>(len)));
}

// @SET('name' [, value]): 'DEFAULT' alone resets every parameter, a name
// alone resets that parameter, a value sets it through the SET checks.
Next set_parameter(Frame &f) {
  TVQTYPE *t = f.t;
  int32_t n = f.operand();
  if (n < 1 || n > 3 || n > f.sp) return fail(f, 29);
  const int32_t lo = f.sp - n + 1;
  if (f.kind[lo] != XK_TEXT) return fail(f, 29);
  std::string name = text_value(f, lo);
  size_t end = name.find(' ');
  if (end != std::string::npos) name.resize(end);
  if (name.empty() || name.size() > 6) return fail(f, 29);
  for (char &ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  char key[8];
  std::memset(key, ' ', sizeof key);
  std::memcpy(key, name.data(), name.size());
  if (n == 1) {
    if (name == "DEFAUL" || name == "DEFAULT") {
      DEFPARAM(t);
    } else {
      int32_t number = 0;
      FINDPARAM(t, key, 6, &number);
      if (number == 0) return fail(f, 29);
      DEFPARAM1(t, &number);
    }
  } else {
    if (f.kind[lo + 1] == XK_TEXT) return fail(f, 29);
    double v = f.val[lo + 1];
    int32_t iv = std::fabs(v) < 2147483647.0 ? static_cast<int32_t>(std::lround(v)) : 0, st = 0;
    int32_t number = 0;
    FINDPARAM(t, key, 6, &number);
    if (number == 0) return fail(f, 29);
    GATHERPARAMS(t);
    SETPARAMBYNAME(t, key, 6, &iv, &v, &st);
    if (st != 0) return fail(f, 29);
    SCATTERPARAMS(t);
  }
  f.sp = lo - 1;
  f.ip += 1;
  return Next::Step;
}

// The @STATUS() code of the engine's solution status: 0 optimal, 1
// infeasible, 2 unbounded, 3 undetermined, 4 feasible, 5 infeasible or
// unbounded, 6 local optimum, 7 locally infeasible, 8 cut off, 9 numerical
// error. A basic optimum (the simplex's optimum) is an optimum.
int32_t status_code(int32_t s) {
  switch (s) {
    case 1: case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 4;
    case 6: return 5;
    case 8: return 6;
    case 9: return 7;
    case 10: return 8;
    case 11: return 9;
    default: return 3;
  }
}

}  // namespace

Next do_output(Frame &f, int32_t code) {
  if (!f.calc) return fail(f, 58);
  switch (code) {
    case 14: case 94: return write_items(f);
    case 85: return dual_value(f);
    case 86: {
      if (!push(f, status_code(f.t->solStatus), XK_NUM)) return overflow(f);
      return Next::Step;
    }
    case 87: case 88: return range_value(f, code);
    case 89: return format_value(f);
    case 90: {
      if (f.sp < 1) return fail(f, 58);
      double len = f.kind[f.sp] == XK_TEXT ? static_cast<double>(text_value(f, f.sp, 1u << 30).size())
                                           : static_cast<double>(g16(f.val[f.sp]).size());
      return number_result(f, 1, len);
    }
    case 91: return newline_text(f);
    case 92:
      if (!push(f, f.t->solve.iterations, XK_NUM)) return overflow(f);
      return Next::Step;
    case 93: return name_text(f);
    case 103: return pause_statement(f);
    case 100: return set_parameter(f);
    default: return fail(f, 58);
  }
}

}  // namespace tavr::xec

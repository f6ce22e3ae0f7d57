/*
 * genlisting.cpp - the trace listings of the compiled model: LISTINSTR
 * prints a stretch of an instruction list one instruction a line (position,
 * name, decoded operands), walking by each instruction's length;
 * LISTSUBMODELS prints the model section by section (expression slices,
 * set conditions, submodels, DATA-section output lists, POSD list).
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core.h"
#include "hostcb.h"
#include "gen_steps.h"
#include "model/gen.h"
#include "model/instrcode.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

void say(TVQTYPE *t, const std::string &s) { core_say(t, t->curOut, s.c_str()); }

std::string rjust(long long v, int w) {
  char b[32];
  std::snprintf(b, sizeof b, "%*lld", w, v);
  return b;
}

std::string rpad_left(const std::string &s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string set_name(int32_t *wh, TVQTYPE *t, int32_t s) {
  return trimmed(tavr::names::table_name(wh, t, ks_name(t->comp), num_sets(t->comp), s));
}

std::string attr_name(int32_t *wh, TVQTYPE *t, int32_t a) {
  return trimmed(tavr::names::table_name(wh, t, t->comp.kaName, t->comp.numAttrs, a));
}

void header(TVQTYPE *t, const char *text, int32_t n, int dashes = 18) {
  say(t, "    " + std::string(text) + rjust(n, 7));
  say(t, "    " + std::string(dashes, '-'));
}

// One instruction's line; false when the walk must stop.
bool print_one(int32_t *wh, TVQTYPE *t, const int32_t *w, int32_t p, int32_t last) {
  auto at = [&](int32_t q) { return q >= 1 && q <= last ? w[q - 1] : 0; };
  const int32_t c = at(p);
  char name[16];
  std::snprintf(name, sizeof name, "%-12.12s", code_name(c));
  std::string line = rjust(p, 10) + ")   " + name;
  const int32_t next = next_instruction(w, p, last);
  switch (c) {
    case C_ENDROW: {
      static const char *kKinds[] = {"MN", "GT", "EQ", "LT", "MX", "VT", "ST"};
      const int32_t k = at(p + 1);
      line += k >= -2 && k <= 4 ? std::string(9, ' ') + kKinds[k + 2] : "   *****> " + rjust(k, 6);
      break;
    }
    case C_PUSHN: {
      double v;
      const int32_t words[2] = {at(p + 1), at(p + 2)};
      std::memcpy(&v, words, sizeof v);
      // Exponent form with a mantissa below 1: 0.20000000E+01.
      int e = 0;
      double mant = 0;
      if (v != 0 && std::isfinite(v)) {
        e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
        mant = v / std::pow(10.0, e);
        if (std::fabs(mant) >= 0.999999995) mant /= 10, e += 1;
      }
      char b[48];
      std::snprintf(b, sizeof b, "%.8fE%+03d", mant, e);
      line += rpad_left(b, 20);
      break;
    }
    case C_PUSHV: {
      const int32_t v = at(p + 1);
      if (v < 1) {
        say(t, line);
        say(t, "*** HALTING TRANSLATION DUE TO ERROR ***");
        return false;
      }
      line += "   " + trimmed(tavr::names::table_name(wh, t, t->comp.scalarNames, t->comp.numScalars, v));
      break;
    }
    case C_PUSHS: {
      const int32_t s = at(p + 2);
      if (s < 1) {
        say(t, " ********* I LIST BAD **********");
        return false;
      }
      line += "   " + attr_name(wh, t, tavr::gen::tab_get(wh, t, last_ub(t->comp), s) + at(p + 1) - 1);
      break;
    }
    case C_ROWNAME: case C_PUSHSR: case 160:
      line += "   " + trimmed(tavr::names::table_name(wh, t, t->comp.rowNames, t->comp.numRowNames, at(p + 1)));
      break;
    case C_SETUP: case C_IN: case C_SIZE:
      line += "   " + set_name(wh, t, at(p + 1));
      break;
    case C_PUSHSETN: case 95: {
      const int32_t s = at(p + 1);
      line += s < 1 ? std::string("   <UNKNOWN=0>") : "   " + set_name(wh, t, s).substr(0, 32);
      break;
    }
    case C_PUSHSTR:
      line += "   " + rjust(at(p + 1), 10);
      break;
    default:
      // Further operand words as integers.
      for (int32_t q = p + 1; q < next && q <= last && q <= p + 4; ++q) line += rjust(at(q), 8);
      break;
  }
  say(t, line);
  return true;
}

}  // namespace

void LISTINSTR(int32_t *wh, TVQTYPE *t, int32_t *list, int32_t *first, int32_t *last) {
  if (*list <= 0) return;
  const int32_t *w = blk_i(wh, t, *list);
  for (int32_t p = *first; p <= *last;) {
    const int32_t c = w[p - 1];
    const int32_t next = tavr::comp::next_instruction(w, p, *last);
    if (!tavr::comp::code_valid(c) || next <= p) {
      int32_t m = 9999;
      ERRMSH(wh, t, &m);
      return;
    }
    if (!print_one(wh, t, w, p, *last)) break;
    p = next;
  }
  PRINTB();
}

void LISTSUBMODELS(int32_t *wh, TVQTYPE *t) {
  TvqCompiler &c = t->comp;
  if (c.numExp >= 1 && c.expPtr > 0) {
    for (int32_t i = 1; i <= c.numExp; ++i) {
      core_blank(t, t->curOut, 1);
      header(t, "EXPRESSION:", i);
      int32_t from = std::abs(blk_i(wh, t, c.expPtr)[i - 1]), to = std::abs(blk_i(wh, t, c.expPtr)[i]) - 1;
      LISTINSTR(wh, t, &c.ilist, &from, &to);
    }
    core_blank(t, t->curOut, 1);
  }
  const int32_t ns = num_sets(c);
  if (c.setCondPtr > 0 && ns >= 1 && blk_i(wh, t, c.setCondPtr)[ns] >= 2) {
    for (int32_t s = 1; s <= ns; ++s) {
      int32_t from = blk_i(wh, t, c.setCondPtr)[s - 1], to = blk_i(wh, t, c.setCondPtr)[s] - 1;
      if (from > to) continue;
      core_blank(t, t->curOut, 1);
      header(t, "SET CONDITION ON SET:", s);
      LISTINSTR(wh, t, &c.setCondList, &from, &to);
    }
  }
  if (c.numSubm >= 1 && c.submName > 0) {
    core_blank(t, t->curOut, 1);
    say(t, "SUBMODEL:                               EXPRESSION POINTERS:");
    for (int32_t s = 1; s <= c.numSubm; ++s) {
      char name[33];
      std::snprintf(name, sizeof name, "%-32.32s",
                    trimmed(tavr::names::table_name(wh, t, c.submName, c.numSubm, s)).c_str());
      say(t, "   " + std::string(name) + rjust(iget(wh, t, c.submExp, 2 * s - 1), 8) +
                 rjust(iget(wh, t, c.submExp, 2 * s), 8));
    }
  }
  if (c.numWrite >= 1 && c.writePtr > 0) {
    for (int32_t i = 1; i <= c.numWrite; ++i) {
      int32_t from = blk_i(wh, t, c.writePtr)[i - 1], to = blk_i(wh, t, c.writePtr)[i] - 1;
      if (from > to) continue;
      core_blank(t, t->curOut, 1);
      header(t, "@WRITE() INS LIST:", i);
      LISTINSTR(wh, t, &c.writeList, &from, &to);
    }
  }
  if (c.numPosd >= 1 && c.posdList > 0) {
    core_blank(t, t->curOut, 1);
    header(t, "POSD MATRICES:", c.numPosd, 21);
    for (int32_t k = 0; k < c.numPosd; ++k) say(t, "        " + attr_name(wh, t, blk_i(wh, t, c.posdList)[2 * k]));
  }
}

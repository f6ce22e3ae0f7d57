/*
 * scalardump.cpp - the scalar model printed for whoever debugs the scalar
 * build and the hand-over (trace level 1 or more): the raw words of every
 * row (DUMPSCALARROWS), the tables of scalar variables and constants, and
 * each row of the model decoded one instruction per line (LISTSCALARINS).
 * The dumps only read the scalar model.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "service.h"
#include "tvqtype.h"


namespace tavr::scal {
std::string double_item(double v);  // startpoints.cpp
}

namespace {

constexpr int32_t kLine = 800;

// One output line in an 800-column buffer. Items are placed one after
// another; a leading text item gets one blank in front of it.
struct Line {
  std::string s;
  bool started = false;
  Line &text(const std::string &x) {
    if (!started) s = " ";
    started = true;
    s += x;
    return *this;
  }
  Line &num(int64_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%12lld", static_cast<long long>(v));
    started = true;
    s += b;
    return *this;
  }
  Line &real(double v) {
    started = true;
    s += tavr::scal::double_item(v);
    return *this;
  }
  // Fixed lines: text at a column (1-based), the line padded as needed.
  Line &at(int32_t col, const std::string &x) {
    started = true;
    if ((int32_t)s.size() < col - 1 + (int32_t)x.size()) s.resize((size_t)(col - 1) + x.size(), ' ');
    s.replace((size_t)(col - 1), x.size(), x);
    return *this;
  }
};

void put(TVQTYPE *t, const Line &l) {
  char buf[kLine + 2];
  std::memset(buf, ' ', sizeof buf);
  const size_t n = l.s.size() < (size_t)kLine ? l.s.size() : (size_t)kLine;
  std::memcpy(buf, l.s.data(), n);
  buf[kLine] = ' ';
  buf[kLine + 1] = '\0';
  intptr_t unit = t->curOut;
  WRITELINE(t, &unit, buf, kLine);
}
void put(TVQTYPE *t, const std::string &text) { put(t, Line().text(text)); }
void blanks(TVQTYPE *t, int32_t n) {
  intptr_t unit = t->curOut;
  BLANKLINES(t, &unit, &n);
}

std::string var_name(int32_t *wh, TVQTYPE *t, int32_t slot, int32_t room) {
  char name[kLine];
  int32_t len = room;
  MKVARNAME(wh, t, &slot, name, &len);
  return std::string(name, (size_t)(len > 0 ? len : 0));
}

// The word lines of positions from + 1 .. from + len.
void word_lines(TVQTYPE *t, int32_t from, int32_t len) {
  const int32_t *ins = tavr::scal::ins(t);
  for (int32_t j = from + 1; j <= from + len; ++j) {
    put(t, Line().text("   ").num(j).text(")   ").num(ins[j - 1]));
  }
}

// Magnitude in "%.16g" in a 24-character field, a minus sign right before
// the first digit for a negative value.
std::string number_text(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.16g", std::fabs(v));
  std::string s = std::string(b);
  if (v < 0) s = "-" + s;
  if (s.size() < 24) s = std::string(24 - s.size(), ' ') + s;
  return s;
}

}  // namespace

void LISTSCALARINS(int32_t *wh, TVQTYPE *t, int32_t *start, int32_t *count) {
  const TvqScalar &sc = t->scal;
  const TvqGenModel &g = t->gm;
  const int32_t s = *start, end = *start + *count;
  const int32_t last = end < sc.insCount ? end : sc.insCount;
  for (int32_t q = s; q < last;) {
    const int32_t *ins = tavr::scal::ins(t);
    const int32_t w = ins[q];
    ++q;
    const char *name = w == 0 ? SCALAROPNAME(SO_NOOP) : SCALAROPNAME(w);
    Line l;
    l.started = true;
    l.s = "   ";
    if (name == nullptr) {
      put(t, Line().at(1, "   ???"));
      continue;
    }
    l.s += std::string(name, 16);
    auto operand = [&]() { return q < last ? ins[q++] : 0; };
    switch (w) {
      case SO_PUSHNUM: {
        const int32_t k = operand();
        double v = k >= 0 && k < sc.constCount ? tavr::scal::consts(t)[k] : 0.0;
        l.at(20, number_text(v).substr(9));
        break;
      }
      case SO_PUSHVAR: {
        const int32_t j = operand();
        const int32_t pos = g.nfix + j + 1;
        const int32_t e = pos >= 1 && pos <= g.nv ? tavr::gm::var_order(wh, t)[pos - 1] : 0;
        if (e < 1) {
          l = Line();
          l.text("  **** BAD VARIABLE INDEX = ").num(e);
        } else {
          l.at(27, var_name(wh, t, e, 773));
        }
        break;
      }
      case SO_PUSHRNDV: {
        const int32_t j = operand();
        const int32_t pos = g.nfix + g.nExplicit - g.nRandom + j + 1;
        const int32_t e = pos >= 1 && pos <= g.nv ? tavr::gm::var_order(wh, t)[pos - 1] : 0;
        if (e >= 1) l.at(27, var_name(wh, t, e, 773));
        break;
      }
      case SO_MIN: case SO_MAX: case SO_MULTINV:
        l.at(27, std::to_string(operand()));
        break;
      case SO_USER: {
        char b[16];
        std::snprintf(b, sizeof b, "%12d", operand());
        l.at(27, b);
        break;
      }
      case SO_MARKER: {
        const int32_t code = operand();
        l = Line();
        l.text("  USER CODE:").num(code);
        break;
      }
      case SO_EP_POSD: {
        const int32_t dim = operand(), n = operand();
        put(t, l);
        put(t, Line().text("     DIM = ").num(dim).text(" NVARS =").num(n));
        for (int32_t k = 0; k < n && q < last; ++k) {
          const int32_t v = operand(), i = operand(), j = operand();
          Line tl;
          tl.text("     VAR = ").num(v).text(" I, J =").num(i).text(" ").num(j);
          put(t, tl);
        }
        continue;
      }
      default:
        break;
    }
    put(t, l);
  }
}

void DUMPSCALARROWS(int32_t *, TVQTYPE *t) {
  const TvqScalar &sc = t->scal;
  const TvqGenModel &g = t->gm;
  if (sc.ins == 0) return;
  blanks(t, 2);
  put(t, " OBJECTIVE ROW:");
  word_lines(t, sc.objStart, sc.objLen);
  blanks(t, 2);
  const int32_t N = (g.lastRow - g.nfix) - (g.objRow != 0 ? 1 : 0) + (sc.dummy != 0 ? 1 : 0);
  const int32_t T = N + g.posdRows + g.posdExtra;
  const int32_t *rs = reinterpret_cast<const int32_t *>(sc.rowStart);
  const int32_t *rl = reinterpret_cast<const int32_t *>(sc.rowLen);
  for (int32_t k = 1; k <= T && rs != nullptr && rl != nullptr; ++k) {
    put(t, k <= N ? Line().text(" CONSTRAINT:").num(k) : Line().text(" POSD:").num(k - N));
    word_lines(t, rs[k - 1], rl[k - 1]);
    blanks(t, 2);
  }
}

void DUMPSCALAR(int32_t *wh, TVQTYPE *t) {
  const TvqScalar &sc = t->scal;
  const TvqGenModel &g = t->gm;
  if (sc.ins == 0) return;
  const int32_t width = t->wsInt[P_LINLEN];
  t->wsInt[P_LINLEN] = 100;
  DUMPSCALARROWS(wh, t);
  t->comp.colNameWidth = 8;
  t->comp.rowNameWidth = 8;

  blanks(t, 2);
  put(t, " VARIABLES IN SCALAR MODEL:");
  put(t, Line().at(1, "  VARIABLE    NAME" + std::string(20, ' ') + "TYPE         LOWER                  UPPER"));
  put(t, " " + std::string(59, '-') + std::string(23, '-'));
  const char *vt = reinterpret_cast<const char *>(sc.varType);
  const double *lb = reinterpret_cast<const double *>(sc.lb);
  const double *ub = reinterpret_cast<const double *>(sc.ub);
  const int32_t n = g.nExplicit;
  for (int32_t i = 1; i <= n; ++i) {
    std::string name = var_name(wh, t, tavr::gm::var_order(wh, t)[g.nfix + i - 1], 24);
    name.resize(24, ' ');
    Line l;
    l.num(i - 1);
    l.s += "  " + name + "  " + std::string(1, vt != nullptr ? vt[i - 1] : ' ');
    l.real(lb != nullptr ? lb[i - 1] : 0.0).real(ub != nullptr ? ub[i - 1] : 0.0);
    put(t, l);
  }

  blanks(t, 2);
  put(t, " CONSTANTS IN SCALAR MODEL:");
  put(t, "  INDEX    VALUE");
  put(t, " " + std::string(59, '-') + std::string(15, '-'));
  for (int32_t i = 1; i <= sc.constCount; ++i) put(t, Line().num(i - 1).real(tavr::scal::consts(t)[i - 1]));

  const char *rt = reinterpret_cast<const char *>(sc.rowType);
  const int32_t *rs = reinterpret_cast<const int32_t *>(sc.rowStart);
  const int32_t *rl = reinterpret_cast<const int32_t *>(sc.rowLen);
  int32_t c = 0;
  for (int32_t p = g.nfix + 1; p <= g.lastRow; ++p) {
    int32_t m = tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1];
    char type = ' ';
    int32_t from = 0, len = 0;
    const bool objective = m == g.objRow;
    if (!objective) {
      ++c;
      const int32_t e = c + (sc.dummy != 0 ? 1 : 0);
      type = rt != nullptr ? rt[e - 1] : ' ';
      from = rs != nullptr ? rs[e - 1] : 0;
      len = rl != nullptr ? rl[e - 1] : 0;
    } else {
      type = sc.objSense == 1 ? 'L' : sc.objSense == -1 ? 'G' : ' ';
      from = sc.objStart;
      len = sc.objLen;
    }
    blanks(t, 1);
    put(t, objective ? Line().text(" *** OBJECTIVE FUNCTION SCALAR LIST ***")
                     : Line().text(" CONSTRAINT SCALAR INS LIST   : ").num(c));
    if (m < 1) {
      put(t, Line().at(1, "  TAVRO INTERNAL ROW: <Dummy Constraint>"));
    } else {
      put(t, Line().text(" TAVRO INTERNAL ROW: ").num(m));
      char name[kLine];
      int32_t nl = 799;
      MKROWNAME(wh, t, &m, name, &nl);
      put(t, " TAVRO ROW NAME    : " + std::string(name, (size_t)(nl > 0 ? nl : 0)));
    }
    put(t, " ROW TYPE          : " + std::string(1, type));
    put(t, " " + std::string(59, '-'));
    LISTSCALARINS(wh, t, &from, &len);
  }
  t->wsInt[P_LINLEN] = width;
}

/*
 * formulation.cpp - the formulation report of the generated model (GEN):
 * the scalar model as the library holds it, written in the modelling
 * language, one row per statement: the objective, then every constraint row
 * with its name in brackets (the row number when it has none), then the
 * bounds that differ from the default (@BND, @FREE) and the integer
 * variables (@GIN). Rows of a nonlinear model show their linear part only.
 */
#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "neighbours.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace tavr::solve {

namespace {

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Appends " + c * NAME" (or " - ...", the first term without its plus).
void add_term(std::string &line, bool first, double c, const std::string &name) {
  if (c < 0) line += first ? " -" : " -";
  else if (!first) line += " +";
  double a = std::fabs(c);
  line += " ";
  if (a != 1.0) line += num(a) + " * ";
  line += name;
}

// Writes a long statement in pieces that fit the output line.
void emit(TVQTYPE *t, const std::string &text) {
  const size_t width = t->wsInt[P_LINLEN] > 20 ? static_cast<size_t>(t->wsInt[P_LINLEN] - 2) : 78;
  std::string rest = text;
  bool first = true;
  while (!rest.empty()) {
    std::string head = first ? " " : "   ";
    size_t room = width > head.size() ? width - head.size() : 20;
    if (rest.size() <= room) {
      say(t, head + rest);
      break;
    }
    // Break before a term's sign, else at a blank, else where the room ends.
    size_t plus = rest.rfind(" + ", room), minus = rest.rfind(" - ", room);
    size_t cut = plus == std::string::npos ? minus : (minus == std::string::npos ? plus : std::max(plus, minus));
    if (cut == std::string::npos || cut == 0) cut = rest.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = room;
    say(t, head + rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    first = false;
  }
}

}  // namespace

bool write_formulation(int32_t *wh, TVQTYPE *t) {
  int32_t nv = 0, nc = 0, annz = 0, qc = 0, cone = 0, nlp = 0, nlpobj = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &nv, &nc, &annz, &qc, &cone, &nlp, &nlpobj, &vl, &cl, &kl);
  if (rc != 0) {
    core_pxfail(t, "PXgetDimensions", rc);
    return false;
  }
  std::vector<double> c((size_t)nv + 1), b((size_t)nc + 1), coef((size_t)annz + 1), lo((size_t)nv + 1),
      up((size_t)nv + 1);
  std::vector<char> types((size_t)nc + 1, 'N'), vtypes((size_t)nv + 1, 'C');
  std::vector<int32_t> beg((size_t)nv + 1), len((size_t)nv + 1), rows((size_t)annz + 1);
  int32_t sense = 1;
  double k0 = 0.0;
  rc = pxw_get_lp_data(t, &sense, &k0, c.data(), b.data(), types.data(), beg.data(), len.data(), coef.data(),
                       rows.data(), lo.data(), up.data());
  if (rc != 0) {
    core_pxfail(t, "PXgetLPData", rc);
    return false;
  }
  if (nv > 0 && pxw_get_var_type(t, vtypes.data()) != 0) vtypes.assign((size_t)nv + 1, 'C');

  const bool dummy = t->scal.dummy != 0;
  const int32_t ncols = nv - (dummy ? 1 : 0);
  std::vector<std::string> colName((size_t)nv);
  for (int32_t j = 0; j < nv; ++j) {
    int32_t jj = j;
    int32_t slot = t->gm.varOrderBlk > 0 && j < t->gm.nExplicit ? LIBCOL2VAR(wh, t, &jj) : 0;
    if (slot > 0) {
      char buf[TVQ_LINE_CAP + 8];
      int32_t n = TVQ_LINE_CAP;
      MKVARNAME(wh, t, &slot, buf, &n);
      colName[j] = std::string(buf, n > 0 ? n : 0);
    }
    if (colName[j].empty()) colName[j] = column_name(wh, t, j);
  }
  // Rows as lists of terms.
  std::vector<std::vector<std::pair<int32_t, double>>> terms((size_t)nc);
  for (int32_t j = 0; j < nv; ++j)
    for (int32_t k = beg[j]; k < beg[j] + len[j]; ++k)
      if (rows[k] >= 0 && rows[k] < nc) terms[rows[k]].push_back({j, coef[k]});

  core_blank(t, t->curOut);
  say(t, " MODEL:");
  std::string obj;
  if (t->gm.objRow > 0) {
    std::string name = generated_row_name(wh, t, t->gm.objRow);
    if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]))) obj = "[" + name + "] ";
  }
  obj += sense < 0 ? "MAX =" : "MIN =";
  bool first = true;
  for (int32_t j = 0; j < ncols; ++j)
    if (c[j] != 0.0) {
      add_term(obj, first, c[j], colName[j]);
      first = false;
    }
  if (k0 != 0.0 || first) obj += (k0 < 0 ? " - " : (first ? " " : " + ")) + num(std::fabs(k0));
  emit(t, obj + ";");
  for (int32_t i = 0; i < nc; ++i) {
    if (dummy && i == 0) continue;
    int32_t ii = i;
    int32_t r = t->genIntBlk[GR_ORDER] > 0 ? LIBROW2ROW(wh, t, &ii) : -1;
    std::string name = r > 0 ? generated_row_name(wh, t, r) : std::to_string(i + 2);
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name = "_" + name;
    std::string line = "[" + name + "]";
    first = true;
    for (const auto &[j, a] : terms[i]) {
      add_term(line, first, a, colName[j]);
      first = false;
    }
    if (first) line += " 0";
    const char *rel = types[i] == 'L' ? " <= " : types[i] == 'G' ? " >= " : types[i] == 'N' ? " ? " : " = ";
    emit(t, line + rel + num(b[i]) + ";");
  }
  const double inf = 1e30;
  for (int32_t j = 0; j < ncols; ++j) {
    if (lo[j] <= -inf && up[j] >= inf) emit(t, "@FREE( " + colName[j] + ");");
    else if (lo[j] != 0.0 || up[j] < inf)
      emit(t, "@BND( " + (lo[j] <= -inf ? std::string("-1E30") : num(lo[j])) + ", " + colName[j] + ", " +
                  (up[j] >= inf ? std::string("1E30") : num(up[j])) + ");");
    if (vtypes[j] == 'I') emit(t, "@GIN( " + colName[j] + ");");
    if (vtypes[j] == 'B') emit(t, "@BIN( " + colName[j] + ");");
  }
  say(t, " END");
  core_blank(t, t->curOut);
  return true;
}

}  // namespace tavr::solve

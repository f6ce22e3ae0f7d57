/*
 * outsol.cpp - the solution report (SOLU and NONZ): the variables with their
 * values and reduced costs, then the rows with their slack or surplus and
 * dual price, the objective first as row 1. The short form (NONZ) keeps the
 * variables with a nonzero value and the binding rows. A list of names keeps
 * only the variables of those attributes and the rows of those names. In
 * chart mode no line is written; each variable goes to the host's RECVAR.
 *
 * Declaration (all by reference, each text followed by its length):
 *   OUTSOL(work array, engine state, all-values flag (1 full report, 0
 *          nonzero variables and binding rows only), header text, names
 *          text (blank-separated names), summary flag (-1 when the result
 *          summary was written just before), output kind (0 text, 1 chart))
 *
 * Reduced costs and dual prices are the rates at which the objective changes
 * per unit increase of the variable or of the row's right-hand side; the
 * objective row shows 1 when maximized and -1 when minimized.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "neighbours.h"
#include "pexor.h"
#include "solve.h"
#include "tvqtype.h"

namespace tavr::solve {

namespace {

constexpr int32_t kNameWidth = 40, kValueWidth = 16, kSecondWidth = 20;
constexpr double kZero = 1e-9;  // values within this show as zero and count as zero

std::string pad_left(const std::string &s, size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The base name of a printable name: the part before "(".
std::string base_name(const std::string &name) {
  size_t p = name.find('(');
  std::string b = p == std::string::npos ? name : name.substr(0, p);
  while (!b.empty() && b.back() == ' ') b.pop_back();
  return upper(b);
}

std::set<std::string> parse_names(const char *text, int32_t len) {
  std::set<std::string> out;
  std::string cur;
  for (int32_t i = 0; i < len && text[i] != '\0'; ++i) {
    char c = text[i];
    if (c == ' ' || c == ',' || c == '\t') {
      if (!cur.empty()) out.insert(upper(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.insert(upper(cur));
  return out;
}

struct Line {
  std::string name;
  double first, second;
  int32_t order;  // position in the report
};

// The variables of the report: the generated model's explicit and fixed
// variables in VARTABLE order when a generated model is held, otherwise the
// library model's columns.
std::vector<Line> variable_lines(int32_t *wh, TVQTYPE *t) {
  std::vector<Line> out;
  const TvqSolve &s = t->solve;
  const TvqGenModel &g = t->gm;
  const double *x = s.xBlk > 0 ? blk_d(wh, t, s.xBlk) : nullptr;
  const double *dj = s.djBlk > 0 ? blk_d(wh, t, s.djBlk) : nullptr;
  if (g.varOrderBlk > 0 && t->varBlk[VT_VALUE] > 0 && g.nv > 0) {
    const int32_t last = g.nfix + g.nExplicit;
    for (int32_t p = 1; p <= last && p <= g.nv; ++p) {
      int32_t slot = tavr::gm::var_order(wh, t)[p - 1];
      if (slot < 1 || slot > t->varCap) continue;
      double value = blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1];
      double rc = 0.0;
      int32_t k = p - g.nfix - 1;
      if (k >= 0 && k < s.nCols && dj) rc = dj[k];
      char buf[TVQ_LINE_CAP + 8];
      int32_t len = TVQ_LINE_CAP;
      MKVARNAME(wh, t, &slot, buf, &len);
      out.push_back({std::string(buf, len > 0 ? len : 0), value, rc, slot});
    }
    std::sort(out.begin(), out.end(), [](const Line &a, const Line &b) { return a.order < b.order; });
    return out;
  }
  for (int32_t j = 0; j < s.nCols; ++j) {
    if (t->scal.dummy != 0 && j == s.nCols - 1 && g.varOrderBlk > 0) continue;
    out.push_back({column_name(wh, t, j), x ? x[j] : 0.0, dj ? dj[j] : 0.0, j});
  }
  return out;
}

// The rows of the report: the objective first (its value as the slack, the
// sense as the dual price), then every constraint. Rows solved in advance by
// the structural analysis have no slack and no dual price.
std::vector<Line> row_lines(int32_t *wh, TVQTYPE *t) {
  std::vector<Line> out;
  const TvqSolve &s = t->solve;
  const TvqGenModel &g = t->gm;
  const double *slack = s.slackBlk > 0 ? blk_d(wh, t, s.slackBlk) : nullptr;
  const double *dual = s.dualBlk > 0 ? blk_d(wh, t, s.dualBlk) : nullptr;
  const char *type = s.rowTypeBlk > 0 ? blk_c(wh, t, s.rowTypeBlk) : nullptr;
  // The library's slack is right-hand side minus activity; a >= row reports
  // its surplus, activity minus right-hand side, so that a feasible row never
  // shows a negative amount.
  auto slack_of = [&](int32_t i) {
    if (i < 0 || !slack) return 0.0;
    return type && type[i] == 'G' ? -slack[i] : slack[i];
  };
  const double objDual = s.objSense < 0 ? 1.0 : -1.0;
  if (t->genRows > 0 && t->genIntBlk[GR_ORDER] > 0) {
    // Library constraint of each generated row.
    std::vector<int32_t> lib((size_t)t->genRows + 1, -1);
    for (int32_t i = 0; i < s.nRows; ++i) {
      if (t->scal.dummy != 0 && i == 0) continue;  // the dummy constraint is the first
      int32_t k = i;
      int32_t r = LIBROW2ROW(wh, t, &k);
      if (r >= 1 && r <= t->genRows) lib[r] = i;
    }
    for (int32_t r = 1; r <= t->genRows; ++r) {
      std::string name = generated_row_name(wh, t, r);
      if (r == g.objRow) {
        out.push_back({name, s.objValue, objDual, r});
        continue;
      }
      int32_t i = lib[r];
      double sl = slack_of(i);
      double du = (i >= 0 && dual) ? dual[i] : 0.0;
      out.push_back({name, sl, du, r});
    }
    return out;
  }
  if (s.objSense != 0) out.push_back({"1", s.objValue, objDual, 1});
  for (int32_t i = 0; i < s.nRows; ++i)
    out.push_back({row_name(wh, t, i), slack_of(i), dual ? dual[i] : 0.0, i + 2});
  return out;
}

// With dual computations off (DUALCO 0) the second column is left out.
std::string line_of(const std::string &name, double a, double b, bool second) {
  return pad_left(name, kNameWidth) + fmt_number(a, kValueWidth) + (second ? fmt_number(b, kSecondWidth) : "");
}

constexpr int32_t kDualco = 46;  // SET parameter: 0 no dual values, 1 prices, 2 prices and ranges

}  // namespace

void write_solution_report(int32_t *wh, TVQTYPE *t, int32_t all, const char *header, int32_t lh,
                           const char *names, int32_t ln, int32_t kind, const HostProfile &host) {
  if (!t->solutionHeld) return;
  const bool text = kind == 0;
  const bool duals = t->wsInt[kDualco] >= 1;
  const std::set<std::string> wanted = ln > 0 ? parse_names(names, ln) : std::set<std::string>{};
  std::vector<Line> vars = variable_lines(wh, t);
  std::vector<Line> rows = row_lines(wh, t);

  int32_t steps = static_cast<int32_t>(vars.size() + rows.size());
  if (host.reportProgressBar) TSBPOST(t, &steps, " Building solution report ...", 30);

  if (text && lh > 0) {
    std::string h(header, (size_t)lh);
    while (!h.empty() && (h.back() == ' ' || h.back() == '\0')) h.pop_back();
    core_blank(t, t->curOut);
    say(t, " " + h);
  }
  int32_t count = 0;
  bool stopped = false;
  auto poll = [&]() {
    ++count;
    if (host.reportProgressBar) TSBUPDT(&count);
    if (count % 100 != 0) return false;
    int32_t request = 0;
    USERINTERRUPT(&t->hostContext, &request);
    return request > 0;
  };

  bool headed = false;
  for (const Line &v : vars) {
    if (!wanted.empty() && wanted.count(base_name(v.name)) == 0) continue;
    if (all == 0 && std::fabs(v.first) <= kZero) continue;
    if (text && !headed) {
      core_blank(t, t->curOut);
      say(t, pad_left("Variable", kNameWidth) + pad_left("Value", kValueWidth) +
                 (duals ? pad_left("Reduced Cost", kSecondWidth) : ""));
      headed = true;
    }
    if (host.reportRecvar) {
      int64_t index = v.order;
      double pair[2] = {v.first, v.second};
      RECVAR(v.name.c_str(), static_cast<int32_t>(v.name.size()), &index, pair);
    }
    if (text) say(t, line_of(v.name, v.first, v.second, duals));
    if (poll()) {
      stopped = true;
      break;
    }
  }
  headed = false;
  if (!stopped && text) {
    for (const Line &r : rows) {
      if (!wanted.empty() && wanted.count(base_name(r.name)) == 0) continue;
      if (all == 0 && r.order != t->gm.objRow && !(r.order == 1 && t->gm.objRow == 0) &&
          std::fabs(r.first) > kZero)
        continue;  // only binding rows in the short form
      if (!headed) {
        core_blank(t, t->curOut);
        say(t, pad_left("Row", kNameWidth) + pad_left("Slack or Surplus", kValueWidth + 4) +
                   (duals ? pad_left("Dual Price", kSecondWidth - 4) : ""));
        headed = true;
      }
      say(t, line_of(r.name, r.first, r.second, duals));
      if (poll()) {
        stopped = true;
        break;
      }
    }
  }
  if (stopped && text) {
    core_blank(t, t->curOut);
    say(t, "<...truncated...>");
    core_blank(t, t->curOut);
    core_msg(t, 73);
  }
  if (text) core_blank(t, t->curOut);
  if (host.reportProgressBar) TSBREMV();
  PRINTB();
}

}  // namespace tavr::solve

TVQ_EXPORT void OUTSOL(int32_t *wh, TVQTYPE *t, int32_t *all, const char *header, int32_t lh, const char *names, int32_t ln,
            int32_t *summary, int32_t *kind) {
  using namespace tavr::solve;
  (void)summary;
  const HostProfile &host =
      (core_api_build() && api_host_profile != nullptr && api_host_profile() != nullptr) ? *api_host_profile()
                                                                                         : gui_profile();
  write_solution_report(wh, t, *all, header, lh, names, ln, kind ? *kind : 0, host);
}

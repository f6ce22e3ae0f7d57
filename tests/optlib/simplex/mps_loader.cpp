/*
 * mps_loader.cpp - the small MPS reader of the simplex tests and bench.
 */
#include "mps_loader.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <unordered_map>

namespace pxtest {

pxi::spx_lp_data MpsLp::view() const {
  pxi::spx_lp_data d;
  d.m = m;
  d.n = n;
  d.osense = osense;
  d.objconst = objconst;
  d.cost = cost.data();
  d.colbeg = colbeg.data();
  d.rowind = rowind.data();
  d.val = val.data();
  d.rhs = rhs.data();
  d.rowtype = rowtype.data();
  d.range = range.data();
  d.lb = lb.data();
  d.ub = ub.data();
  return d;
}

namespace {

// Splits a data line into fields: by the fixed columns when the line fits
// that layout, else by white space.
std::vector<std::string> fields(const std::string &line, bool fixed) {
  std::vector<std::string> f;
  auto trim = [](std::string s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  if (fixed && line.find('\t') == std::string::npos) {
    static const int beg[] = {1, 4, 14, 24, 39, 49}, len[] = {2, 8, 8, 12, 8, 12};
    bool ok = true;
    // separators of the fixed layout must be blank
    for (int p : {3, 12, 13, 22, 23, 36, 37, 38, 47, 48})
      if (static_cast<int>(line.size()) > p && line[p] != ' ') ok = false;
    if (ok) {
      for (int k = 0; k < 6; ++k) {
        if (static_cast<int>(line.size()) <= beg[k]) break;
        f.push_back(trim(line.substr(beg[k], len[k])));
      }
      while (!f.empty() && f.back().empty()) f.pop_back();
      if (!f.empty() && f[0].empty()) f.erase(f.begin());
      return f;
    }
  }
  std::istringstream is(line);
  std::string t;
  while (is >> t) f.push_back(t);
  return f;
}

}  // namespace

std::string read_mps(const std::string &path, MpsLp *lp) {
  gzFile gz = gzopen(path.c_str(), "rb");
  if (!gz) return "cannot open " + path;
  std::string text;
  char buf[65536];
  int got;
  while ((got = gzread(gz, buf, sizeof buf)) > 0) text.append(buf, got);
  gzclose(gz);

  const double inf = 1e30;
  std::unordered_map<std::string, int> rowidx, colidx;
  std::string objname;
  std::vector<std::vector<std::pair<int, double>>> cols;
  std::string section;
  std::istringstream in(text);
  std::string line;
  int lineno = 0;
  bool fixed = true;
  std::string lastcol;
  auto err = [&](const std::string &what) {
    return path + ":" + std::to_string(lineno) + ": " + what;
  };
  auto row_of = [&](const std::string &name, int *r) {
    auto it = rowidx.find(name);
    if (it == rowidx.end()) return false;
    *r = it->second;
    return true;
  };
  auto setbound = [&](int j, const std::string &type, double v) -> bool {
    if (type == "UP") {
      lp->ub[j] = v;
      if (v < 0 && lp->lb[j] == 0.0) lp->lb[j] = -inf;
    } else if (type == "LO") lp->lb[j] = v;
    else if (type == "FX") lp->lb[j] = lp->ub[j] = v;
    else if (type == "FR") { lp->lb[j] = -inf; lp->ub[j] = inf; }
    else if (type == "MI") lp->lb[j] = -inf;
    else if (type == "PL") lp->ub[j] = inf;
    else if (type == "BV") { lp->lb[j] = 0; lp->ub[j] = 1; }
    else if (type == "LI") lp->lb[j] = v;
    else if (type == "UI") lp->ub[j] = v;
    else return false;
    return true;
  };
  while (std::getline(in, line)) {
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '*') continue;
    if (line[0] != ' ' && line[0] != '\t') {
      std::istringstream is(line);
      is >> section;
      if (section == "NAME") {
        std::string nm;
        is >> nm;
        lp->name = nm;
      } else if (section == "OBJSENSE") {
        std::string s;
        if (is >> s) lp->osense = (s == "MAX" || s == "MAXIMIZE") ? -1 : 1;
      } else if (section == "ENDATA") {
        break;
      }
      continue;
    }
    auto f = fields(line, fixed);
    if (f.empty()) continue;
    if (section == "OBJSENSE") {
      lp->osense = (f[0] == "MAX" || f[0] == "MAXIMIZE") ? -1 : 1;
    } else if (section == "ROWS") {
      if (f.size() < 2) return err("bad ROWS line");
      char t = f[0][0];
      if (t == 'N') {
        if (objname.empty()) objname = f[1];
        continue;  // further free rows are dropped
      }
      if (t != 'L' && t != 'G' && t != 'E') return err("bad row type");
      rowidx[f[1]] = lp->m++;
      lp->rowtype.push_back(t);
      lp->rownames.push_back(f[1]);
    } else if (section == "COLUMNS") {
      if (f.size() >= 3 && f[1] == "'MARKER'") continue;
      if (f.size() < 3) return err("bad COLUMNS line");
      int j;
      auto it = colidx.find(f[0]);
      if (it == colidx.end()) {
        j = static_cast<int>(cols.size());
        colidx[f[0]] = j;
        cols.emplace_back();
        lp->colnames.push_back(f[0]);
        lp->cost.push_back(0.0);
      } else {
        j = it->second;
      }
      for (size_t k = 1; k + 1 < f.size(); k += 2) {
        double v = std::strtod(f[k + 1].c_str(), nullptr);
        if (f[k] == objname) { lp->cost[j] += v; continue; }
        int r;
        if (!row_of(f[k], &r)) continue;  // entry of a dropped free row
        cols[j].push_back({r, v});
      }
    } else if (section == "RHS" || section == "RANGES") {
      if (lp->rhs.empty()) {
        lp->rhs.assign(lp->m, 0.0);
        lp->range.assign(lp->m, 0.0);
      }
      size_t k0 = (f.size() % 2 == 1) ? 1 : 0;  // set name may be absent
      for (size_t k = k0; k + 1 < f.size(); k += 2) {
        double v = std::strtod(f[k + 1].c_str(), nullptr);
        if (section == "RHS" && f[k] == objname) { lp->objconst = -v; continue; }
        int r;
        if (!row_of(f[k], &r)) continue;
        if (section == "RHS") lp->rhs[r] = v; else lp->range[r] = v;
      }
    } else if (section == "BOUNDS") {
      if (lp->lb.empty()) {
        lp->n = static_cast<int>(cols.size());
        lp->lb.assign(lp->n, 0.0);
        lp->ub.assign(lp->n, inf);
      }
      if (f.size() < 3) return err("bad BOUNDS line");
      // type, [set name], column, [value]
      std::string type = f[0];
      std::string cname;
      double v = 0.0;
      bool needv = !(type == "FR" || type == "MI" || type == "PL" || type == "BV");
      if (needv) {
        if (f.size() >= 4) { cname = f[2]; v = std::strtod(f[3].c_str(), nullptr); }
        else { cname = f[1]; v = std::strtod(f[2].c_str(), nullptr); }
      } else {
        cname = f.size() >= 3 ? f[2] : f[1];
        if (colidx.find(cname) == colidx.end()) cname = f[1];
      }
      auto it = colidx.find(cname);
      if (it == colidx.end()) return err("unknown column " + cname);
      if (!setbound(it->second, type, v)) return err("bad bound type " + type);
    }
  }
  lp->n = static_cast<int>(cols.size());
  if (lp->rhs.empty()) {
    lp->rhs.assign(lp->m, 0.0);
    lp->range.assign(lp->m, 0.0);
  }
  if (lp->lb.empty()) {
    lp->lb.assign(lp->n, 0.0);
    lp->ub.assign(lp->n, inf);
  }
  lp->colbeg.assign(lp->n + 1, 0);
  for (int j = 0; j < lp->n; ++j) {
    for (auto &e : cols[j]) {
      lp->rowind.push_back(e.first);
      lp->val.push_back(e.second);
    }
    lp->colbeg[j + 1] = static_cast<int>(lp->rowind.size());
  }
  return "";
}

}  // namespace pxtest

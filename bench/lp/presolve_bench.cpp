/*
 * presolve_bench.cpp - the general presolve on a folder of MPS files: each
 * instance is solved by the dual simplex with presolve off and on, and one
 * table row per instance gives the reduced size, both times, the time
 * presolve saved (negative: cost), both objectives and the relative error
 * against the folder's reference.tsv when there is one.
 *
 *   bench_presolve [--method 1|2] [--only NAME[,NAME...]] [--on-only] DIR
 *
 * --on-only skips the solves without presolve (their columns stay empty).
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"
#include "pnplib/presolve.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  double secs = 0, obj = NAN;
  int status = -1, rows = 0, cols = 0, rc = 0;
  double pviol = NAN, dviol = NAN;  // of the solution measured on the original model
  bool basis_ok = false;            // basic count equals the row count
};

Run solve(PXenv *env, const std::string &path, int level, int method) {
  Run r;
  int err = 0;
  PXmodel *m = PXcreateModel(env, &err);
  if (!m) return r;
  std::string p = path;
  if (PXreadMPSFile(m, p.data(), 0) != 0) {
    (void)PXdeleteModel(&m);
    return r;
  }
  (void)PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, level);
  const auto t0 = std::chrono::steady_clock::now();
  r.rc = pnp_presolve_solve_lp(m, method, pxi_lp_solve_path);
  r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (m->sol) {
    r.obj = m->sol->pobj;
    r.status = m->sol->model_status;
    r.rows = m->presolved_model ? m->presolved_model->n_cons : m->n_cons;
    r.cols = m->presolved_model ? m->presolved_model->n_vars : m->n_vars;
    if (m->sol->primal && m->sol->var_basis) {
      (void)genpre_solution_violation(m, 1, 0, &r.pviol, &r.dviol);
      int basic = 0;
      for (int j = 0; j < m->n_vars; ++j) basic += m->sol->var_basis[j] >= 0;
      for (int i = 0; i < m->n_cons; ++i) basic += m->sol->con_basis[i] >= 0;
      r.basis_ok = basic == m->n_cons;
    }
  }
  (void)PXdeleteModel(&m);
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  std::string dir;
  std::set<std::string> only;
  int method = PX_METHOD_DSIMPLEX;
  bool on_only = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--method") && i + 1 < argc) {
      method = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--on-only")) {
      on_only = true;
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      std::string s;
      while (std::getline(ss, s, ',')) only.insert(s);
    } else {
      dir = argv[i];
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: bench_presolve [--method 1|2] [--only A,B] [--on-only] DIR\n");
    return 2;
  }
  std::map<std::string, double> ref;
  {
    std::ifstream in(dir + "/reference.tsv");
    std::string name;
    double v;
    while (in >> name >> v) ref[name] = v;
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto &e : fs::directory_iterator(dir)) {
    std::string f = e.path().filename().string(), name = f;
    for (const char *ext : {".mps.gz", ".mps"})
      if (name.size() > std::strlen(ext) && name.ends_with(ext)) {
        name.resize(name.size() - std::strlen(ext));
        if (only.empty() || only.count(name)) files.emplace_back(name, e.path().string());
      }
  }
  std::sort(files.begin(), files.end());
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  if (!env) return 1;
  std::printf("%-12s %7s %7s %7s %7s %9s %9s %9s %16s %16s %9s %8s %8s\n", "name", "rows",
              "cols", "prerows", "precols", "t_off", "t_on", "saved", "obj_off", "obj_on",
              "relerr", "pviol", "dviol");
  double tot_off = 0, tot_on = 0;
  for (const auto &[name, path] : files) {
    Run off = on_only ? Run{} : solve(env, path, 0, method);
    Run on = solve(env, path, 254, method);
    tot_off += off.secs;
    tot_on += on.secs;
    double rel = NAN;
    if (ref.count(name)) rel = std::fabs(on.obj - ref[name]) / std::max(1.0, std::fabs(ref[name]));
    // "!" marks a failed or differing solve, "b" a postsolved basis of the
    // wrong size
    std::printf("%-12s %7d %7d %7d %7d %9.3f %9.3f %9.3f %16.9g %16.9g %9.1e %8.1e %8.1e%s%s\n",
                name.c_str(), off.rows, off.cols, on.rows, on.cols, off.secs, on.secs,
                off.secs - on.secs, off.obj, on.obj, rel, on.pviol, on.dviol,
                on.rc || (!on_only && on.status != off.status) ? "  !" : "", on.basis_ok ? "" : "  b");
    std::fflush(stdout);
  }
  std::printf("total        t_off %.3f  t_on %.3f  saved %.3f\n", tot_off, tot_on,
              tot_off - tot_on);
  (void)PXdeleteEnv(&env);
  return 0;
}

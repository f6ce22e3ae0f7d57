/*
 * lp_bench.cpp - solves every MPS file of a folder with the library's primal
 * simplex and, in the same run, with clp (-primalsimplex) and glpsol
 * (--primal), and prints one table row per instance: time, iterations,
 * objective and status of each, plus the relative error against the folder's
 * reference.tsv when there is one.
 *
 *   bench_lp [--no-peers] [--test-reader] [--timeout SEC] [--only NAME[,NAME...]]
 *            [--update-type 0|1] [--refacfrq N] [--spvtol F] DIR
 *
 * By default the files are read through the library's MPS reader into a
 * library model and solved by the LP driver; --test-reader reads them with
 * the small loader of the simplex tests instead. --update-type picks the
 * basis update (0 product form, 1 Forrest-Tomlin, the default), --refacfrq
 * the refactorization interval, --spvtol the share of the rows below which
 * the LU solves follow only the nonzeros (0: dense solves only).
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "mps_loader.h"
#include "peers.h"
#include "pexor.h"
#include "simplex/simplex_model.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace fs = std::filesystem;

namespace {

using pxbench::Run;
using pxbench::status_word;

}  // namespace

int main(int argc, char **argv) {
  bool peers = true;
  bool libreader = true;
  int timeout = 300;
  int update_type = -1, refacfrq = -1;  // -1: the defaults
  double spvtol = -1.0;
  std::set<std::string> only;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--no-peers") peers = false;
    else if (a == "--test-reader") libreader = false;
    else if (a == "--timeout" && i + 1 < argc) timeout = std::atoi(argv[++i]);
    else if (a == "--update-type" && i + 1 < argc) update_type = std::atoi(argv[++i]);
    else if (a == "--refacfrq" && i + 1 < argc) refacfrq = std::atoi(argv[++i]);
    else if (a == "--spvtol" && i + 1 < argc) spvtol = std::atof(argv[++i]);
    else if (a == "--only" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      std::string t;
      while (std::getline(ss, t, ',')) only.insert(t);
    } else dir = a;
  }
  if (dir.empty()) {
    std::fprintf(stderr,
                 "usage: bench_lp [--no-peers] [--test-reader] [--timeout SEC] [--only A,B]"
                 " [--update-type 0|1] [--refacfrq N] [--spvtol F] DIR\n");
    return 2;
  }
  std::map<std::string, double> ref;
  {
    std::ifstream in(dir + "/reference.tsv");
    std::string n;
    double v;
    while (in >> n >> v) ref[n] = v;
  }
  std::vector<fs::path> files;
  for (auto &e : fs::directory_iterator(dir)) {
    std::string f = e.path().filename().string();
    if (f.size() > 4 && (f.ends_with(".mps") || f.ends_with(".mps.gz"))) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  fs::path tmp = fs::temp_directory_path() / ("bench_lp_" + std::to_string(getpid()));
  fs::create_directories(tmp);
  std::printf("%-10s %6s %6s %7s | %8s %7s %17s %-5s %8s | %8s %7s %17s %-7s | %8s %7s %17s %-7s\n",
              "instance", "m", "n", "nz", "time", "iter", "objective", "stat", "relerr",
              "clp", "iter", "objective", "stat", "glpsol", "iter", "objective", "stat");
  double sum_ratio_log = 0.0;
  int nratio = 0;
  for (auto &p : files) {
    std::string fname = p.filename().string();
    std::string name = fname.substr(0, fname.find(".mps"));
    if (!only.empty() && !only.count(name)) continue;
    pxtest::MpsLp lp;
    pxi::spx_lp_result res;
    int rc = 0;
    double secs = 0.0;
    size_t nz = 0;
    int mrows = 0, ncols = 0;
    bool solved = false;
    if (libreader) {
      int e = 0;
      pPXenv env = PXcreateEnv(&e, nullptr);
      pPXmodel model = env ? PXcreateModel(env, &e) : nullptr;
      std::string path = p.string();
      e = model ? PXreadMPSFile(model, path.data(), -1) : e;
      if (e == 0) {
        if (model->model_defaults) model->model_defaults->solver_timlmt = timeout;
        if (update_type >= 0) (void)PXsetModelIntParameter(model, PX_IPARAM_LU_UPDATE_TYPE, update_type);
        if (refacfrq > 0) (void)PXsetModelIntParameter(model, PX_IPARAM_SPLEX_REFACFRQ, refacfrq);
        if (spvtol >= 0) {
          // the parameters take values in (0, 1): a tiny share stands for 0
          const double v = spvtol > 1e-12 ? spvtol : 1e-12;
          (void)PXsetModelDouParameter(model, PX_DPARAM_LU_SPVTOL_FTRAN, v);
          (void)PXsetModelDouParameter(model, PX_DPARAM_LU_SPVTOL_BTRAN, v / 2);
        }
        mrows = model->n_cons;
        ncols = model->n_vars;
        nz = static_cast<size_t>(model->n_nonzeros);
        auto t0 = std::chrono::steady_clock::now();
        rc = spx_lp_driver(model, PX_METHOD_PSIMPLEX);
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (model->sol) {
          res.obj = model->sol->pobj;
          res.iter = model->sol->sim_iter;
          int st = model->sol->model_status;
          res.xstat = st == PX_STATUS_BASIC_OPTIMAL ? pxi::XSTAT_OPT
                      : st == PX_STATUS_INFEASIBLE  ? pxi::XSTAT_INF
                      : st == PX_STATUS_UNBOUNDED   ? pxi::XSTAT_UNB
                      : rc == 2017                  ? pxi::XSTAT_TIMELIM
                                                    : pxi::XSTAT_NA;
          if (rc == 2016 || rc == 2017) rc = 0;
        }
        solved = true;
      } else {
        std::fprintf(stderr, "%s: library reader error %d, read by the test loader\n",
                     name.c_str(), e);
      }
      if (model) (void)PXdeleteModel(&model);
      if (env) (void)PXdeleteEnv(&env);
    }
    if (!solved) {
      std::string err = pxtest::read_mps(p.string(), &lp);
      if (!err.empty()) {
        std::printf("%-10s read error: %s\n", name.c_str(), err.c_str());
        continue;
      }
      pxi::spx_lp_params par;
      par.timlmt = timeout;
      if (update_type >= 0) par.lu_update_type = update_type;
      if (refacfrq > 0) par.refacfrq = refacfrq;
      if (spvtol >= 0) {
        par.lu_spvtol_ftran = spvtol;
        par.lu_spvtol_btran = spvtol / 2;
      }
      pxi::spx_lp_data d = lp.view();
      mrows = lp.m;
      ncols = lp.n;
      nz = lp.val.size();
      auto t0 = std::chrono::steady_clock::now();
      rc = pxi::spx_solve_lp(&par, &d, nullptr, &res);
      secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double relerr = NAN;
    if (ref.count(name)) relerr = std::fabs(res.obj - ref[name]) / std::max(1.0, std::fabs(ref[name]));
    Run clp, glp;
    if (peers) {
      std::string plain = p.string();
      if (fname.ends_with(".gz")) {  // the peers read plain files
        plain = (tmp / (name + ".mps")).string();
        double s;
        pxbench::run_cmd("gzip -dc " + pxbench::shell_quote(p.string()) + " > " + pxbench::shell_quote(plain), &s);
      }
      clp = pxbench::run_clp(plain, timeout, "-primalsimplex");
      glp = pxbench::run_glpsol(plain, timeout, "--primal");
      if (plain != p.string()) fs::remove(plain);
      if (clp.time > 0 && secs > 0) {
        sum_ratio_log += std::log((secs + 0.01) / (clp.time + 0.01));
        ++nratio;
      }
    }
    std::printf("%-10s %6d %6d %7zu | %8.2f %7.0f %17.10g %-5s %8.1e | %8.2f %7.0f %17.10g %-7s | "
                "%8.2f %7.0f %17.10g %-7s\n",
                name.c_str(), mrows, ncols, nz, secs, res.iter, res.obj,
                rc ? "err" : status_word(res.xstat), relerr, clp.time, clp.iter, clp.obj,
                clp.status.c_str(), glp.time, glp.iter, glp.obj, glp.status.c_str());
    std::fflush(stdout);
  }
  if (nratio)
    std::printf("\nshifted geometric mean of time ratio (ours / clp, shift 0.01 s): %.2f over %d\n",
                std::exp(sum_ratio_log / nratio), nratio);
  fs::remove_all(tmp);
  return 0;
}

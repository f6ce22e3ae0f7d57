// Generation bench: a transportation model with N sources and N sinks (N^2
// routes with their costs as data, one demand row per sink, one capacity row
// per source) is compiled and generated (structural analysis, scalar build,
// library load). For each N it prints the compile time, the generation time
// with one thread and with the engine's thread setting, the time per
// nonzero of both, and the work-array use. The cost should grow linearly
// with the nonzeros: the time per nonzero stays flat as N grows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "testhost.h"
#include "tvqtype.h"


namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double compileSecs = 0, genSecs = 0, analysisSecs = 0;
  int32_t nonzeros = 0, rows = 0;
  int64_t wordsUsed = 0;
};

std::string model_text(int n) {
  std::string text = "SETS:\rS /";
  for (int i = 1; i <= n; ++i) text += " s" + std::to_string(i);
  text += "/: CAP;\rD /";
  for (int i = 1; i <= n; ++i) text += " d" + std::to_string(i);
  text += "/: DEM;\rROUTES(S,D): COST, VOL;\rENDSETS\rDATA:\rCAP =";
  for (int i = 1; i <= n; ++i) text += " " + std::to_string(n + i % 7);
  text += ";\rDEM =";
  for (int j = 1; j <= n; ++j) text += " " + std::to_string(1 + j % 5);
  text += ";\rCOST =";
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) text += " " + std::to_string(1 + (7 * i + 3 * j) % 10);
    text += "\r";
  }
  text += ";\rENDDATA\r";
  text += "MIN = @SUM( ROUTES( I, J): COST( I, J) * VOL( I, J));\r";
  text += "@FOR( D( J): @SUM( S( I): VOL( I, J)) >= DEM( J));\r";
  text += "@FOR( S( I): @SUM( D( J): VOL( I, J)) <= CAP( I));\r";
  return text;
}

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

Run run(int n, int32_t threads) {
  testhost::reset();
  std::unique_ptr<TVQTYPE> tvq(new TVQTYPE());
  std::memset(tvq.get(), 0, sizeof(TVQTYPE));
  TVQTYPE *t = tvq.get();
  INIT(t);
  std::vector<int32_t> heap(size_t(120) << 20);
  int32_t bytes = static_cast<int32_t>(heap.size() > (1u << 29) ? (1u << 29) * 4 - 8 : heap.size() * 4);
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  tavr::comp::forget_model_blocks(t);
  CREATEPEXOR(t);
  t->wsInt[P_NTHRDS] = threads;
  std::string text = model_text(n);
  int32_t one = 1, cap = (int32_t)text.size();  // characters in front of the NUL
  LOADMODEL(heap.data(), t, text.c_str(), &one, &cap);
  Run r;
  auto t0 = Clock::now();
  int32_t view = 0;
  int32_t ok = COMPILE(heap.data(), t, &view);
  r.compileSecs = since(t0);
  if (ok != -1) {
    std::fprintf(stderr, "N=%d: compilation failed\n%s\n", n, testhost::state().output.c_str());
    std::exit(1);
  }
  // The structural analysis alone, then a whole generation pass.
  t0 = Clock::now();
  SLIDEVECS(heap.data(), t);
  int32_t nsel = 0, spare = 0, st = 0;
  STRUCK_P(heap.data(), t, &nsel, nullptr, &spare, &st);
  r.analysisSecs = since(t0);
  t0 = Clock::now();
  int32_t nsub = 0, list = 0;
  ok = GENERATOR(heap.data(), t, &nsub, &list);
  r.genSecs = since(t0);
  if (ok != -1 || st != 0) {
    std::fprintf(stderr, "N=%d: generation failed\n%s\n", n, testhost::state().output.c_str());
    std::exit(1);
  }
  r.nonzeros = t->gm.nNonz;
  r.rows = t->genRows;
  r.wordsUsed = static_cast<int64_t>(t->bt.totalWords) - t->bt.freeLow;
  RLSCOMPANDGEN(heap.data(), t);
  DELETEPEXOR(t);
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  int maxN = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::printf("%6s %9s %9s %9s %9s %9s %9s %9s %9s %9s %8s\n", "N", "nonzeros", "compile", "SA ser", "SA par",
              "gen ser", "gen par", "ns/nz ser", "ns/nz par", "SA ns/nz", "MB used");
  for (int n = 125;; n *= 2) {
    if (n > maxN) n = maxN;
    Run a = run(n, 1), b = run(n, 0);
    double nz = a.nonzeros > 0 ? a.nonzeros : 1;
    std::printf("%6d %9d %9.3f %9.3f %9.3f %9.3f %9.3f %9.1f %9.1f %9.1f %8.1f\n", n, a.nonzeros, a.compileSecs,
                a.analysisSecs, b.analysisSecs, a.genSecs, b.genSecs, 1e9 * a.genSecs / nz, 1e9 * b.genSecs / nz,
                1e9 * a.analysisSecs / nz, a.wordsUsed * 4.0 / (1 << 20));
    std::fflush(stdout);
    if (n >= maxN) break;
  }
  return 0;
}

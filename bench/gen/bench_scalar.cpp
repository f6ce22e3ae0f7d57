// Scalar build bench: generates a transportation model with N sources and N
// sinks (supply and demand rows over all routes), then scalarizes the
// generated model again with one thread and with the engine's thread
// setting, and reports the time per nonzero (variable reference) of each
// and whether both runs built the same scalar model.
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
#include "model/scalar.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "testhost.h"
#include "tvqtype.h"


namespace {

struct Result {
  double secs = 0;
  int64_t nonzeros = 0;
  std::vector<int32_t> words;
};

Result scalarize(int32_t *wh, TVQTYPE *t, int32_t threads) {
  t->wsInt[P_NTHRDS] = threads;
  t->interruptFlag = 0;
  int32_t st = 0;
  auto t0 = std::chrono::steady_clock::now();
  SCALARIZEMODEL_P(wh, t, &st);
  Result r;
  r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (st != 0) {
    std::fprintf(stderr, "scalarization failed with status %d\n", st);
    std::exit(1);
  }
  const int32_t *w = reinterpret_cast<const int32_t *>(t->scal.ins);
  r.words.assign(w, w + t->scal.insCount);
  for (size_t k = 0; k + 1 < r.words.size(); ++k) {
    int32_t ops = scalar_operands(&r.words[k]);
    if (r.words[k] == SO_PUSHVAR) ++r.nonzeros;
    k += ops;
  }
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  const int32_t threads = argc > 2 ? std::atoi(argv[2]) : 4;
  std::vector<int> sizes;
  if (argc > 1) sizes.push_back(std::atoi(argv[1]));
  else sizes = {50, 100, 200};
  std::printf("%6s %10s %14s %14s %8s %s\n", "N", "nonzeros", "ns/nz serial", "ns/nz parallel", "threads", "same");
  for (int n : sizes) {
    testhost::reset();
    std::unique_ptr<TVQTYPE> tvq(new TVQTYPE());
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    TVQTYPE *t = tvq.get();
    INIT(t);
    std::vector<int32_t> heap(64u << 20);
    int32_t bytes = static_cast<int32_t>(heap.size() * 4 - 8);
    TAVRHEAPSZ(t, &bytes);
    INTMEM(heap.data(), t);
    tavr::comp::forget_model_blocks(t);
    CREATEPEXOR(t);
    t->wsInt[97] = 0;  // LINEAR: scalarize the whole model
    std::string text = "SETS:\rS /";
    for (int i = 1; i <= n; ++i) text += " s" + std::to_string(i);
    text += "/: CAP;\rD /";
    for (int i = 1; i <= n; ++i) text += " d" + std::to_string(i);
    text += "/: DEM;\rROUTES(S,D): COST, VOL;\rENDSETS\rDATA:\rCAP = 1;\rDEM = 1;\rCOST = 2;\rENDDATA\r";
    text += "MIN = @SUM(ROUTES: COST * VOL);\r";
    text += "@FOR(S(I): @SUM(D(J): VOL(I, J)) <= CAP(I));\r";
    text += "@FOR(D(J): @SUM(S(I): VOL(I, J)) >= DEM(J));\r";
    int32_t one = 1, cap = (int32_t)text.size();  // characters in front of the NUL
    LOADMODEL(heap.data(), t, text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    GENMODEL(heap.data(), t, &nsub, &list, &compiled, &skipped, &view);
    if (t->gm.lastRow - t->gm.nfix < 1) {
      std::fprintf(stderr, "N=%d: generation failed\n%s\n", n, testhost::state().output.c_str());
      return 1;
    }
    Result serial = scalarize(heap.data(), t, 1);
    Result parallel = scalarize(heap.data(), t, threads);
    double nz = serial.nonzeros > 0 ? static_cast<double>(serial.nonzeros) : 1.0;
    std::printf("%6d %10lld %14.1f %14.1f %8d %s\n", n, static_cast<long long>(serial.nonzeros),
                serial.secs * 1e9 / nz, parallel.secs * 1e9 / nz, threads,
                serial.words == parallel.words ? "yes" : "NO");
    (void)DELETEPEXOR(t);
  }
  return 0;
}

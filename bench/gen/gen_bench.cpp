// Generation bench: compiles a transportation model with N sources and N
// sinks whose route set keeps the pairs of a membership condition, and
// reports the compile-and-build time, the time per route member and the
// work-array use, with one thread and with the engine's thread setting.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "testhost.h"
#include "tvqtype.h"

void LOADMODEL(int32_t *wh, TVQTYPE *t, const char *text, int32_t *, int32_t *cap);

namespace {

struct Run {
  double secs;
  int32_t members;
  int64_t wordsUsed;
};

Run run(int n, int32_t threads) {
  testhost::reset();
  std::unique_ptr<TVQTYPE> tvq(new TVQTYPE());
  std::memset(tvq.get(), 0, sizeof(TVQTYPE));
  TVQTYPE *t = tvq.get();
  INIT(t);
  std::vector<int32_t> heap(96u << 20);
  int32_t bytes = static_cast<int32_t>(heap.size() > (1u << 29) ? (1u << 29) * 4 - 8 : heap.size() * 4);
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  tavr::comp::forget_model_blocks(t);
  t->wsInt[P_NTHRDS] = threads;
  std::string text = "SETS:\rS /";
  for (int i = 1; i <= n; ++i) text += " s" + std::to_string(i);
  text += "/: CAP;\rD /";
  for (int i = 1; i <= n; ++i) text += " d" + std::to_string(i);
  text += "/: DEM;\rROUTES(S,D)|&1 #NE# &2: COST, VOL;\rENDSETS\r";
  text += "MIN = @SUM(ROUTES: COST * VOL);\r";
  int32_t one = 1, cap = 0;
  LOADMODEL(heap.data(), t, text.c_str(), &one, &cap);
  auto t0 = std::chrono::steady_clock::now();
  int32_t view = 0;
  int32_t ok = COMPILE(heap.data(), t, &view);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (ok != -1) {
    std::fprintf(stderr, "N=%d: compilation failed\n%s\n", n, testhost::state().output.c_str());
    std::exit(1);
  }
  char key[64];
  std::memset(key, ' ', 64);
  std::memcpy(key, "ROUTES", 6);
  int32_t s = tavr::comp::name_find(heap.data(), t, tavr::comp::ks_name(t->comp), tavr::comp::num_sets(t->comp), key);
  int32_t members = tavr::comp::iget(heap.data(), t, tavr::comp::ihsm_nmems(t->comp), s);
  return {secs, members, static_cast<int64_t>(t->bt.totalWords) - t->bt.freeLow};
}

}  // namespace

int main(int argc, char **argv) {
  int maxN = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::printf("%6s %10s %12s %12s %12s %12s %12s\n", "N", "members", "serial s", "parallel s", "ns/member s",
              "ns/member p", "MB used");
  for (int n = 125; n <= maxN; n *= 2) {
    Run a = run(n, 1), b = run(n, 0);
    std::printf("%6d %10d %12.4f %12.4f %12.1f %12.1f %12.1f\n", n, a.members, a.secs, b.secs,
                1e9 * a.secs / a.members, 1e9 * b.secs / b.members, a.wordsUsed * 4.0 / (1 << 20));
    if (n * 2 > maxN && n != maxN) n = maxN / 2;
  }
  return 0;
}

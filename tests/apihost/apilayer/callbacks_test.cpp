// The callable API's host callbacks on their own: script lines, names and
// values through caller addresses, progress items, the caller's stop request
// and error delivery. The API sources are compiled into this test so that the
// callbacks run on an environment record built here, without the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Inlined into the tests, the item query's double store draws a false bounds
// warning for calls that pass an int for an int item.
#pragma GCC diagnostic ignored "-Warray-bounds"
#include "../../../api/environment.cpp"
#include "../../../api/host_callbacks.cpp"

namespace {

// An environment record as a run has it: the script copy, its cursor and the
// context cell the engine hands back to every callback.
struct ScriptRun {
  TvqEnv env{};
  std::string script;
  intptr_t *ctx = &env.contextCell;
  explicit ScriptRun(const std::string &text = "") : script(text) {
    env.contextCell = reinterpret_cast<intptr_t>(&env);
    env.cursor = script.c_str();
    env.doubles[2] = env.doubles[3] = 1e40;
  }
  ~ScriptRun() { std::free(env.pointers); }
  // Every line the engine would receive, each asked with the given capacity.
  std::vector<std::string> lines(int32_t capacity = 802) {
    std::vector<std::string> out;
    for (int guard = 0; guard < 100; ++guard) {
      std::vector<char> buf(capacity + 1, '#');
      int32_t len = capacity;
      GETCALLINPUT(ctx, buf.data(), capacity, &len);
      if (len == 0) break;
      out.emplace_back(buf.data(), len);
    }
    return out;
  }
};

TEST(ScriptInput, LinesSplitAtLineBreaksAndEmptyLinesNeverReachTheEngine) {
  struct Case {
    const char *script;
    std::vector<std::string> want;
  } cases[] = {
      {"LOOK ALL\r\n\r\nGO\n", {"LOOK ALL", "GO"}},
      {"\n\r\nQUIT", {"QUIT"}},
      {"A\rB\n\nC", {"A", "B", "C"}},
      {"  \nX", {"  ", "X"}},  // a blank line is a line; the engine trims it
      {"", {}},
      {"\r\n\n", {}},
  };
  for (const auto &c : cases) {
    ScriptRun r(c.script);
    EXPECT_EQ(r.lines(), c.want) << "script: " << c.script;
  }
}

TEST(ScriptInput, OverlongLineContinuesAsTheNextLineAndTheEndStaysEmpty) {
  ScriptRun r(std::string(900, 'x') + "\nEND");
  auto got = r.lines();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].size(), 802u);
  EXPECT_EQ(got[1].size(), 98u);
  EXPECT_EQ(got[2], "END");
  char buf[8];
  int32_t len = 8;
  GETCALLINPUT(r.ctx, buf, 8, &len);
  EXPECT_EQ(len, 0);  // every call past the end answers an empty line
}

TEST(ScriptInput, NoEnvironmentOrNoScriptGivesEmptyLines) {
  char buf[16];
  int32_t len = 16;
  intptr_t empty = 0;
  GETCALLINPUT(&empty, buf, 16, &len);
  EXPECT_EQ(len, 0);
  ScriptRun r;
  r.env.cursor = nullptr;
  len = 16;
  GETCALLINPUT(r.ctx, buf, 16, &len);
  EXPECT_EQ(len, 0);
}

// GETPTRNAMES over a name list at a registered caller address.
struct NamesResult {
  int32_t status, returned, found;
  std::string fields;
};
NamesResult names(const char *text, int32_t maxNames, int32_t width) {
  ScriptRun r;
  int idx = 0;
  EXPECT_EQ(PXsetPointerTvq(&r.env, const_cast<char *>(text), &idx), 0);
  std::string buf(static_cast<size_t>(maxNames * width) + 8, '#');
  NamesResult out{};
  out.status = GETPTRNAMES(r.ctx, &idx, &maxNames, &width, buf.data(), &out.returned, &out.found);
  out.fields = buf.substr(0, static_cast<size_t>(out.returned * width));
  return out;
}

TEST(PointerNames, FixedWidthFieldsFromALineList) {
  struct Case {
    const char *text;
    int32_t maxNames, width;
    int32_t returned, found;
    const char *fields;
  } cases[] = {
      {"AB\nCDEFGH\nIJ", 2, 4, 2, 3, "AB  CDEF"},       // cut to the width, names past the maximum dropped
      {"A\r\n\r\n B", 5, 3, 2, 2, "A  B  "},            // blanks and repeated breaks ignored
      {"\n\nX\n", 4, 2, 1, 1, "X "},                    // leading and trailing breaks
      {"", 3, 2, 0, 0, ""},
      {"P Q\nR", 3, 3, 2, 2, "PQ R  "},                 // a blank inside a name is skipped
  };
  for (const auto &c : cases) {
    NamesResult got = names(c.text, c.maxNames, c.width);
    EXPECT_EQ(got.status, 0) << c.text;
    EXPECT_EQ(got.returned, c.returned) << c.text;
    EXPECT_EQ(got.found, c.found) << c.text;
    EXPECT_EQ(got.fields, c.fields) << c.text;
  }
}

TEST(PointerValues, BothDirectionsWithIndexChecks) {
  ScriptRun r;
  double in[3] = {1.5, -2.0, 3.25};
  double out[3] = {0, 0, 0};
  char setText[8] = "-------";
  int i1 = 0, i2 = 0, i3 = 0;
  int32_t n = 3, bad0 = 0, bad4 = 4;
  // With no table at all nothing is copied and the call succeeds.
  EXPECT_EQ(GETPTRVALS(r.ctx, &bad4, &n, out), 0);
  EXPECT_EQ(out[0], 0.0);

  ASSERT_EQ(PXsetPointerTvq(&r.env, in, &i1), 0);
  ASSERT_EQ(PXsetPointerTvq(&r.env, out, &i2), 0);
  ASSERT_EQ(PXsetPointerTvq(&r.env, setText, &i3), 0);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i2, 2);
  EXPECT_EQ(i3, 3);

  double engine[3] = {0, 0, 0};
  EXPECT_EQ(GETPTRVALS(r.ctx, &i1, &n, engine), 0);
  EXPECT_EQ(engine[2], 3.25);
  EXPECT_EQ(PUTPTRVALS(r.ctx, &i2, &n, engine), 0);
  EXPECT_EQ(out[1], -2.0);
  int32_t nc = 3;
  EXPECT_EQ(PUTPTRSET(r.ctx, &i3, &nc, "abc"), 0);
  EXPECT_STREQ(setText, "abc----");

  double untouched[3] = {7, 7, 7};
  EXPECT_EQ(GETPTRVALS(r.ctx, &bad0, &n, untouched), 1);
  EXPECT_EQ(PUTPTRVALS(r.ctx, &bad4, &n, untouched), 1);
  EXPECT_EQ(PUTPTRSET(r.ctx, &bad4, &nc, "xyz"), 1);
  EXPECT_EQ(untouched[0], 7.0);

  EXPECT_EQ(PXclearPointersTvq(&r.env), 0);
  EXPECT_EQ(PXsetPointerTvq(&r.env, in, &i1), 0);
  EXPECT_EQ(i1, 1);  // numbering starts again after clearing
}

// A progress callback that records what it saw and answers from a script.
struct Probe {
  std::vector<int> answers;
  size_t calls = 0;
  int lastTotalVars = -1;
  double lastObjective = 0;
  int lastInfoStatus = -1;
};
int probeCallback(pTvqEnv env, int reserved, void *ud) {
  auto *p = static_cast<Probe *>(ud);
  EXPECT_EQ(reserved, 0);
  PXgetCallbackInfoTvq(env, TVQ_INFO_VARIABLES, &p->lastTotalVars);
  p->lastInfoStatus = PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &p->lastObjective);
  int a = p->calls < p->answers.size() ? p->answers[p->calls] : 0;
  ++p->calls;
  return a;
}

TEST(Progress, StatusCodesFillItemsAndStopStaysUntilReset) {
  ScriptRun r;
  Probe probe;
  probe.answers = {0, 1, 0};
  ASSERT_EQ(PXsetCallbackSolverTvq(&r.env, probeCallback, &probe), 0);
  int32_t code, value, flag = -1;
  // codes 1..7 fill items 0, 3, 5, 1, 6, 4, 2; the sign of the code is ignored
  const int item[8] = {-1, 0, 3, 5, 1, 6, 4, 2};
  for (int32_t c = 1; c <= 7; ++c) {
    code = c % 2 ? c : -c;
    value = 100 + c;
    STATUPD(r.ctx, &code, &value);
    int got = 0;
    EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, item[c], &got), 0);
    EXPECT_EQ(got, 100 + c) << "code " << c;
  }
  EXPECT_EQ(probe.calls, 7u);
  EXPECT_EQ(probe.lastTotalVars, 101);
  USERINTERRUPT(r.ctx, &flag);
  EXPECT_EQ(flag, 1);  // the second answer asked to stop; later zero answers keep it
  code = 8;
  value = 3;
  STATUPD(r.ctx, &code, &value);  // stores nothing but still asks the caller
  EXPECT_EQ(probe.calls, 8u);
  code = 0;
  value = 0;
  STATUPD(r.ctx, &code, &value);  // the reset: items 0..6 and the stop request
  EXPECT_EQ(probe.calls, 8u);
  USERINTERRUPT(r.ctx, &flag);
  EXPECT_EQ(flag, 0);
  int v = -1;
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_CONSTRAINTS, &v), 0);
  EXPECT_EQ(v, 0);
}

TEST(Progress, WithoutCallbackNothingIsStoredOrReset) {
  ScriptRun r;
  r.env.interrupt = 1;
  int32_t code = 0, value = 0, flag = 0;
  STATUPD(r.ctx, &code, &value);
  USERINTERRUPT(r.ctx, &flag);
  EXPECT_EQ(flag, 1);
  int32_t ints[16] = {0};
  double dbl[16] = {0};
  ints[5] = 9;
  ints[3] = 44;
  NWATSUPC(r.ctx, ints, dbl);
  EXPECT_EQ(ints[5], 0);  // the stop flag is always cleared
  int it = -1;
  PXgetCallbackInfoTvq(&r.env, TVQ_INFO_ITERATIONS, &it);
  EXPECT_EQ(it, 0);
}

TEST(Progress, SolverAndGenerationRecordsReachItemsAndCarryTheStop) {
  ScriptRun r;
  Probe probe;
  probe.answers = {0, 7, 1};
  PXsetCallbackSolverTvq(&r.env, probeCallback, &probe);
  int32_t ints[16] = {0};
  double dbl[16] = {0};
  ints[3] = 12;  // iterations
  ints[4] = 3;   // steps
  dbl[0] = 0.5;
  dbl[1] = 42.0;
  dbl[2] = 1e30;  // bound not available
  dbl[3] = 40.0;
  NWATSUPC(r.ctx, ints, dbl);
  EXPECT_EQ(ints[5], 0);
  EXPECT_EQ(probe.lastInfoStatus, 0);
  EXPECT_EQ(probe.lastObjective, 42.0);
  int iv = 0;
  double dv = 0;
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_ITERATIONS, &iv), 0);
  EXPECT_EQ(iv, 12);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_STEPS, &iv), 0);
  EXPECT_EQ(iv, 3);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_OBJECTIVE_BOUND, &dv), TVQ_ERR_NOT_AVAIL);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_OBJECTIVE_BEST, &dv), 0);
  EXPECT_EQ(dv, 40.0);
  NWATSUPC(r.ctx, ints, dbl);
  EXPECT_EQ(ints[5], 1);  // any nonzero answer is a stop

  int32_t gen[16] = {0};
  gen[6] = 20;  // total nonzeros
  gen[7] = 8;   // nonlinear nonzeros
  gen[8] = 2;   // nonlinear constraints
  gen[9] = 5;   // nonlinear variables
  WATSUPGEN(r.ctx, gen, dbl);
  EXPECT_EQ(gen[5], 1);
  const std::pair<int, int> want[] = {{5, 20}, {6, 8}, {4, 2}, {2, 5}};
  for (auto [item, value] : want) {
    EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, item, &iv), 0);
    EXPECT_EQ(iv, value) << "item " << item;
  }
  int32_t flag = -1;
  USERINTERRUPT(r.ctx, &flag);
  EXPECT_EQ(flag, 0);  // record stops do not touch the interrupt flag
}

TEST(Progress, InfoQueryArgumentChecks) {
  ScriptRun r;
  int iv;
  double dv;
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, -1, &dv), TVQ_ERR_ITEM);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, 13, &dv), TVQ_ERR_ITEM);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, 0, nullptr), TVQ_ERR_NULL);
  EXPECT_EQ(PXgetCallbackInfoTvq(nullptr, 0, &iv), TVQ_ERR_NULL);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_INFEASIBILITY, &dv), 0);
  EXPECT_EQ(PXgetCallbackInfoTvq(&r.env, TVQ_INFO_OBJECTIVE_BOUND, &dv), TVQ_ERR_NOT_AVAIL);
}

struct Errors {
  std::vector<std::pair<int, std::string>> plain, wide;
};
void onError(pTvqEnv, void *ud, int n, const char *msg) { static_cast<Errors *>(ud)->plain.emplace_back(n, msg); }
void onError2(pTvqEnv, void *ud, int n, TvqBSTR msg) {
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char *>(msg) - 4, 4);
  std::string s;
  for (const TvqOleChar *p = msg; *p != 0; ++p) s += static_cast<char>(*p);
  EXPECT_EQ(bytes, 2 * s.size());
  static_cast<Errors *>(ud)->wide.emplace_back(n, s);
}

TEST(Errors, ReachBothCallbacksWithNumberAndText) {
  ScriptRun r;
  Errors seen;
  int32_t num = 332;
  const char *text = " @CHART functions not supported in TAVRO API.\r\n\r\n [Error Code:  332]\r\n";
  SIGERROR(r.ctx, &num, text);  // no callbacks yet: dropped
  PXsetCallbackErrorTvq(&r.env, onError, &seen);
  PXsetCallbackError2Tvq(&r.env, onError2, &seen);
  SIGERROR(r.ctx, &num, text);
  ASSERT_EQ(seen.plain.size(), 1u);
  ASSERT_EQ(seen.wide.size(), 1u);
  EXPECT_EQ(seen.plain[0], std::make_pair(332, std::string(text)));
  EXPECT_EQ(seen.wide[0], seen.plain[0]);
  PXsetCallbackErrorTvq(&r.env, nullptr, nullptr);
  SIGERROR(r.ctx, &num, "again");
  EXPECT_EQ(seen.plain.size(), 1u);
  EXPECT_EQ(seen.wide.size(), 2u);
}

}  // namespace

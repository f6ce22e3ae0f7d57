// Readers and writers of numbers, integers and names on fixed fields, the
// small text utilities, SET parameters by name, and strongly connected
// components.
#include <cmath>

#include "engine_fixture.h"

namespace {

class Conversion : public EngineTest {};

TEST_F(Conversion, NumberReaderFollowsTheLexicalRules) {
  struct Case { const char *text; int32_t pos0, syntax, status; double value; int32_t pos; };
  const Case cases[] = {
      {"  12.5E-3;", 0, 0, 0, 0.0125, 9},
      {".5", 0, 0, 0, 0.5, 2},
      {"5.", 0, 0, 0, 5.0, 2},
      {"5E", 0, 0, 0, 5.0, 1},
      {"5E+", 0, 0, 0, 5.0, 1},
      {"5E+X", 0, 0, 0, 5.0, 1},
      {"2e3", 0, 0, 0, 2000.0, 3},
      {"1..10", 0, 0, 1, 0.0, 0},
      {"3E2", 0, 1, 0, 3.0, 1},
      {"1E400", 0, 0, 2, 1e307, 5},
      {"-5", 0, 0, 1, 0.0, 0},
      {"x 7", 1, 0, 0, 7.0, 3},
  };
  for (const Case &c : cases) {
    t->syntaxMode = c.syntax;
    int32_t pos = c.pos0, end = (int32_t)std::strlen(c.text), st = -1;
    double v = -1;
    TXT2NM(t, c.text, end, &pos, &end, &st, &v);
    EXPECT_EQ(st, c.status) << c.text;
    if (c.status != 1) {
      EXPECT_NEAR(v, c.value, 1e-12 * std::fabs(c.value)) << c.text;
      EXPECT_EQ(pos, c.pos) << c.text;
    } else {
      EXPECT_EQ(pos, c.pos0) << c.text;
    }
  }
  std::string digits129(129, '1');
  int32_t pos = 0, end = 129, st = 0;
  double v = 0;
  TXT2NM(t, digits129.c_str(), end, &pos, &end, &st, &v);
  EXPECT_EQ(st, 1);
}

TEST_F(Conversion, IntegerReaderStopsBeforeTheEngineLimit) {
  int32_t pos = 0, end = 10, st = 9, v = 0;
  TXT2INT(t, "2147483640", 10, &pos, &end, &st, &v);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(v, 2147483640);
  EXPECT_EQ(pos, 10);
  pos = 0;
  TXT2INT(t, "2147483641", 10, &pos, &end, &st, &v);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(v, 214748364);
  EXPECT_EQ(pos, 9);
}

TEST_F(Conversion, NameReaderAndNameSearch) {
  char name[64];
  int32_t pos = 0, end = 4, len = -1;
  ENKODE(t, "x_1(", 4, &pos, &end, name, 64, &len);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(std::string(name, 4), "X_1 ");
  EXPECT_EQ(pos, 3);
  pos = 0;
  ENKODE(t, "1ABC", 4, &pos, &end, name, 64, &len);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(pos, 0);
  t->nameScanMode = 1;
  ENKODE(t, "1ABC", 4, &pos, &end, name, 64, &len);
  EXPECT_EQ(len, 4);
  std::string seventy(70, 'A');
  pos = 0;
  end = 70;
  ENKODE(t, seventy.c_str(), 70, &pos, &end, name, 64, &len);
  EXPECT_EQ(len, 64);
  EXPECT_EQ(pos, 64);

  std::string table = std::string("A") + std::string(63, ' ') + "B" + std::string(63, ' ') + "A" + std::string(63, ' ');
  char key[64];
  std::memset(key, ' ', 64);
  key[0] = 'A';
  int32_t count = 3, width = 64, index = 0;
  NAMESEARCH(key, 64, table.c_str(), 192, &count, &width, &index);
  EXPECT_EQ(index, 3);
  key[0] = 'C';
  NAMESEARCH(key, 64, table.c_str(), 192, &count, &width, &index);
  EXPECT_EQ(index, 4);
}

TEST_F(Conversion, SmallTextUtilities) {
  const int32_t primes[][2] = {{1, 1}, {3, 3}, {4, 5}, {9, 11}, {25, 29}, {97, 97}};
  for (auto &c : primes) {
    int32_t n = c[0], p = 0;
    NEXTPRIME(&n, &p);
    EXPECT_EQ(p, c[1]) << n;
  }
  char buf[16] = "ab";
  EXPECT_EQ(CATNUL(buf, 16, "cd", 3), 4);
  EXPECT_STREQ(buf, "abcd");
  char field[10];
  int32_t v = -42, len = 0;
  INT2TXT(&v, field, 10, &len);
  EXPECT_EQ(std::string(field, 10), "42        ");
  EXPECT_EQ(len, 2);
  int32_t pos = 1, end = 4;
  char ch = 'x';
  NEXTNONBLANK("    ", 4, &pos, &end, &ch);
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(ch, ' ');
}

TEST_F(Conversion, SetParameterByNameChecksBounds) {
  struct Case { const char *name; int32_t iv; double dv; int32_t status; };
  const Case cases[] = {
      {"ITRLIM", 2147483640, 0, 0}, {"ITRLIM", -1, 0, 2},   {"LINLEN", 0, 0, 2},     {"LINLEN", 800, 0, 0},
      {"LINLEN", 801, 0, 2},        {"SPMAXS", -1, 0, 0},   {"KBESTS", 0, 0, 2},     {"ILFTOL", 0, 0.0, 2},
      {"ILFTOL", 0, 1e300, 0},      {"RELINT", 0, 1.5, 2},  {"HURDLE", 1, 100.5, 0}, {"HURDLE", 2, 1, 2},
      {"ilftol", 0, 1e-5, 1},       {"XSOLVR", 101, 0, 2},  {"ILFTOL", 0, NAN, 2},
  };
  for (const Case &c : cases) {
    int32_t iv = c.iv, st = -1;
    double dv = c.dv;
    SETPARAMBYNAME(t, c.name, 6, &iv, &dv, &st);
    EXPECT_EQ(st, c.status) << c.name << " " << c.iv << " " << c.dv;
  }
  EXPECT_EQ(t->wsInt[P_HURDLE], 1);
  EXPECT_DOUBLE_EQ(t->wsDbl[P_HURDLE], 100.5);
  EXPECT_EQ(msgs(130), 1);
  int32_t iv = 0, st = 0;
  double dv = 0;
  SETPARAMBYNAME(t, "STAWIN", 6, &iv, &dv, &st);
  EXPECT_EQ(testhost::count("SHOWSTATUSWINDOW"), 1);
  SETPARAMBYNAME(t, "DEFAUL", 6, &iv, &dv, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t->wsInt[9], 0);
  EXPECT_EQ(t->wsInt[P_LINLEN], 85);
  EXPECT_EQ(testhost::count("SHOWSTATUSWINDOW"), 1);
}

TEST_F(Conversion, InitGivesTheDocumentedStartState) {
  EXPECT_EQ(std::string(t->curPrompt, 2), ": ");
  EXPECT_EQ(t->chComment, '!');
  EXPECT_EQ(t->stochFlag, -1);
  EXPECT_EQ(t->solStatus, 12);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(t->progInt[i], 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t->solveBounds[i], -1e307);
  EXPECT_DOUBLE_EQ(t->wsDbl[P_STARTP], 1.2345678);
  EXPECT_EQ(t->wsInt[P_BASEYR], 1900);
  EXPECT_EQ(core_dist_code(1), -1);
  EXPECT_EQ(core_dist_code(2), 811);
  EXPECT_EQ(core_dist_code(9), 805);
  t->wsInt[P_FILFMT] = 0;
  WNDPARAM(t);
  EXPECT_EQ(t->wsInt[P_FILFMT], 1);
}

TEST_F(Conversion, GenerationParametersChangeOnlyForTheListedOnes) {
  SAVEGENPARMS(heap.data(), t);
  EXPECT_EQ(GENPARMSCHANGED(t), 0);
  t->parDbl[1] = 1e-5; /* ILFTOL: not a generation parameter */
  EXPECT_EQ(GENPARMSCHANGED(t), 0);
  t->parInt[P_NONNEG] = 0;
  EXPECT_EQ(GENPARMSCHANGED(t), -1);
}

TEST_F(Conversion, StrongComponentsCloseInReverseTopologicalOrder) {
  struct Graph { int32_t n; std::vector<int32_t> first, last, succ; int32_t comps; std::vector<int32_t> pos; };
  const Graph graphs[] = {
      {3, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 3, {1, 2, 3}},          /* self loops only */
      {3, {1, 2, 3}, {1, 2, 3}, {2, 3, 1}, 1, {3, 2, 1}},          /* one cycle */
      {3, {1, 3, 5}, {2, 4, 5}, {1, 2, 2, 3, 3}, 3, {3, 2, 1}},    /* chain with self loops */
  };
  for (const Graph &g : graphs) {
    int32_t n = g.n, spare = 0, comps = -1;
    std::vector<int32_t> order(n), position(n), blocks(n), low(n), parent(n);
    STRONGCOMPS(&n, &spare, g.first.data(), g.last.data(), g.succ.data(), order.data(), position.data(),
                blocks.data(), low.data(), parent.data(), &comps);
    EXPECT_EQ(comps, g.comps);
    EXPECT_EQ(position, g.pos);
    for (int32_t p = 1; p <= n; ++p) EXPECT_EQ(position[order[p - 1] - 1], p);
    for (int32_t v : low) EXPECT_EQ(v, n + 1);
  }
  int32_t zero = 0, spare = 0, comps = -1;
  STRONGCOMPS(&zero, &spare, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &comps);
  EXPECT_EQ(comps, 0);
}

TEST_F(Conversion, CapacityRules) {
  int32_t c = 2147483640 / 2 + 1;
  DBLCAP(&c);
  EXPECT_EQ(c, 2147483640);
  c = 200000000;
  int32_t d = 10;
  EXPECT_TRUE(GROWCAP(&c, &d));
  EXPECT_EQ(c, 200000000 + 134217727);
  c = 2147483600;
  d = 100;
  EXPECT_FALSE(GROWCAP(&c, &d));
}

}  // namespace

#include "runtime.h"

namespace {

TEST(Runtime, SortOrderAndFormatting) {
  double keys[] = {3, 1, 2}, order[3] = {0, 0, 0};
  int32_t count = 3, n = 1;
  EXPECT_EQ(order_dbl_rows(&count, &n, keys, order), 1);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 3);
  EXPECT_EQ(order[2], 1);
  /* two key columns, ties broken by the second */
  double k2[] = {1, 9, 0, 5, 1, 2, 0, 5};
  double o2[4];
  count = 4;
  n = 2;
  EXPECT_EQ(order_dbl_rows(&count, &n, k2, o2), 1);
  EXPECT_EQ(o2[0] + o2[1], 6); /* records 2 and 4 tie on both keys */
  EXPECT_EQ(o2[2], 3);
  EXPECT_EQ(o2[3], 1);
  const char texts[] = "beta\0Alpha\0alpha";
  double o3[3];
  count = 3;
  n = 1;
  EXPECT_EQ(order_str_rows(&count, &n, texts, o3), 1);
  EXPECT_EQ(o3[0], 2);
  EXPECT_EQ(o3[1], 3);
  EXPECT_EQ(o3[2], 1);
  count = 0;
  EXPECT_EQ(order_dbl_rows(&count, &n, keys, order), 1);

  char buf[64];
  double z = -0.0, third = 1.0 / 3.0, big = 1e307;
  c_fmt_g16(&z, buf);
  EXPECT_STREQ(buf, "0");
  c_fmt_g16(&third, buf);
  EXPECT_STREQ(buf, "0.3333333333333333");
  c_fmt_g16(&big, buf);
  EXPECT_STREQ(buf, "1e+307");
  int32_t v = 12345;
  EXPECT_EQ(c_int_width(&v, buf), 5);
  EXPECT_EQ(std::string(buf), "12345     ");
  v = -2147483647;
  EXPECT_EQ(c_int_width(&v, buf), 10);
  intptr_t cell = 0;
  EXPECT_EQ(c_fclose(&cell), -1);
  int32_t cap = 4;
  setenv("CORE_TEST_VAR", "abcd", 1);
  EXPECT_EQ(c_getenv("CORE_TEST_VAR", buf, &cap), 1);
  cap = 5;
  EXPECT_EQ(c_getenv("CORE_TEST_VAR", buf, &cap), 0);
  EXPECT_STREQ(buf, "abcd");
}

}  // namespace

#include "sequences.h"

namespace {

std::vector<std::string> expand(const char *a, const char *b, int32_t *size) {
  char from[32], to[32];
  std::strcpy(from, a);
  std::strcpy(to, b);
  *size = sequence_size(from, to);
  std::vector<std::string> out;
  if (*size < 0) return out;
  std::vector<char> buf((size_t)*size + 1);
  int32_t n = sequence_expand(from, to, buf.data());
  const char *p = buf.data();
  for (int32_t i = 0; i < n; ++i) {
    out.emplace_back(p);
    p += out.back().size() + 1;
  }
  return out;
}

TEST(Sequences, MemberRangesExpandAndInvalidOnesAreRejected) {
  using V = std::vector<std::string>;
  struct Case { const char *a, *b; int32_t size; V members; };
  const Case cases[] = {
      {"mon", "wed", 12, {"MON", "TUE", "WED"}},
      {"SAT", "SUN", 8, {"SAT", "SUN"}},
      {"DEC", "JAN", 8, {"DEC", "JAN"}},
      {"A", "C", 6, {"A", "B", "C"}},
      {"E", "A", -1, {}},
      {"P1", "P3", 9, {"P1", "P2", "P3"}},
      {"P01", "P03", 12, {"P01", "P02", "P03"}},
      {"P10", "P8", 12, {"P10", "P9", "P8"}},
      {"A1", "B5", -1, {}},
      {"7", "5", 6, {"7", "6", "5"}},
      {"X", "X", 2, {"X"}},
      {"XY", "XZ", -1, {}},
      {"MAR2011", "JAN2011", -1, {}},
      {"JAN2011", "JAN2010", 16, {"JAN2011", "JAN2010"}},
  };
  for (const Case &c : cases) {
    int32_t size = 0;
    V got = expand(c.a, c.b, &size);
    EXPECT_EQ(size, c.size) << c.a << ".." << c.b;
    EXPECT_EQ(got, c.members) << c.a << ".." << c.b;
  }
  int32_t size = 0;
  V my = expand("JAN2010", "MAR2011", &size);
  ASSERT_EQ(my.size(), 15u);
  EXPECT_EQ(my[11], "DEC2010");
  EXPECT_EQ(my[14], "MAR2011");
}

TEST(Sequences, UniformDrawFollowsItsTwoSteps) {
  int32_t s = 1;
  double u = uniform_draw(&s);
  int64_t expect = (int64_t)21309 * 34865 % 2147483647;
  EXPECT_EQ(s, expect);
  EXPECT_DOUBLE_EQ(u, (double)expect * 4.656612875e-10);
  int32_t zero = 0;
  EXPECT_EQ(uniform_draw(&zero), 0.0);
}

}  // namespace

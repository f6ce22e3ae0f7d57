// Conversion of a library model into modelling-language text: the generated
// text of a small model that uses every statement kind, checked against
// hand-written lines; instruction lists as infix text; the names of the
// converted model; the model-text hand-over to the GUI (GETMODELSIZE,
// GETMODEL); and netlib instances imported through RMPS that solve to their
// reference optima.
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "../../support/netlib.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve/import.h"

namespace {

using tavr::conv::NameList;

class Conversion : public LibraryEngineTest {
 protected:
  pPXmodel model() const { return reinterpret_cast<pPXmodel>(t->pxModel); }

  // The generated lines, or the status when the conversion failed.
  std::vector<std::string> convert(int32_t *status) {
    int32_t lines = 0, ends = 0, text = 0, report = -1, scen = 0;
    GENMODELTEXT(heap.data(), t, &lines, &ends, &text, &report, &scen, status);
    std::vector<std::string> out;
    if (*status == 0) {
      const int32_t *e = blk_i(heap.data(), t, ends);
      const char *c = blk_c(heap.data(), t, text);
      for (int32_t i = 0, b = 0; i < lines; b = e[i++]) out.emplace_back(c + b, c + e[i]);
    }
    if (ends) RLSBLK(t, &ends);
    if (text) RLSBLK(t, &text);
    return out;
  }
};

// max 3X + Y - 1.5Z + 5 over rows of each kind, with integer, binary, bound,
// free, semicontinuous and set declarations. The library keeps quadratic
// terms sorted, so X*Y comes last, and gives the semicontinuous Y its upper
// bound.
TEST_F(Conversion, SmallModelGivesHandWrittenText) {
  const double inf = 1e30;
  double c[5] = {3, 1, -1.5, 0, 0}, b[4] = {-10, 4, 8, 2};
  double lb[5] = {0, 0, -inf, -1e35, 0}, ub[5] = {10, inf, inf, 5, 1};
  char types[] = "GLLE";
  int beg[6] = {0, 3, 5, 6, 7, 7};
  int rows[7] = {0, 2, 3, 0, 2, 0, 3};  // X: C1 Q1 E1; Y: C1 Q1; Z: C1; W: E1
  double a[7] = {1, 1, 1, -1, 0, 2.5, 1};
  ASSERT_EQ(PXloadLPData(model(), 4, 5, -1, 5.0, c, b, types, 7, beg, nullptr, a, rows, lb, ub), 0);
  int qr[2] = {2, 2}, q1[2] = {1, 0}, q2[2] = {1, 1};
  double qv[2] = {1, 2};  // Y*Y with 1 (written halved), X*Y with 2
  ASSERT_EQ(PXloadQCData(model(), 2, qr, q1, q2, qv), 0);
  char vt[] = "ICCCB";
  ASSERT_EQ(PXloadVarType(model(), vt), 0);
  int sv[1] = {1};
  double sl[1] = {2}, su[1] = {10};
  ASSERT_EQ(PXloadSemiContData(model(), 1, sv, sl, su), 0);
  char st[] = "14";
  int card[2] = {0, 1}, sb[3] = {0, 2, 4}, sc[4] = {0, 2, 1, 3};
  ASSERT_EQ(PXloadSETSData(model(), 2, st, card, sb, sc), 0);
  char title[] = "Test,model", obj[] = "obj";
  char n0[] = "C1", n1[] = "C2", n2[] = "Q1", n3[] = "E1";
  char v0[] = "X", v1[] = "Y", v2[] = "Z", v3[] = "W", v4[] = "V";
  char *cn[] = {n0, n1, n2, n3}, *vn[] = {v0, v1, v2, v3, v4};
  ASSERT_EQ(PXloadNameData(model(), title, obj, nullptr, nullptr, nullptr, cn, vn, nullptr), 0);

  int32_t status = -1;
  std::vector<std::string> got = convert(&status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> want = {
      " MODEL:",
      " TITLE Test model;",
      " [OBJ] MAX= 3 * X + Y - 1.5 * Z + 5;",
      " [C1] X - Y + 2.5 * Z >= - 10;",
      " [C2] 0 <= 4;",
      " [Q1] X + 0.5 * Y * Y + 2 * X * Y <= 8;",
      " [E1] X + W = 2;",
      " @GIN( X); @BIN( V);",
      " @BND( 0, X, 10); @BND( 0, Y, 10); @FREE( Z); @BND( -1e+30, W, 5); @BND( 0, V, 1);",
      " @SEMIC( 2,  Y, 10);",
      " @SOS1( 'SET1',  X); @SOS1( 'SET1',  Z); @CARD( 'SET2',  Y); @CARD( 'SET2',  W);",
      " @CARD( 'SET2', 1);",
      " END"};
  EXPECT_EQ(got, want);
  // The objective's lower-case name was patched (counted as a row name).
  EXPECT_EQ(msgs(179), 1);
}

TEST_F(Conversion, GeneratedNamesAndEmptyObjective) {
  double c[2] = {0, 0}, b[1] = {4}, lb[2] = {0, 0}, ub[2] = {1e30, 1e30};
  char types[] = "L";
  int beg[3] = {0, 1, 2}, rows[2] = {0, 0};
  double a[2] = {1, -1};
  ASSERT_EQ(PXloadLPData(model(), 1, 2, 1, 0.0, c, b, types, 2, beg, nullptr, a, rows, lb, ub), 0);
  t->wsInt[47] = 1;  // RCMPSN: R and C names, no title
  int32_t status = -1;
  EXPECT_EQ(convert(&status), (std::vector<std::string>{" MODEL:", " [R1] C1 - C2 <= 4;", " END"}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(msgs(179), 0);
}

TEST_F(Conversion, ConeRowsAndLongLinesWrap) {
  const int n = 30;
  std::vector<double> c(n, 1.0), lb(n, 0.0), ub(n, 1e30), a(n, 1.0);
  std::vector<int> beg(n + 1), rows(n, 0);
  for (int j = 0; j <= n; ++j) beg[j] = j;
  double b[1] = {1};
  char types[] = "G";
  ASSERT_EQ(PXloadLPData(model(), 1, n, 1, 0.0, c.data(), b, types, n, beg.data(), nullptr, a.data(), rows.data(),
                         lb.data(), ub.data()),
            0);
  char ct[] = "Q";
  int cb[2] = {0, 3}, cc[3] = {0, 1, 2};
  if (PXloadConeData(model(), 1, ct, nullptr, cb, cc) != 0) GTEST_SKIP() << "no cone data in this library";
  t->wsInt[47] = 1;
  int32_t status = -1;
  std::vector<std::string> got = convert(&status);
  ASSERT_EQ(status, 0);
  for (const std::string &l : got) EXPECT_LE(static_cast<int32_t>(l.size()), t->wsInt[P_LINLEN]) << l;
  std::string all;
  for (const std::string &l : got) all += l;
  EXPECT_NE(all.find(" C02 ^ 2 + C03 ^ 2 - C01 ^ 2 <= 0;"), std::string::npos) << all;
  EXPECT_NE(all.find("C30 >= 1;"), std::string::npos) << all;
}

/* ---- Line building and bound statements ---- */

TEST_F(Conversion, LinesBreakAtTheWidthAndBoundsAreWritten) {
  tavr::conv::TextOut o;
  o.wh = heap.data();
  o.t = t;
  o.width = 30;
  auto lines = [&]() {
    std::vector<std::string> v;
    const int32_t *e = blk_i(o.wh, t, o.endsId);
    const char *c = blk_c(o.wh, t, o.textId);
    for (int32_t i = 0, b = 0; i < o.lines; b = e[i++]) v.emplace_back(c + b, c + e[i]);
    return v;
  };
  // A forced flush of an empty buffer adds no line.
  ASSERT_EQ(tavr::conv::flushline(o, o.width + 1, true), 0);
  EXPECT_EQ(o.lines, 0);
  // The first line makes a table of 256 lines and a text of 2048 characters.
  o.line = "short";
  ASSERT_EQ(tavr::conv::flushline(o, o.width + 1, true), 0);
  EXPECT_GE(o.endsCap, 256);
  EXPECT_GE(o.textCap, 2048);
  // A piece longer than the width goes whole onto a line of its own.
  o.line = "ab";
  const std::string longPiece(40, 'x');
  ASSERT_EQ(tavr::conv::put(o, longPiece, static_cast<int32_t>(longPiece.size())), 0);
  ASSERT_EQ(tavr::conv::flushline(o, o.width + 1, false), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{" short", " ab", longPiece}));
  // Bounds: defaults write nothing, 5e29 is finite, -1e35 is clamped.
  NameList v;
  for (const char *n : {"A", "B", "C", "D"}) v.add(n);
  ASSERT_EQ(tavr::conv::writebounds(o, v, {0, 0, -1e35, 2}, {1e30, 5e29, 5, 2}), 0);
  ASSERT_EQ(tavr::conv::writeints(o, v, {'C', 'I', 'B', 'C'}), 0);
  const std::vector<std::string> got = lines();
  std::string tail;
  for (size_t i = 3; i < got.size(); ++i) tail += got[i] + "|";
  EXPECT_EQ(tail, " @BND( 0, B, 5e+29);| @BND( -1e+30, C, 5);| @BND( 2, D, 2);| @GIN( B); @BIN( C);|");
}

/* ---- Instruction lists as text ---- */

constexpr int kPlus = 1001, kMinus = 1002, kMul = 1003, kPow = 1005, kNeg = 1017, kPi = 1022, kUser = 1054,
              kSum = 1056, kNum = 1062, kVar = 1063, kMark = 1070;

struct IlistCase {
  const char *what;
  std::vector<int32_t> code;
  int32_t type;
  int32_t status;
  const char *text;
};

TEST_F(Conversion, InstructionListsAsText) {
  NameList vars;
  for (const char *s : {"X", "Y", "Z", "A", "B", "C"}) vars.add(s);
  const double nums[] = {2, 10, 1, 0};
  const std::vector<IlistCase> cases = {
      {"compound left operand of a minus", {kVar, 0, kNum, 0, kVar, 1, kMul, kPlus, kNum, 1, kMinus}, 1, 0,
       " ( X + 2 * Y) - 10 <= 0"},
      {"sum times a name", {kVar, 0, kVar, 1, kPlus, kVar, 2, kMul}, 4, 0, " ( X + Y) * Z"},
      {"one times a name", {kNum, 2, kVar, 0, kMul}, 4, 0, " X"},
      {"zero plus a name", {kNum, 3, kVar, 0, kPlus}, 4, 0, " X"},
      {"a name plus zero", {kVar, 0, kNum, 3, kPlus}, 4, 0, " X + 0"},
      {"marked row with its relation and @POW",
       {kMark, -101, kVar, 0, kNum, 0, kPow, kMark, -201, kVar, 1, kMinus}, 3, 0, " @POW( X,  2) >= Y"},
      {"negated name", {kVar, 0, kNeg}, 4, 0, " - ( X)"},
      {"function without arguments", {kPi}, 4, 0, " @PI()"},
      {"user function with two arguments", {kVar, 3, kVar, 4, kUser, 2}, 4, 0, " @USER( A,  B)"},
      {"plain sum of three", {kVar, 3, kVar, 4, kVar, 5, kSum, 3}, 4, 0, " A + B + C"},
      {"unsupported code 1000", {1000}, 4, 3, ""},
      {"unsupported code 1015", {kVar, 0, 1015}, 4, 3, ""},
      {"unsupported code 1032", {1032}, 4, 3, ""},
      {"operator without operands", {kVar, 0, kPlus}, 4, 3, ""},
  };
  for (const IlistCase &c : cases) {
    std::string out;
    int32_t bad = 0;
    int32_t st = tavr::conv::ilisttotext(t, c.code.data(), 0, static_cast<int32_t>(c.code.size()), nums, 4, vars,
                                         c.type, -1, out, &bad);
    EXPECT_EQ(st, c.status) << c.what;
    if (st == 0) {
      EXPECT_EQ(out, c.text) << c.what;
    }
    if (c.status == 3 && c.code.size() == 1) {
      EXPECT_EQ(bad, c.code[0]) << c.what;
    }
  }
  std::vector<int32_t> many;
  for (int k = 0; k < 2049; ++k) many.insert(many.end(), {kVar, 0});
  std::string out;
  int32_t bad = 0;
  EXPECT_EQ(tavr::conv::ilisttotext(t, many.data(), 0, static_cast<int32_t>(many.size()), nums, 4, vars, 4, -1, out,
                                    &bad),
            5);
}

/* ---- Names ---- */

std::vector<std::string> names_of(const NameList &l) {
  std::vector<std::string> v;
  for (int32_t i = 0; i < l.count(); ++i) v.push_back(l.name(i));
  return v;
}

TEST(ConversionNames, GeneratedNamesArePadded) {
  NameList l;
  tavr::conv::makercnames(1, 'C', l);
  EXPECT_EQ(names_of(l), std::vector<std::string>{"C1"});
  tavr::conv::makercnames(10, 'C', l);
  EXPECT_EQ(l.name(0), "C01");
  EXPECT_EQ(l.name(9), "C10");
  tavr::conv::makercnames(100, 'R', l);
  EXPECT_EQ(l.name(0), "R001");
  EXPECT_EQ(l.name(99), "R100");
}

TEST(ConversionNames, ScenarioSuffixesRenumbered) {
  NameList l;
  l.add("X_SC00005");
  l.add("NAC000012");
  EXPECT_TRUE(tavr::conv::renumscen(l, 2));
  EXPECT_EQ(names_of(l), (std::vector<std::string>{"X_SC06", "_NAC13"}));
  for (const char *odd : {"PLAIN", "X_SC123"}) {
    NameList k;
    k.add("X_SC00005");
    k.add(odd);
    EXPECT_FALSE(tavr::conv::renumscen(k, 2)) << odd;
    EXPECT_EQ(names_of(k), (std::vector<std::string>{"X_SC00005", odd}));
  }
}

TEST(ConversionNames, InvalidNamesPatchedAndCounted) {
  NameList l;
  for (const char *s : {"GOOD", "x.y", "1A", "TRAIL  "}) l.add(s);
  EXPECT_EQ(tavr::conv::fixnames(l), 2);
  EXPECT_EQ(names_of(l), (std::vector<std::string>{"GOOD", "X_Y", "_1A", "TRAIL"}));
}

/* ---- Model text hand-over ---- */

TEST_F(Conversion, ModelSizeCoversWhatGetModelWrites) {
  int32_t size = -1;
  char buf[8] = {'x', 'x'};
  GETMODELSIZE(heap.data(), t, &size);
  GETMODEL(heap.data(), t, buf, 8);
  EXPECT_EQ(buf[0], '\0');
  // Three lines of 18 characters in all.
  struct Text {
    std::vector<std::string> lines;
    int32_t size;
  };
  for (const Text &x : {Text{{"MODEL:", "X >=1;", "MIN=X;"}, 41}, Text{{"", "", "", "", "A"}, 0}}) {
    const int32_t n = static_cast<int32_t>(x.lines.size());
    int32_t ends = 0, text = 0, type = 2, cap = n, st = 0;
    SETBLK(&type, &cap, heap.data(), t, &ends, &st);
    std::string all;
    for (size_t i = 0; i < x.lines.size(); ++i) {
      all += x.lines[i];
      blk_i(heap.data(), t, ends)[i] = static_cast<int32_t>(all.size());
    }
    int32_t ctype = 1, clen = std::max<int32_t>(1, static_cast<int32_t>(all.size()));
    SETBLK(&ctype, &clen, heap.data(), t, &text, &st);
    std::memcpy(blk_c(heap.data(), t, text), all.data(), all.size());
    int32_t lines = n;
    INSTALLTEXT(heap.data(), t, &lines, &ends, &text, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(text, 0);
    RLSBLK(t, &ends);
    GETMODELSIZE(heap.data(), t, &size);
    const size_t written = all.size() + 2 * x.lines.size() + 1;
    if (x.size > 0) {
      EXPECT_EQ(size, x.size);
    }
    EXPECT_GE(static_cast<size_t>(size), written);
    std::vector<char> out(static_cast<size_t>(size) + 4, '#');
    GETMODEL(heap.data(), t, out.data(), size);
    std::string want;
    for (const std::string &l : x.lines) want += l + "\r\n";
    EXPECT_EQ(std::string(out.data(), written - 1), want);
    EXPECT_EQ(out[written - 1], '\0');
  }
}

/* ---- LOADMPFILE ---- */

TEST_F(Conversion, LoadModelFileResults) {
  int32_t result = -1, kind = 4, layout = 0;
  // A kind without a reader: a fresh empty library model, no status text.
  LOADMPFILE(heap.data(), t, "unused", 6, &kind, &layout, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(t->pxModel, 0);
  EXPECT_EQ(testhost::count("SETPANE0LOCK2"), 0);
  EXPECT_EQ(testhost::count("TSBREMV"), 1);
  EXPECT_EQ(t->modelLines, 0);
  // A missing file: message 7 with the name cut at 200 characters.
  const std::string missing = tmp(std::string(230, 'm'));
  kind = 1;
  layout = 1;
  LOADMPFILE(heap.data(), t, missing.c_str(), 800, &kind, &layout, &result);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(msgs(7), 1);
  EXPECT_EQ(std::string(t->msg.text1, 200), missing.substr(0, 200));
  EXPECT_EQ(t->msg.text1[200], ' ');
  // A bad number on line 4: message 182, the line number kept as the last error.
  const std::string bad = tmp("bad.mps");
  std::ofstream(bad) << "NAME          BAD\nROWS\n N  COST\n G  R1      extra words here\nCOLUMNS\nENDATA\n";
  LOADMPFILE(heap.data(), t, bad.c_str(), 800, &kind, &layout, &result);
  std::remove(bad.c_str());
  EXPECT_EQ(result, 3);
  EXPECT_EQ(msgs(182), 1);
  EXPECT_GT(t->pxLastError, 0);
  EXPECT_EQ(t->modelLines, 0);
  // A good file: its text becomes the model and GETMODEL hands it out. LP
  // files drop the objective's label, so its statement has no name.
  const std::string good = tmp("good.lp");
  std::ofstream(good) << "MIN\n  OBJ: X + 2 Y\nST\n  C1: X + Y >= 2\nEND\n";
  kind = 3;
  LOADMPFILE(heap.data(), t, good.c_str(), 800, &kind, &layout, &result);
  std::remove(good.c_str());
  ASSERT_EQ(result, 0);
  int32_t size = 0;
  GETMODELSIZE(heap.data(), t, &size);
  std::vector<char> text(static_cast<size_t>(size));
  GETMODEL(heap.data(), t, text.data(), size);
  EXPECT_EQ(std::string(text.data()), " MODEL:\r\n  MIN= X + 2 * Y;\r\n [C1] X + Y >= 2;\r\n END\r\n");
}

/* ---- Import through the terminal command, then GO ---- */

class NetlibImport : public EngineTest, public ::testing::WithParamInterface<const char *> {
 protected:
  NetlibImport() { words = 8000000; }
  void TearDown() override {
    RLSCOMPANDGEN(heap.data(), t);
    if (t->pxEnv != 0) (void)DELETEPEXOR(t);
    EngineTest::TearDown();
  }
  // Imports instance `name` with RMPS after the given commands and solves it.
  void importAndSolve(const char *name, const std::vector<std::string> &before) {
    const std::string file = pxtest::netlib_file(name);
    if (file.empty()) GTEST_SKIP() << "netlib data absent";
    if (file.size() > 3 && file.substr(file.size() - 3) == ".gz") GTEST_SKIP() << "plain file wanted";
    const double ref = pxtest::netlib_references().at(name);
    std::vector<std::string> lines = before;
    lines.insert(lines.end(), {"RMPS " + file, "GO", "QUIT"});
    run(lines);
    std::smatch m;
    const std::string o = out();
    ASSERT_TRUE(std::regex_search(o, m, std::regex("Objective value:\\s+(\\S+)"))) << o.substr(0, 3000);
    const double got = std::stod(m[1]);
    EXPECT_NEAR(got, ref, 1e-6 * std::max(1.0, std::fabs(ref))) << name;
  }
};

TEST_P(NetlibImport, SolvesToReference) { importAndSolve(GetParam(), {}); }

// blend names its rows and columns with the same numbers, which collide once
// made valid; with generated R/C names it imports and solves.
TEST_F(NetlibImport, GeneratedNamesAvoidCollisions) { importAndSolve("blend", {"SET RCMPSN 1"}); }

INSTANTIATE_TEST_SUITE_P(Small, NetlibImport,
                         ::testing::Values("afiro", "sc50a", "adlittle", "sc105", "kb2", "share2b"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

}  // namespace

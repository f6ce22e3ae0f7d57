// The GUI's item codes: parameters it governs its windows by, model text
// sizes, memory in use, unknown codes and the shared text.
#include <string>

#include "../core/engine_fixture.h"

extern "C" int32_t LINKTOTAVR(int32_t *wh, TVQTYPE *t, int32_t *flag, int32_t *code, double *dval, int32_t *ival);
extern "C" int32_t LINKTOTAVRTEXT(int32_t *wh, TVQTYPE *t, int32_t *flag, int32_t *code, char *text, int32_t len);

namespace {

class GuiItemsTest : public EngineTest {
 protected:
  int32_t get(int32_t code, double *real = nullptr) {
    int32_t flag = 0, ival = 12345;
    double dval = 0.0;
    EXPECT_EQ(LINKTOTAVR(heap.data(), t, &flag, &code, &dval, &ival), 0);
    if (real) *real = dval;
    return ival;
  }
  void set(int32_t code, int32_t ival, double dval = 0.0) {
    int32_t flag = 1;
    EXPECT_EQ(LINKTOTAVR(heap.data(), t, &flag, &code, &dval, &ival), 0);
  }
};

TEST_F(GuiItemsTest, ParameterItemsReadTheWorkingValuesAndSetThemForSet) {
  // Defaults the GUI's windows rely on.
  struct Case { int32_t code; int32_t value; } cases[] = {
      {36, 800}, {37, 400}, {60, 1000}, {62, 0}, {63, 1}, {76, 800}};
  for (const Case &c : cases) EXPECT_EQ(get(c.code), c.value) << "item " << c.code;
  set(60, 50);
  EXPECT_EQ(get(60), 50);
  run({"SET SCLRLM", "QUIT"});
  EXPECT_NE(out().find("50"), std::string::npos) << out();
  // A real parameter goes through the real argument.
  double real = 0.0;
  set(64, 0, 0.25);
  (void)get(64, &real);
  EXPECT_DOUBLE_EQ(real, 0.25);
}

TEST_F(GuiItemsTest, ModelTextItemsDescribeTheHeldText) {
  EXPECT_EQ(get(5), 0);
  EXPECT_EQ(get(30), 0);
  run({"MODEL:", "MAX = X;", "X <= 3;", "END", "QUIT"});
  EXPECT_EQ(get(5), 2);
  EXPECT_GT(get(21), 0);
  EXPECT_EQ(get(30), static_cast<int32_t>(std::string("MAX = X;X <= 3;").size()));
  // Item 30 answers only a plain read.
  int32_t flag = 1, code = 30, ival = 77;
  double dval = 0.0;
  LINKTOTAVR(heap.data(), t, &flag, &code, &dval, &ival);
  EXPECT_EQ(ival, 77);
}

TEST_F(GuiItemsTest, MemoryItemsSplitTheWordsInUse) {
  // The block table counts words in 32 bits, so at most one high part.
  t->bt.totalWords = (1 << 30) + 100;
  t->bt.freeWords = 95;
  EXPECT_EQ(get(10), 5);
  EXPECT_EQ(get(80), 1);
  t->bt.totalWords = 268435456;
  EXPECT_EQ(get(75), 1024);
}

TEST_F(GuiItemsTest, UnknownCodesReadMinusOneAndIgnoreASet) {
  for (int32_t code : {9, 93}) {
    double real = 0.0;
    EXPECT_EQ(get(code, &real), -1);
    EXPECT_EQ(real, -1.0);
    set(code, 5, 5.0);
    EXPECT_EQ(get(code), -1);
  }
}

TEST_F(GuiItemsTest, SyntaxModeIsSwitchedThroughItsRoutine) {
  set(72, 1);
  EXPECT_EQ(get(72), 1);
  EXPECT_EQ(t->syntaxMode, 1);
  set(72, 0);
  EXPECT_EQ(get(72), 0);
}

TEST_F(GuiItemsTest, SharedTextIsCutTo799Characters) {
  std::string longText(900, 'r');
  int32_t flag = 1, code = 1;
  LINKTOTAVRTEXT(heap.data(), t, &flag, &code, longText.data(), 900);
  char back[800];
  flag = 0;
  LINKTOTAVRTEXT(heap.data(), t, &flag, &code, back, 800);
  EXPECT_EQ(std::string(back), std::string(799, 'r'));
  // Another code stores nothing.
  std::string other = "other";
  flag = 1;
  code = 2;
  LINKTOTAVRTEXT(heap.data(), t, &flag, &code, other.data(), 5);
  flag = 0;
  code = 1;
  LINKTOTAVRTEXT(heap.data(), t, &flag, &code, back, 800);
  EXPECT_EQ(std::string(back), std::string(799, 'r'));
}

}  // namespace

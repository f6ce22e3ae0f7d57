// The engine's @USER bridge: once installed on the library model, a row
// calling the user function evaluates to what the engine's @USER gives
// (here its remembered answer, so that no user library is needed).
#include "../core/engine_fixture.h"
#include "pexor.h"
#include "service.h"

namespace {

class ServiceUsercalc : public LibraryEngineTest {};

TEST_F(ServiceUsercalc, UserRowsReachTheEngineFunction) {
  auto *m = reinterpret_cast<pPXmodel>(t->pxModel);
  ASSERT_EQ(pxw_set_usercalc(t), 0);
  t->userAnsFlag = 1;
  t->userAnsValue = 42.5;
  ASSERT_EQ(PXloadNLPDense(m, 0, 2, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  double x[] = {1, 2}, v = 0;
  ASSERT_EQ(PXexecuteInstruct(m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, &v, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(v, 42.5);
}

}  // namespace

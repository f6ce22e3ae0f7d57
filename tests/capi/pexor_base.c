/* The exported interface of the environment, parameters, errors and the
 * model store, used through the public header only: create, load a small LP
 * with names, read it back, change it, and check the codes of bad calls. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "pexor.h"

#include "check.h"

int main(void) {
  int err = -1;
  pPXenv env = PXcreateEnv(&err, NULL);
  CHECK(env != NULL && err == 0);
  if (!env) return 1;
  pPXmodel model = PXcreateModel(env, &err);
  CHECK(model != NULL && err == 0);

  /* min x + 2y  s.t.  x + y >= 1,  x - y <= 3;  0 <= x <= 4, y free */
  double c[2] = {1, 2}, b[2] = {1, 3}, a[4] = {1, 1, 1, -1};
  double lo[2] = {0, -1e30}, up[2] = {4, 1e30};
  int beg[3] = {0, 2, 4}, rows[4] = {0, 1, 0, 1};
  char types[3] = "GL";
  CHECK(PXloadLPData(model, 2, 2, 1, 0.5, c, b, types, 4, beg, NULL, a, rows, lo, up) == 0);
  char *cn[2] = {"cover", "span"}, *vn[2] = {"x", "y"};
  CHECK(PXloadNameData(model, "tiny", NULL, NULL, NULL, NULL, cn, vn, NULL) == 0);

  int sense = 0, gbeg[3], grows[4];
  double oc = 0, gc[2], gb[2], ga[4], gl[2], gu[2];
  char gt[2];
  CHECK(PXgetLPData(model, &sense, &oc, gc, gb, gt, gbeg, NULL, ga, grows, gl, gu) == 0);
  CHECK(sense == 1 && oc == 0.5 && gc[1] == 2 && gb[1] == 3 && gt[0] == 'G' && gbeg[2] == 4);
  CHECK(ga[3] == -1 && grows[3] == 1 && gl[1] == -1e30 && gu[0] == 4);
  char name[64];
  int idx = -5;
  CHECK(PXgetConstraintNamei(model, 1, name) == 0 && strcmp(name, "span") == 0);
  CHECK(PXgetVariableIndex(model, "y", &idx) == 0 && idx == 1);

  /* Parameters by identifier, with the environment copy at creation. */
  int iv = 0;
  double dv = 0;
  CHECK(PXsetModelIntParameter(model, PX_IPARAM_LP_PRINTLEVEL, -1) == PXERR_PARAMETER_OUT_OF_RANGE);
  CHECK(PXsetModelDouParameter(model, PX_DPARAM_SOLVER_FEASTOL, 1e-8) == 0);
  CHECK(PXgetModelDouParameter(model, PX_DPARAM_SOLVER_FEASTOL, &dv) == 0 && dv == 1e-8);
  CHECK(PXgetEnvDouParameter(env, PX_DPARAM_SOLVER_FEASTOL, &dv) == 0 && dv == 1e-7);
  CHECK(PXgetEnvIntParameter(env, PX_IPARAM_VER_MAJOR, &iv) == 0 && iv == 14);

  /* Bound change, then bad calls and their codes. */
  int j = 0;
  double nl = 1;
  CHECK(PXmodifyLowerBounds(model, 1, &j, &nl) == 0);
  CHECK(PXgetLowerBoundj(model, 0, &dv) == 0 && dv == 1);
  CHECK(PXgetLowerBoundj(model, 2, &dv) == PXERR_INDEX_OUT_OF_RANGE);
  CHECK(PXgetLowerBoundj(NULL, 0, &dv) == PXERR_ILLEGAL_NULL_POINTER);
  CHECK(PXloadLPData(model, 2, 2, 1, 0, c, b, types, 4, beg, NULL, a, rows, lo, up) ==
        PXERR_ALREADY_LOADED);
  CHECK(PXgetObjective(model, &dv) == PXERR_INFO_NOT_AVAILABLE);
  CHECK(PXsetEnvIntParameter(env, PX_IPARAM_OBJSENSE, 1) == PXERR_UNABLE_TO_SET_PARAM);

  char msg[256];
  CHECK(PXgetErrorMessage(env, PXERR_NO_MODEL_LOADED, msg) == 0 &&
        strcmp(msg, "Model data is not loaded.") == 0);
  CHECK(PXgetErrorMessage(NULL, 9999, msg) == PXERR_INVALID_ERRORCODE);

  /* Deleting the environment deletes the model still listed. */
  CHECK(PXdeleteEnv(&env) == 0 && env == NULL);
  if (failures) fprintf(stderr, "%d checks failed\n", failures);
  return failures ? 1 : 0;
}

/*
 * Data both ways through @POINTER, seen from the calling program: the
 * capacities, demands and costs of a transportation LP come from the
 * program's arrays, and after the solve the shipped volumes, the solution
 * status, the objective row's value and the member names of a set land in
 * the program's memory. Also: two attributes through one pointer lie member
 * by member, and a pointer number the program never registered is reported
 * as a bad index. Exit status 0 when every check holds.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavrd.h"

#include "check.h"

struct Errors {
  int count;
  int numbers[16];
};

static void onError(pTvqEnv env, void *userData, int number, const char *message) {
  struct Errors *e = (struct Errors *)userData;
  (void)env;
  (void)message;
  if (e->count < 16) e->numbers[e->count] = number;
  e->count++;
}

static int sawNumber(const struct Errors *e, int number) {
  for (int i = 0; i < e->count && i < 16; ++i)
    if (e->numbers[i] == number) return 1;
  return 0;
}

static int near(double a, double b) { return fabs(a - b) <= 1e-6 * (fabs(b) > 1.0 ? fabs(b) : 1.0); }

/* Three warehouses, four customers; the data come from the program. */
static const char *kModel =
    "MODEL:\n"
    "SETS:\n"
    "  WAREHOUSE / WH1 WH2 WH3/: CAPACITY;\n"
    "  CUSTOMER / C1 C2 C3 C4/: DEMAND;\n"
    "  ROUTES( WAREHOUSE, CUSTOMER): COST, VOLUME;\n"
    "ENDSETS\n"
    "DATA:\n"
    "  CAPACITY = @POINTER( 1);\n"
    "  DEMAND = @POINTER( 2);\n"
    "  COST = @POINTER( 3);\n"
    "  @POINTER( 4) = VOLUME;\n"
    "  @POINTER( 5) = @STATUS();\n"
    "  @POINTER( 6) = CUSTOMER;\n"
    "  @POINTER( 7) = CAPACITY, CAPACITY;\n"
    "ENDDATA\n"
    "MIN = @SUM( ROUTES( I, J): COST( I, J) * VOLUME( I, J));\n"
    "@FOR( CUSTOMER( J): @SUM( WAREHOUSE( I): VOLUME( I, J)) = DEMAND( J));\n"
    "@FOR( WAREHOUSE( I): @SUM( CUSTOMER( J): VOLUME( I, J)) <= CAPACITY( I));\n"
    "END\n"
    "TERSE\n"
    "GO\n"
    "QUIT\n";

static void dataBothWays(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Errors errors;
  memset(&errors, 0, sizeof errors);
  CHECK(PXsetCallbackErrorTvq(env, onError, &errors) == 0);

  double capacity[3] = {30, 25, 21};
  double demand[4] = {15, 17, 22, 12};
  double cost[12] = {6, 2, 6, 7, 4, 9, 5, 3, 5, 2, 1, 9};
  double volume[12];
  double status = -99;
  char members[256];
  double pair[6];
  for (int i = 0; i < 12; ++i) volume[i] = -1;
  for (int i = 0; i < 6; ++i) pair[i] = -1;
  memset(members, 'x', sizeof members);
  void *areas[7] = {capacity, demand, cost, volume, &status, members, pair};
  for (int k = 0; k < 7; ++k) {
    int index = 0;
    CHECK(PXsetPointerTvq(env, areas[k], &index) == 0);
    CHECK(index == k + 1);
  }

  CHECK(PXexecuteScriptTvq(env, kModel) == 0);
  CHECK(errors.count == 0);

  /* The volumes meet every demand, keep every capacity and cost the
     optimum of this LP, 161: WH3 sends its 21 to C3 at 1, WH2 sends 12 to
     C4 at 3 and 13 to C1 at 4, WH1 sends 17 to C2 at 2 and the missing 2 of
     C1 and 1 of C3 at 6 (every other exchange costs more). */
  double total = 0;
  for (int j = 0; j < 4; ++j) {
    double shipped = 0;
    for (int i = 0; i < 3; ++i) shipped += volume[i * 4 + j];
    CHECK(near(shipped, demand[j]));
  }
  for (int i = 0; i < 3; ++i) {
    double sent = 0;
    for (int j = 0; j < 4; ++j) {
      CHECK(volume[i * 4 + j] >= -1e-9);
      sent += volume[i * 4 + j];
    }
    CHECK(sent <= capacity[i] + 1e-6);
  }
  for (int k = 0; k < 12; ++k) total += cost[k] * volume[k];
  CHECK(near(total, 161.0));
  CHECK(status == 0.0); /* optimal */
  CHECK(strncmp(members, "C1\nC2\nC3\nC4\n", 12) == 0 && members[12] == '\0');
  /* Two objects through one pointer: member by member. */
  for (int i = 0; i < 3; ++i) {
    CHECK(pair[2 * i] == capacity[i]);
    CHECK(pair[2 * i + 1] == capacity[i]);
  }
  PXdeleteEnvTvq(env);
}

/* An output to a pointer number the program never registered fails with
   "Invalid @POINTER() index value" (107) and ends the output operations
   (134); the solve itself stands. */
static void unregisteredPointer(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Errors errors;
  memset(&errors, 0, sizeof errors);
  CHECK(PXsetCallbackErrorTvq(env, onError, &errors) == 0);
  double x[1] = {-1};
  int index = 0;
  CHECK(PXsetPointerTvq(env, x, &index) == 0);
  CHECK(PXexecuteScriptTvq(env,
                           "MODEL:\n MAX = X;\n X <= 4;\nDATA:\n @POINTER( 2) = X;\n @POINTER( 1) = X;\nENDDATA\n"
                           "END\nTERSE\nGO\nQUIT\n") == 0);
  CHECK(sawNumber(&errors, 107));
  CHECK(sawNumber(&errors, 134));
  CHECK(x[0] == -1); /* the later operation did not run */
  PXdeleteEnvTvq(env);
}

/* Calc statements exchange data with the program while they run: a vector
   read through one pointer, a scalar through another, results written
   back member by member. */
static void calcStatements(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Errors errors;
  memset(&errors, 0, sizeof errors);
  CHECK(PXsetCallbackErrorTvq(env, onError, &errors) == 0);
  double in[3] = {1.5, -2, 4}, factor = 3, out[6];
  for (int i = 0; i < 6; ++i) out[i] = -1;
  void *areas[3] = {in, &factor, out};
  for (int k = 0; k < 3; ++k) {
    int index = 0;
    CHECK(PXsetPointerTvq(env, areas[k], &index) == 0);
  }
  CHECK(PXexecuteScriptTvq(env,
                           "MODEL:\nSETS:\n S /1..3/: A, B;\nENDSETS\nCALC:\n A = @POINTER( 1);\n F = @POINTER( 2);\n"
                           " @FOR( S( I): B( I) = F * A( I));\n @POINTER( 3) = A, B;\nENDCALC\nMAX = Y;\nY <= 1;\nEND\nGO\nQUIT\n") == 0);
  CHECK(errors.count == 0);
  for (int i = 0; i < 3; ++i) {
    CHECK(out[2 * i] == in[i]);
    CHECK(out[2 * i + 1] == 3 * in[i]);
  }
  PXdeleteEnvTvq(env);
}

int main(void) {
  dataBothWays();
  calcStatements();
  unregisteredPointer();
  if (failures == 0) printf("tavrd_pointer: all checks passed\n");
  return failures == 0 ? 0 : 1;
}

/*
 * A solve through the callable API, seen from the calling program: a script
 * that compiles, generates and solves a small transportation LP, a progress
 * callback that reads the progress items while the engine works, errors of a
 * faulty model reaching the error callback, and a stop asked by the progress
 * callback. Exit status 0 when every check holds.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavrd.h"

#include "check.h"

/* Six warehouses, eight customers: 48 shipping variables, 14 constraints,
   minimum cost 664. */
static const char *kTransport =
    "MODEL:\n"
    "SETS:\n"
    "  WAREHOUSE: CAPACITY;\n"
    "  CUSTOMER: DEMAND;\n"
    "  ROUTES( WAREHOUSE, CUSTOMER): COST, VOLUME;\n"
    "ENDSETS\n"
    "DATA:\n"
    "  WAREHOUSE = WH1 WH2 WH3 WH4 WH5 WH6;\n"
    "  CAPACITY = 60 55 51 43 41 52;\n"
    "  CUSTOMER = C1 C2 C3 C4 C5 C6 C7 C8;\n"
    "  DEMAND = 35 37 22 32 41 32 43 38;\n"
    "  COST = 6 2 6 7 4 2 5 9\n"
    "         4 9 5 3 8 5 8 2\n"
    "         5 2 1 9 7 4 3 3\n"
    "         7 6 7 3 9 2 7 1\n"
    "         2 3 9 5 7 2 6 5\n"
    "         5 5 2 2 8 1 4 3;\n"
    "ENDDATA\n"
    "MIN = @SUM( ROUTES( I, J): COST( I, J) * VOLUME( I, J));\n"
    "@FOR( CUSTOMER( J): @SUM( WAREHOUSE( I): VOLUME( I, J)) = DEMAND( J));\n"
    "@FOR( WAREHOUSE( I): @SUM( CUSTOMER( J): VOLUME( I, J)) <= CAPACITY( I));\n"
    "END\n"
    "TERSE\n"
    "GO\n"
    "QUIT\n";

static const double kTransportOptimum = 664.0;

/* What the progress callback saw. */
struct Progress {
  int calls;
  int maxVariables, maxConstraints, maxNonzeros;
  int objectiveSeen;    /* calls where item 10 was available */
  double lastObjective; /* the last available item 10 */
  int badStatus;        /* a query that gave an unexpected status */
  int stopInSolve;      /* answer nonzero from the first solver progress on */
  int primalCalls;      /* calls where the VOLUME values were available */
  double volume[48];    /* the last VOLUME values read */
  double scalar;        /* the last value of the scalar variable X */
  int primalBad;        /* a variable query that gave an unexpected status */
  pTvqEnv env;          /* the environment the callback must receive */
  int wrongEnv;
};

static int onProgress(pTvqEnv env, int reserved, void *userData) {
  struct Progress *p = (struct Progress *)userData;
  p->calls++;
  if (env != p->env || reserved != 0) p->wrongEnv++;
  int v = 0;
  if (PXgetCallbackInfoTvq(env, TVQ_INFO_VARIABLES, &v) != 0) p->badStatus++;
  if (v > p->maxVariables) p->maxVariables = v;
  if (PXgetCallbackInfoTvq(env, TVQ_INFO_CONSTRAINTS, &v) != 0) p->badStatus++;
  if (v > p->maxConstraints) p->maxConstraints = v;
  if (PXgetCallbackInfoTvq(env, TVQ_INFO_NONZEROS, &v) != 0) p->badStatus++;
  if (v > p->maxNonzeros) p->maxNonzeros = v;
  double d = 0.0;
  int rc = PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &d);
  if (rc == 0) {
    p->objectiveSeen++;
    p->lastObjective = d;
  } else if (rc != TVQ_ERR_NOT_AVAIL) {
    p->badStatus++;
  }
  /* Item 9 is written only by solver progress; a fresh environment holds 0
     and the engine's solve starts from minus its infinity. */
  double infeasibility = 0.0;
  (void)PXgetCallbackInfoTvq(env, TVQ_INFO_INFEASIBILITY, &infeasibility);
  double vols[48];
  rc = PXgetCallbackVarPrimalTvq(env, "VOLUME", vols);
  if (rc == 0) {
    p->primalCalls++;
    memcpy(p->volume, vols, sizeof vols);
  } else if (rc != TVQ_ERR_NOT_AVAIL && rc != TVQ_ERR_NO_VARIABLE) {
    p->primalBad++;
  }
  if (rc == 0) {
    /* a name that is no variable, and one written other than in the model */
    if (PXgetCallbackVarPrimalTvq(env, "NOSUCHNAME", vols) != TVQ_ERR_NO_VARIABLE) p->primalBad++;
    if (PXgetCallbackVarPrimalTvq(env, "volume", vols) != TVQ_ERR_NO_VARIABLE) p->primalBad++;
  }
  return p->stopInSolve && infeasibility != 0.0;
}

struct Errors {
  int count;
  int numbers[16];
  char last[4096];
};

static void onError(pTvqEnv env, void *userData, int number, const char *message) {
  struct Errors *e = (struct Errors *)userData;
  (void)env;
  if (e->count < 16) e->numbers[e->count] = number;
  e->count++;
  snprintf(e->last, sizeof e->last, "%s", message);
}

static int sawNumber(const struct Errors *e, int number) {
  for (int i = 0; i < e->count && i < 16; ++i)
    if (e->numbers[i] == number) return 1;
  return 0;
}

static int near(double a, double b) { return fabs(a - b) <= 1e-6 * (fabs(b) > 1.0 ? fabs(b) : 1.0); }

/* The solve reports its progress, its model sizes and, at the end, the
   optimum; a clean run reports no error. A second run of the same
   environment reports the same again. */
static void solveReportsProgress(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Progress p;
  memset(&p, 0, sizeof p);
  p.env = env;
  struct Errors e;
  memset(&e, 0, sizeof e);
  CHECK(PXsetCallbackSolverTvq(env, onProgress, &p) == 0);
  CHECK(PXsetCallbackErrorTvq(env, onError, &e) == 0);

  for (int run = 0; run < 2; ++run) {
    memset(&p, 0, sizeof p);
    p.env = env;
    CHECK(PXexecuteScriptTvq(env, kTransport) == 0);
    CHECK(e.count == 0);
    if (e.count != 0) fprintf(stderr, "unexpected error %d: %s\n", e.numbers[0], e.last);
    CHECK(p.calls > 0);
    CHECK(p.wrongEnv == 0);
    CHECK(p.badStatus == 0);
    CHECK(p.maxVariables >= 48);
    CHECK(p.maxConstraints >= 15);
    CHECK(p.maxNonzeros >= 144);
    CHECK(p.objectiveSeen > 0);
    CHECK(near(p.lastObjective, kTransportOptimum));

    /* The items keep their last values after the run: the generated
       model's sizes (the objective counts as a constraint) and the solve's
       end state. */
    int size = 0;
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_VARIABLES, &size) == 0 && size == 48);
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_CONSTRAINTS, &size) == 0 && size == 15);
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_NONZEROS, &size) == 0 && size == 144);
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_VARIABLES_INTEGER, &size) == 0 && size == 0);
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_NONZEROS_NONLINEAR, &size) == 0 && size == 0);
    double objective = 0.0;
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &objective) == 0);
    CHECK(near(objective, kTransportOptimum));
    /* The solution's shipments were readable in the last callbacks: they
       cost the optimum and meet every demand. */
    CHECK(p.primalBad == 0);
    CHECK(p.primalCalls > 0);
    static const double cost[48] = {6, 2, 6, 7, 4, 2, 5, 9, 4, 9, 5, 3, 8, 5, 8, 2, 5, 2, 1, 9, 7, 4, 3, 3,
                                    7, 6, 7, 3, 9, 2, 7, 1, 2, 3, 9, 5, 7, 2, 6, 5, 5, 5, 2, 2, 8, 1, 4, 3};
    static const double demand[8] = {35, 37, 22, 32, 41, 32, 43, 38};
    double total = 0.0;
    for (int k = 0; k < 48; ++k) total += cost[k] * p.volume[k];
    CHECK(near(total, kTransportOptimum));
    for (int j = 0; j < 8; ++j) {
      double shipped = 0.0;
      for (int i = 0; i < 6; ++i) shipped += p.volume[i * 8 + j];
      CHECK(near(shipped, demand[j]));
    }
    /* Outside a running script there are no values to read. */
    double vols[48];
    CHECK(PXgetCallbackVarPrimalTvq(env, "VOLUME", vols) == TVQ_ERR_NOT_AVAIL);
    double infeasibility = -1.0;
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_INFEASIBILITY, &infeasibility) == 0);
    CHECK(fabs(infeasibility) <= 1e-6);
    int iterations = -1;
    CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_ITERATIONS, &iterations) == 0);
    CHECK(iterations > 0);
  }
  CHECK(PXdeleteEnvTvq(env) == 0);
}

/* Faulty scripts: a syntax error in the model and a solve without a model
   both reach the error callback with their message numbers and texts; the
   run itself still succeeds. */
static void errorsReachTheCaller(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Errors e;
  memset(&e, 0, sizeof e);
  struct Progress p;
  memset(&p, 0, sizeof p);
  p.env = env;
  CHECK(PXsetCallbackErrorTvq(env, onError, &e) == 0);
  CHECK(PXsetCallbackSolverTvq(env, onProgress, &p) == 0);

  CHECK(PXexecuteScriptTvq(env, "GO\nQUIT\n") == 0);
  CHECK(e.count == 1);
  CHECK(e.last[0] != '\0');

  memset(&e, 0, sizeof e);
  CHECK(PXexecuteScriptTvq(env, "MODEL:\nMIN = X + ;\nX >= 2;\nEND\nGO\nQUIT\n") == 0);
  CHECK(e.count >= 1);
  CHECK(e.count >= 1 && e.numbers[0] == 11); /* syntax error */
  CHECK(strstr(e.last, "\r\n") != NULL);     /* the full text, lines in CR LF */

  /* An infeasible LP is a result, not an engine error. */
  memset(&e, 0, sizeof e);
  CHECK(PXexecuteScriptTvq(env, "MODEL:\nMIN = X;\nX >= 3;\nX <= 2;\nEND\nTERSE\nGO\nQUIT\n") == 0);
  CHECK(!sawNumber(&e, 11));
  CHECK(PXdeleteEnvTvq(env) == 0);
}

/* A progress callback that asks to stop during the solve ends it with the
   user-interrupt message and no objective value; the next solve of the same
   environment starts afresh and reaches the optimum. */
static void callerStopsTheSolve(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Progress p;
  memset(&p, 0, sizeof p);
  p.env = env;
  p.stopInSolve = 1;
  struct Errors e;
  memset(&e, 0, sizeof e);
  CHECK(PXsetCallbackSolverTvq(env, onProgress, &p) == 0);
  CHECK(PXsetCallbackErrorTvq(env, onError, &e) == 0);
  CHECK(PXexecuteScriptTvq(env, kTransport) == 0);
  CHECK(p.calls > 0);
  CHECK(sawNumber(&e, 73));
  double none = 0.0;
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &none) == TVQ_ERR_NOT_AVAIL);
  CHECK(p.primalCalls == 0); /* no solution values were ever offered */

  memset(&p, 0, sizeof p);
  p.env = env;
  CHECK(PXexecuteScriptTvq(env, kTransport) == 0);
  CHECK(p.calls > 0);
  CHECK(near(p.lastObjective, kTransportOptimum));
  double objective = 0.0;
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &objective) == 0);
  CHECK(near(objective, kTransportOptimum));
  CHECK(PXdeleteEnvTvq(env) == 0);
}

struct ScalarSeen {
  int available;
  double deluxe, standard;
};

static int readScalars(pTvqEnv env, int reserved, void *userData) {
  struct ScalarSeen *s = (struct ScalarSeen *)userData;
  (void)reserved;
  double d = 0.0, st = 0.0;
  if (PXgetCallbackVarPrimalTvq(env, "DELUXE", &d) == 0 && PXgetCallbackVarPrimalTvq(env, "STANDARD", &st) == 0) {
    s->available++;
    s->deluxe = d;
    s->standard = st;
  }
  return 0;
}

/* Scalar variables: each gives its single value. */
static void scalarValues(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct ScalarSeen seen;
  memset(&seen, 0, sizeof seen);
  CHECK(PXsetCallbackSolverTvq(env, readScalars, &seen) == 0);
  CHECK(PXexecuteScriptTvq(env,
                           "MODEL:\nMAX = 100 * STANDARD + 150 * DELUXE;\nSTANDARD <= 100;\nDELUXE <= 120;\n"
                           "STANDARD + 2 * DELUXE <= 160;\nEND\nTERSE\nGO\nQUIT\n") == 0);
  CHECK(seen.available > 0);
  CHECK(near(seen.standard, 100.0));
  CHECK(near(seen.deluxe, 30.0));
  CHECK(PXdeleteEnvTvq(env) == 0);
}

struct IncumbentSeen {
  int read;
  double take[12], best;
};

/* Reads the items taken as soon as the search has an incumbent, then stops. */
static int stopAtFirstIncumbent(pTvqEnv env, int reserved, void *userData) {
  struct IncumbentSeen *s = (struct IncumbentSeen *)userData;
  (void)reserved;
  double best = 0.0;
  if (s->read > 0) return 1;  /* the stop is asked once; later calls change nothing */
  if (PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE_BEST, &best) != 0 || best == 0.0) return 0;
  if (PXgetCallbackVarPrimalTvq(env, "TAKE", s->take) != 0) return 0;
  s->read++;
  s->best = best;
  return 1;
}

/* During a MIP search the variables hold the latest incumbent: a progress
   callback reads it while the search goes on (and stops it there). */
static void incumbentValues(void) {
  static const double weight[12] = {23, 31, 29, 44, 53, 38, 63, 85, 89, 82, 11, 17};
  static const double value[12] = {92, 57, 49, 68, 60, 43, 67, 84, 87, 72, 13, 21};
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct IncumbentSeen seen;
  memset(&seen, 0, sizeof seen);
  CHECK(PXsetCallbackSolverTvq(env, stopAtFirstIncumbent, &seen) == 0);
  (void)PXexecuteScriptTvq(env,
                           "MODEL:\nSETS:\n ITEM /1..12/: W, V, TAKE;\nENDSETS\nDATA:\n"
                           " W = 23 31 29 44 53 38 63 85 89 82 11 17;\n"
                           " V = 92 57 49 68 60 43 67 84 87 72 13 21;\nENDDATA\n"
                           "MAX = @SUM( ITEM( I): V( I) * TAKE( I));\n"
                           "@SUM( ITEM( I): W( I) * TAKE( I)) <= 165;\n"
                           "@FOR( ITEM( I): @BIN( TAKE( I)));\nEND\nTERSE\nGO\nQUIT\n");
  CHECK(seen.read == 1);
  if (seen.read == 1) {
    double w = 0.0, v = 0.0;
    for (int i = 0; i < 12; ++i) {
      CHECK(seen.take[i] == 0.0 || seen.take[i] == 1.0);
      w += weight[i] * seen.take[i];
      v += value[i] * seen.take[i];
    }
    CHECK(w <= 165.0 + 1e-9);      /* the incumbent is feasible */
    CHECK(near(v, seen.best));     /* and its value is the best objective */
  }
  CHECK(PXdeleteEnvTvq(env) == 0);
}

int main(void) {
  solveReportsProgress();
  errorsReachTheCaller();
  callerStopsTheSolve();
  scalarValues();
  incumbentValues();
  if (failures == 0) printf("tavrd_solve: all checks passed\n");
  return failures == 0 ? 0 : 1;
}

/*
 * The callable modelling API through its shared library and public header:
 * environments, caller addresses, log files, callbacks and script runs.
 * Exit status 0 when every check holds.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavrd.h"

#include "check.h"

struct Seen {
  int count;
  int last;
  char text[4096];
};

static void onError(pTvqEnv env, void *ud, int number, const char *message) {
  struct Seen *s = (struct Seen *)ud;
  (void)env;
  s->count++;
  s->last = number;
  snprintf(s->text, sizeof s->text, "%s", message);
}

static int wideCount = 0;
static void onError2(pTvqEnv env, void *ud, int number, TvqBSTR message) {
  (void)env;
  (void)ud;
  if (number > 0 && message != NULL && message[0] != 0) wideCount++;
}

static char *readFile(const char *name) {
  FILE *f = fopen(name, "rb");
  if (f == NULL) return NULL;
  static char buf[65536];
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  buf[n] = 0;
  fclose(f);
  return buf;
}

static void freshEnvironment(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  int iv = -1;
  double dv = -1;
  for (int item = 0; item <= 8; ++item) {
    CHECK(PXgetCallbackInfoTvq(env, item, &iv) == 0);
    CHECK(iv == 0);
  }
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_INFEASIBILITY, &dv) == 0 && dv == 0.0);
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE, &dv) == 0 && dv == 0.0);
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE_BOUND, &dv) == TVQ_ERR_NOT_AVAIL);
  CHECK(PXgetCallbackInfoTvq(env, TVQ_INFO_OBJECTIVE_BEST, &dv) == TVQ_ERR_NOT_AVAIL);
  CHECK(PXgetCallbackInfoTvq(env, 13, &dv) == TVQ_ERR_ITEM);
  CHECK(PXgetCallbackInfoTvq(env, 0, NULL) == TVQ_ERR_NULL);

  double data[4];
  int index = 0;
  for (int k = 1; k <= 3; ++k) {
    CHECK(PXsetPointerTvq(env, &data[k], &index) == 0);
    CHECK(index == k);
  }
  CHECK(PXclearPointersTvq(env) == 0);
  CHECK(PXsetPointerTvq(env, &data[0], &index) == 0);
  CHECK(index == 1);

  CHECK(PXcloseLogFileTvq(env) == 0); /* no log open: nothing to do */
  CHECK(PXdeleteEnvTvq(env) == 0);
}

static void badArguments(void) {
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  CHECK(PXdeleteEnvTvq(NULL) == TVQ_ERR_NULL);
  CHECK(PXexecuteScriptTvq(NULL, "QUIT\n") == TVQ_ERR_NULL);
  CHECK(PXexecuteScriptTvq(env, NULL) == TVQ_ERR_NULL);
  CHECK(PXopenLogFileTvq(env, NULL) == TVQ_ERR_NULL);
  CHECK(PXopenLogFileTvq(env, "/no-such-folder/tavrd.log") == TVQ_ERR_LOG);
  CHECK(PXgetCallbackVarPrimalTvq(env, NULL, NULL) == TVQ_ERR_NULL);
  CHECK(PXdeleteEnvTvq(env) == 0);
}

/* Script runs: a plain QUIT, a script without QUIT, a script that ends while
   a model is being read, and an engine error reaching both error callbacks.
   Two environments run one after the other, each several times. */
static void scriptRuns(void) {
  pTvqEnv a = PXcreateEnvTvq();
  pTvqEnv b = PXcreateEnvTvq();
  CHECK(a != NULL && b != NULL);
  if (a == NULL || b == NULL) return;
  struct Seen seenA, seenB;
  memset(&seenA, 0, sizeof seenA);
  memset(&seenB, 0, sizeof seenB);
  CHECK(PXsetCallbackErrorTvq(a, onError, &seenA) == 0);
  CHECK(PXsetCallbackError2Tvq(a, onError2, NULL) == 0);
  CHECK(PXsetCallbackErrorTvq(b, onError, &seenB) == 0);

  CHECK(PXexecuteScriptTvq(a, "QUIT\n") == 0);
  CHECK(PXexecuteScriptTvq(a, "! no QUIT at the end\r\n") == 0);
  CHECK(PXexecuteScriptTvq(b, "MODEL:\nMAX = X;\nX < 4;\n") == 0);
  CHECK(seenA.count == 0);
  CHECK(seenB.count == 0);

  CHECK(PXexecuteScriptTvq(a, "NOSUCHCOMMAND\nQUIT\n") == 0); /* script errors are not run failures */
  CHECK(seenA.count == 1);
  CHECK(seenA.last == 117);
  CHECK(strstr(seenA.text, "Invalid command") != NULL);
  CHECK(wideCount == 1);
  CHECK(seenB.count == 0); /* the other environment's callback saw nothing */

  /* Unregistering stops delivery. */
  CHECK(PXsetCallbackErrorTvq(a, NULL, NULL) == 0);
  CHECK(PXexecuteScriptTvq(a, "NOSUCHCOMMAND\n") == 0);
  CHECK(seenA.count == 1);
  CHECK(wideCount == 2);

  CHECK(PXdeleteEnvTvq(a) == 0);
  CHECK(PXdeleteEnvTvq(b) == 0);
}

/* The log takes the engine's output; a second open switches files; deleting
   the environment with the log open closes it. */
static void logFiles(void) {
  const char *first = "tavrd_api_first.log", *second = "tavrd_api_second.log";
  remove(first);
  remove(second);
  pTvqEnv env = PXcreateEnvTvq();
  CHECK(env != NULL);
  if (env == NULL) return;
  struct Seen seen;
  memset(&seen, 0, sizeof seen);
  CHECK(PXsetCallbackErrorTvq(env, onError, &seen) == 0);
  CHECK(PXopenLogFileTvq(env, first) == 0);
  CHECK(PXexecuteScriptTvq(env, "NOSUCHCOMMAND\nQUIT\n") == 0);
  /* the message text reaches the callback also while output goes to the log */
  CHECK(seen.count == 1 && strstr(seen.text, "Invalid command: NOSUCHCOMMAND\r\n") != NULL);
  CHECK(PXopenLogFileTvq(env, second) == 0);
  CHECK(PXexecuteScriptTvq(env, "QUIT\n") == 0);
  CHECK(PXdeleteEnvTvq(env) == 0);
  char *text = readFile(first);
  CHECK(text != NULL && strstr(text, "Invalid command") != NULL);
  text = readFile(second);
  CHECK(text != NULL && strstr(text, "TAVRO") != NULL && strstr(text, "Invalid command") == NULL);
  remove(first);
  remove(second);
}

int main(void) {
  freshEnvironment();
  badArguments();
  scriptRuns();
  logFiles();
  if (failures == 0) printf("tavrd_api: all checks passed\n");
  return failures == 0 ? 0 : 1;
}

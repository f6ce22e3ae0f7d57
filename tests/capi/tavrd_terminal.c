/*
 * The terminal program over the callable API: a model file given with -O
 * comes before the script, -L sends the engine's output to a log file, and the
 * exit status tells whether the engine reported an error. The program is
 * found in the build folder named by PX_BUILD_DIR (skipped without it).
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include "check.h"

static const char *program;

static void writeFile(const char *name, const char *text) {
  FILE *f = fopen(name, "wb");
  if (f == NULL) return;
  fputs(text, f);
  fclose(f);
}

static char *readFile(const char *name) {
  static char buf[65536];
  buf[0] = 0;
  FILE *f = fopen(name, "rb");
  if (f == NULL) return buf;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  buf[n] = 0;
  fclose(f);
  return buf;
}

/* Runs the program with the script on standard input; its exit status. */
static int run(const char *args, const char *script) {
  char cmd[2048];
  writeFile("tavrd_terminal.tq", script);
  snprintf(cmd, sizeof cmd, "%s %s < tavrd_terminal.tq > tavrd_terminal.out 2>&1", program, args);
  int rc = system(cmd);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

int main(void) {
  const char *build = getenv("PX_BUILD_DIR");
  if (build == NULL) {
    printf("tavrd_terminal: PX_BUILD_DIR not set, skipped\n");
    return 0;
  }
  static char path[1024];
  snprintf(path, sizeof path, "%s/bin/tavro20c", build);
  program = path;

  /* A model file with and without its own MODEL: and END lines. */
  writeFile("tavrd_terminal_a.tvq", "MODEL:\n MAX = 2 * X;\n X < 4;\nEND\n");
  writeFile("tavrd_terminal_b.tvq", " MAX = 3 * Y;\n Y < 5;\n");
  CHECK(run("-O tavrd_terminal_a.tvq -L tavrd_terminal_a.log", "LOOK ALL\nQUIT\n") == 0);
  CHECK(run("-O tavrd_terminal_b.tvq -L tavrd_terminal_b.log", "LOOK ALL\n") == 0);
  char *log = readFile("tavrd_terminal_a.log");
  CHECK(strstr(log, "MAX = 2 * X;") != NULL && strstr(log, "X < 4;") != NULL);
  log = readFile("tavrd_terminal_b.log");
  CHECK(strstr(log, "MAX = 3 * Y;") != NULL && strstr(log, "Y < 5;") != NULL);
  /* With a log file the terminal stays quiet. */
  CHECK(strstr(readFile("tavrd_terminal.out"), "MAX") == NULL);

  /* An engine error gives a non-zero exit status, the message on the terminal. */
  CHECK(run("", "NOSUCHCOMMAND\n") == 1);
  CHECK(strstr(readFile("tavrd_terminal.out"), "Invalid command") != NULL);
  /* A model file that cannot be read, and a bad option. */
  CHECK(run("-O no-such-model.tvq", "QUIT\n") == 1);
  CHECK(run("-X", "QUIT\n") == 2);

  remove("tavrd_terminal.tq");
  remove("tavrd_terminal.out");
  remove("tavrd_terminal_a.tvq");
  remove("tavrd_terminal_b.tvq");
  remove("tavrd_terminal_a.log");
  remove("tavrd_terminal_b.log");
  if (failures == 0) printf("tavrd_terminal: all checks passed\n");
  return failures == 0 ? 0 : 1;
}

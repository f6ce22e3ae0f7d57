/*
 * usrfn.cpp - @USER: the user's own library, bound by name at start-up and
 * called with (count, values, result); without it the user is asked once for
 * the value @USER returns for the rest of the run.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "core.h"
#include "hostcb.h"
#include "usrfn.h"

namespace {
typedef void (*myuser_fn)(int32_t *, double *, double *);
}

void load_myuser(TVQTYPE *t, const char *path) {
  t->myuserEntry = 0;
  t->myuserHandle = 0;
  if (access(path, F_OK) != 0) return;
  void *h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) return;
  void *f = dlsym(h, "MYUSER");
  if (!f) {
    char text[] = "TAVRO was unable to locate exported function MYUSER in libmyuser.so.";
    SIGBOXF(text, (int32_t)sizeof text);
    dlclose(h);
    return;
  }
  t->myuserEntry = reinterpret_cast<intptr_t>(f);
  t->myuserHandle = reinterpret_cast<intptr_t>(h);
}

void usrfn_load(TVQTYPE *t) {
  t->myuserEntry = 0;
  t->myuserHandle = 0;
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = '\0';
  std::string d(exe);
  size_t slash = d.rfind('/');
  if (slash == std::string::npos) return;
  load_myuser(t, (d.substr(0, slash + 1) + "libmyuser.so").c_str());
}

void call_myuser(intptr_t entry, int32_t *n, double *values, double *result) {
  reinterpret_cast<myuser_fn>(entry)(n, values, result);
}

double USERFN(TVQTYPE *t, int32_t *n, double *values) {
  if (t->myuserEntry) {
    double r = 0.0;
    call_myuser(t->myuserEntry, n, values, &r);
    return r;
  }
  if (t->userAnsFlag) return t->userAnsValue;
  if (t->wsInt[P_TERSEO] < 1) {
    intptr_t u = t->termOut;
    core_blank(t, u);
    core_say(t, u, "   Call To @USER Function");
    core_say(t, u, "   ----------------------");
    core_say(t, u, "   The  @USER function may be replaced by a function of your");
    core_say(t, u, "   own design.  This  provides  you  with the ability to add");
    core_say(t, u, "   your own custom functions to the TAVRO language. For more");
    core_say(t, u, "   information, please see the TAVRO documentation.");
    core_blank(t, u);
    char line[64];
    std::snprintf(line, sizeof line, "   Number of arguments:%4d", *n);
    core_say(t, u, line);
    core_blank(t, u);
    core_say(t, u, "   Argument Values:");
    for (int32_t i = 0; i < *n; ++i) {
      std::snprintf(line, sizeof line, "   %12.4G", values[i]);
      core_say(t, u, line);
    }
    core_blank(t, u);
    PRINTB();
  }
  t->dialogInput = -1;
  const char prompt[] = "Please input a value for @USER to return for this run:";
  READREPLY(t, prompt, (int32_t)(sizeof prompt - 1) / 2);
  double sign = 0.0, v = 0.0, answer = 0.0;
  int32_t st = 1;
  if (t->cmdLen >= 1) {
    CMDSIGN(t, &sign);
    if (sign == 0.0) sign = 1.0;
    CMDNUM(t, &st, &v);
    if (st == 0) answer = sign * v;
  }
  t->dialogInput = 0;
  t->userAnsFlag = 1;
  t->userAnsValue = answer;
  return answer;
}

void FREELIBRARY(TVQTYPE *t) {
  if (t->myuserHandle) dlclose(reinterpret_cast<void *>(t->myuserHandle));
}

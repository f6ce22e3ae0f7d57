/*
 * optimize_log.cpp - the log writers beside the model and environment logs:
 * the thread-tagged model line and its stream and buffer forms used by
 * parallel solvers, the console message with an optional wait for a key,
 * the time-stamped debug line, and the two-part dump of a population of
 * points (a text table a plotting program reads directly).
 */
#include <omp.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"

namespace {

int thread_number() { return omp_in_parallel() ? omp_get_thread_num() : 0; }

// Formats into buf (truncating); the length of the message, or -1.
int vformat(char *buf, size_t size, const char *fmt, va_list ap) {
  const int n = std::vsnprintf(buf, size, fmt, ap);
  if (n < 0) return -1;
  return n >= static_cast<int>(size) ? static_cast<int>(size) - 1 : n;
}

}  // namespace

int pxi_logmod_thread(PXmodel *m, int flag, const char *fmt, ...) {
  if (!fmt || !flag || !m || !m->log_fn) return 0;
  char msg[512], line[512];
  va_list ap;
  va_start(ap, fmt);
  const int n = vformat(msg, sizeof msg, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  // a leading line break stays in front of the tag
  char prefix = ' ';
  if (msg[0] == '\n') {
    msg[0] = ' ';
    prefix = '\n';
  }
  std::snprintf(line, sizeof line, "%cThread%02d: %s", prefix, thread_number(), msg);
  m->log_fn(m, line, m->log_data);
  return n;
}

extern "C" int PXdfprintf(FILE *stream, int flag, const char *fmt, ...) {
  if (!stream) return 0;
  if (!fmt || !flag) return 0;
  char msg[256];
  va_list ap;
  va_start(ap, fmt);
  const int n = vformat(msg, sizeof msg, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  std::fprintf(stream, "\nThread%02d:%s", thread_number(), msg);
  std::fflush(stream);
  return n;
}

int pxi_sprintf_thread(char *dest, int flag, const char *fmt, ...) {
  if (!fmt || !flag || !dest) return 0;
  char msg[256];
  va_list ap;
  va_start(ap, fmt);
  const int n = vformat(msg, sizeof msg, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  std::sprintf(dest, "Thread%02d:%s", thread_number(), msg);
  return n;
}

int pxi_console_message(int flags, const char *fmt, ...) {
  if (!fmt || !flags) return 0;
  char msg[256];
  va_list ap;
  va_start(ap, fmt);
  const int n = vformat(msg, sizeof msg, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  std::fputs(msg, stdout);
  if (flags & 4) std::fputs(" <Enter>", stdout);
  std::fflush(stdout);
  if (flags & 4) (void)std::getchar();
  return n;
}

int pxi_debug_log_line(FILE *stream, int flag, const char *fmt, ...) {
  if (!flag || !stream || !fmt) return 0;
  static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&now, &tmv);
  char msg[1000];
  va_list ap;
  va_start(ap, fmt);
  const int n = vformat(msg, sizeof msg, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  std::fprintf(stream, "PXdebug|%.3s %.3s%3d %.2d:%.2d:%.2d %d|%s", days[tmv.tm_wday % 7],
               months[tmv.tm_mon % 12], tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec,
               tmv.tm_year + 1900, msg);
  std::fflush(stream);
  return n;
}

void pxi_dump_population_header(PXmodel *m, int n, int mr, const double *row1,
                                const double *row2, int popnum, FILE *stream, int evaluated,
                                int popsize) {
  FILE *f = stream ? stream : stdout;
  const char *title = m && m->title ? m->title : "";
  const char *objname = m && m->obj_name ? m->obj_name : "";
  std::fprintf(f, "#\n");
  std::fprintf(f, "# Model:'%s', objname:'%s', isEval'd:%d, Size:%d\n", title, objname,
               evaluated, popsize);
  std::fprintf(f, "# Population #%d sorted w.r.t p(x) values\n", popnum);
  std::fprintf(f, "#\n");
  std::fprintf(f, "# Gnuplot ready! (e.g. splot 'Tset0-0.txt' using 4:5:1 #plots x1-x2-f(x)\n");
  std::fprintf(f, "#%15d", 1);
  std::fprintf(f, " %15d", 2);
  std::fprintf(f, " %15d", 3);
  for (int k = 4; k <= n + mr + 3; ++k) std::fprintf(f, " %15d", k);
  std::fprintf(f, "\n");
  const char *blank = "               ";
  for (const double *row : {row1, row2}) {
    if (!row) continue;
    std::fprintf(f, "#%15s %15s %15s", blank, blank, blank);
    for (int j = 0; j < n; ++j) std::fprintf(f, " %15g", row[j]);
    for (int i = 0; i < mr; ++i) std::fprintf(f, " %15s", blank);
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "#%15s %15s %15s", blank, blank, blank);
  for (int j = 0; j < n; ++j) std::fprintf(f, " %15s", "xxxxxxxxxxxxx");
  for (int i = 0; i < mr; ++i) std::fprintf(f, " %15s", "GGGGGGGGGGGGG");
  std::fprintf(f, "\n");
  std::fprintf(f, "#%15s %15s %15s", "f(x)", "p(x)", "i(x)");
  for (int j = 0; j < n; ++j) std::fprintf(f, " %15d", j);
  for (int i = 0; i < mr; ++i) std::fprintf(f, " %15d", i);
  std::fprintf(f, "\n");
  std::fflush(f);
}

void pxi_dump_population_row(PXmodel *m, double fv, double pv, double iv, const double *x, int n,
                             double *rowval, int mr, FILE *stream, int evaluate) {
  FILE *f = stream ? stream : stdout;
  std::fprintf(f, "\n %15.6e %15.6e %15.6e", fv, pv, iv);
  for (int j = 0; j < n; ++j) {
    std::fprintf(f, " %15.6e", x ? x[j] : 0.0);
    std::fflush(f);
  }
  if (evaluate && m && rowval && x) {
    // right-hand side minus the activity of the linear part of each row
    for (int i = 0; i < mr; ++i) rowval[i] = m->rhs && i < m->n_cons ? m->rhs[i] : 0.0;
    if (m->col_beg && m->row_idx && m->a_coef)
      for (int j = 0; j < n && j < m->n_vars; ++j) {
        const int beg = m->col_beg[j];
        const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
        for (int k = beg; k < beg + len; ++k)
          if (m->row_idx[k] < mr) rowval[m->row_idx[k]] -= m->a_coef[k] * x[j];
      }
  }
  for (int i = 0; i < mr; ++i) std::fprintf(f, " %15.6e", rowval ? rowval[i] : 0.0);
  std::fflush(f);
}

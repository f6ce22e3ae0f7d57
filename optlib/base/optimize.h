/*
 * optimize.h - internal surface of the optimize front end: the linear solve
 * path, the progress callback of the solver loops and the model log line.
 */
#ifndef PX_BASE_OPTIMIZE_H
#define PX_BASE_OPTIMIZE_H

#include <cstdio>

#include "base/model.h"

// Callback locations handed to the general callback.
enum {
  PXI_CBLOC_PSIMPLEX = 0, PXI_CBLOC_DSIMPLEX = 1, PXI_CBLOC_OPTIMIZE_END = 11
};

// Body of PXoptimize.
[[nodiscard]] int pxi_optimize(PXmodel *m, int method, int *status);
// Closed-form solve of a model without rows or without columns.
[[nodiscard]] int pxi_solve_trivial_model(PXmodel *m);
// 1 when the LP is to be solved through its explicit dual: asked for by
// PX_IPARAM_PROB_TO_SOLVE 2, or with 0 when the LP has 2501 rows or more and
// its shape (tall, or square with one row much denser than any column)
// favours the dual.
int pxi_prefer_explicit_dual(const PXmodel *m, int method);
// The linear route: simplex solve by method (1 primal, else dual) with the
// re-solve of an undecided status.
[[nodiscard]] int pxi_lp_solve_path(PXmodel *m, int method);
[[nodiscard]] int pxi_lp_simplex_solve(PXmodel *m, int method);
// Why a finished simplex run should be solved again (0 accept; 1 unstable
// scaled run, 2 unstable unscaled run, 3 not primal feasible, 4 not dual
// feasible, 5 declared infeasible though (nearly) feasible, 6 singular start,
// 7 cutoff not dual feasible), from the model's solution record and the
// run's result code.
int pxi_resolve_reason(PXmodel *m, int result);
// The acceptance tests of a solution record (1 when it fails).
int pxi_primal_test_fails(const PXmodel *m);
int pxi_dual_test_fails(const PXmodel *m);

// Calls the model's general callback at a location (in-callback flag set
// around the call). 0 go on; nonzero the callback asked to stop.
int pxi_progress_callback(PXmodel *m, int location);
// Sends one text to the model's log function when there is one.
void pxi_log_model(PXmodel *m, const char *text);

// Progress record of a solver that prints a progress table (zero-filled
// before first use; header_period < 0 disables the table).
struct pxi_progress_rec {
  double sub_obj, sub_pinf, cur_obj;
  int iter;
  double best_bound;
  int status, lp_count, branch_count, active_count, nlp_count, mip_count, cut_count;
  double iter_d, time;
  int err[14];  // error of each quick value, in the order of the items 11700..11713
  int last_iter, last_time;
  int lines;       // negative until the first header
  int cont_print;  // continuous lines only when positive
  int print_level; // 5 or more: the long MIP line
  int mip_flag;
  double interval;  // seconds between lines
  int header_period;
  double start;     // start of the table (steady clock seconds; set at first print)
};

// The quick items of the last solution (no solver running).
int pxi_get_quickback_info(PXmodel *m, int item, void *out);
// Fills the quick values of a progress record; never fails (sentinels stand
// in for values that cannot be read).
int pxi_progress_value(PXmodel *m, int location, pxi_progress_rec *rec);
// Prints the progress table line (and header when due); returns the
// iteration count. tag labels the line, else "X%02d" of thread.
int pxi_log_mip_progress(PXmodel *m, pxi_progress_rec *rec, const char *tag, int thread);
int pxi_return_zero();

// Growable text buffer (text owned by the buffer; capacity counts the bytes
// usable for text). A failed growth leaves the buffer empty: no text,
// capacity 0, length 0.
struct pxi_strbuf {
  char *text;
  int capacity;
  int length;
};
pxi_strbuf *pxi_strbuf_new(const char *init);
void pxi_strbuf_append(pxi_strbuf *b, const char *s);
const char *pxi_strbuf_text(const pxi_strbuf *b);
void pxi_strbuf_clear(pxi_strbuf *b);
void pxi_strbuf_free(pxi_strbuf *b);
int pxi_strbuf_length(const pxi_strbuf *b);
int pxi_strbuf_reserve(pxi_strbuf *b, int size);
int pxi_strbuf_putc(pxi_strbuf *b, char c);
void pxi_strbuf_set(pxi_strbuf *b, const char *s);
void pxi_strbuf_append_n(pxi_strbuf *b, const char *s, int n);
void pxi_strbuf_prepend(pxi_strbuf *b, const char *s);
void pxi_strbuf_append_list(pxi_strbuf *b, int k, ...);
int pxi_strbuf_printf(pxi_strbuf *b, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int pxi_strbuf_append_printf(pxi_strbuf *b, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
char *pxi_strbuf_dup(const pxi_strbuf *b);   // caller frees with free()
char *pxi_strbuf_take(pxi_strbuf *b);        // caller frees with free()
char *pxi_strbuf_detach(pxi_strbuf *b);      // frees the record; caller frees the text
// Log writers for parallel solvers and diagnostics; each returns the length
// of the formatted message, or 0 when nothing was written (a zero flag, a
// null object, stream or format).
//   pxi_logmod_thread: "%cThread%02d: %s" to the model's log (a leading line
//   break of the message moves in front of the tag);
//   PXdfprintf: "\nThread%02d:%s" to a stream, flushed;
//   pxi_sprintf_thread: "Thread%02d:%s" into dest;
//   pxi_console_message: to standard output; flags bit 4 adds " <Enter>" and
//   waits for one character;
//   pxi_debug_log_line: one time-stamped "PXdebug|..." line to a stream.
int pxi_logmod_thread(PXmodel *m, int flag, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
extern "C" PXAPI int PXdfprintf(FILE *stream, int flag, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
int pxi_sprintf_thread(char *dest, int flag, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int pxi_console_message(int flags, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int pxi_debug_log_line(FILE *stream, int flag, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Population dump of population-based searches (stream null: standard
// output): the header block, then one row per point; with evaluate set the
// row values (right-hand side minus the linear activity) are computed into
// rowval first.
void pxi_dump_population_header(PXmodel *m, int n, int mr, const double *row1,
                                const double *row2, int popnum, FILE *stream, int evaluated,
                                int popsize);
void pxi_dump_population_row(PXmodel *m, double fv, double pv, double iv, const double *x, int n,
                             double *rowval, int mr, FILE *stream, int evaluate);

// The model log printer (at most 511 characters); returns the length or 0.
// pxi_log_value_histogram: the distribution of a per-column and a per-row
// count (int values when elemType is 4, at most the given extra; doubles when
// 8) as two histograms under their titles; the work area is scratch the
// caller may pass (unused here).
void pxi_log_value_histogram(PXmodel *m, void *work, const void *colValues, const char *colTitle, int colExtra,
                             double colWeight, const void *rowValues, const char *rowTitle, int rowExtra,
                             double rowWeight, int print, int elemType);
int pxi_logmod_local(PXmodel *m, int flag, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));

#endif

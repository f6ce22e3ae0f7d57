/*
 * eval.h - the numeric evaluator of compiled expressions (EVALLIST) with its
 * deferred-error records, the numeric function table that the evaluator and
 * the row translators share (so that a value folded into a row and a value
 * computed in a calc statement agree), and the model-function bridges.
 * Engine conventions: every argument by reference, logicals -1 / 0.
 */
#ifndef TAVR_EVAL_H
#define TAVR_EVAL_H

#include <stdint.h>

struct TVQTYPE;

/* Value-stack tags of the evaluator. */
enum : int32_t {
  TAG_NUMBER = -16000, TAG_TEXT = -16001, TAG_ROW = -16002, TAG_VARIABLE = -16003, TAG_UNDEFINED = -100
};

enum : int32_t {
  EVAL_STACK = 510,      // value-stack entries
  EVAL_TUPLE = 60,       // index-tuple slots
  EVAL_LOOPS = 20,       // open set loops
  EVAL_TEXTS = 256,      // temporary texts of one evaluation
  EVAL_NOMEMBER = -2147483640,
  EVAL_TO_END = 2147483640  // "last position" of a caller that runs a list to its end marker
};

// Evaluates the compiled code held in work block *codeBlk from position
// *first to *last (1-based; the list is re-read through the block id, since
// building a set may move blocks). tuple/ntuple: the enclosing loop indices;
// cand: the member tested by a membership condition (code 12). *stopPos: in,
// >= 1 lets marker -1 end the run; out, where the run stopped. *lfOnly:
// logical for @NEWLINE. *status: 0 or the evaluator's status; *acc: the
// accumulator; *result: the value. Returns -1 when the value read a scalar
// variable that is not fixed to a known value, else 0. Not reentrant.
int32_t EVALLIST(int32_t *wh, TVQTYPE *t, int32_t *codeBlk, int32_t *first, int32_t *last, const int32_t *tuple,
                 int32_t *ntuple, const int32_t *cand, int32_t *stopPos, int32_t *lfOnly, int32_t *status,
                 double *acc, double *result);

// Shifts the variable references of a value stack after a set build grew the
// variable area: tags TAG_VARIABLE with reference > t->varRegular get +growth.
void RELOCSTACK(int32_t *wh, TVQTYPE *t, int32_t *refs, const int32_t *tags, int32_t *count, int32_t *growth);

// Deferred-error records: six integers and six doubles per record in two work
// blocks (ids *iblk, *dblk, grown together). SAVEDEFER appends a record for
// the top stack entry and returns -1, or 0 when a block could not grow.
int32_t SAVEDEFER(int32_t *wh, TVQTYPE *t, int32_t *status, int32_t *iblk, int32_t *dblk, int32_t *count,
                  int32_t *cap, int32_t *defers, int32_t *top, double *spare);
// Reads back the record of the top stack entry into the status, the error
// context and the current model line; returns the spare value as an integer.
int32_t RESTOREDEFER(int32_t *wh, TVQTYPE *t, int32_t *status, int32_t *iblk, int32_t *dblk, int32_t *defers,
                     int32_t *top, double *spare);

/* ---- Texts and output items ------------------------------------------------ */
char UPCHAR(char c);
// Characters before the terminator of text block *blk.
int32_t TEXTLEN(int32_t *wh, TVQTYPE *t, int32_t *blk);
// -1, 0, 1: text a below, equal to, above text b; letters compare in upper
// case, "%" matches any one character and "*" the rest of both texts.
int32_t TEXTCMP(int32_t *wh, TVQTYPE *t, int32_t *a, int32_t *b);

namespace tavr::evaltext {
// The C format of an @FORMAT text: "%" and at most 31 characters of the text
// after its leading "%"; returns the length.
int32_t c_format(const char *text, int32_t len, char *fmt);
// Appends one item to the output item list; 0, or 7 when a block cannot grow.
int32_t add_item(int32_t *wh, TVQTYPE *t, bool text, const char *chars, int32_t len, double value);
}  // namespace tavr::evaltext

/* ---- Model-function bridges (same values as the library's operators) ------ */
extern "C" {
double cst_norminv(const double *p, const double *mean, const double *sd, int32_t *err);
double cst_unifinv(const double *p, const double *lo, const double *hi, int32_t *err);
double cst_normsinv(const double *p);
double cst_triainv(const double *p, const double *lo, const double *mode, const double *hi);
double cst_expoinv(const double *p, const double *mean, int32_t *err);
double cst_normsdens(const double *x);
int32_t cst_intpart(const double *x, double *ipart, double *deriv);
double cst_round(const double *x, const double *n);
double cst_roundup(const double *x, const double *n);
double cst_rounddown(const double *x, const double *n);
int32_t cst_lmtd(const double *a, const double *b, double *r);
int32_t cst_rlmtd(const double *a, const double *b, double *r);
int32_t cst_fmod(const double *a, const double *b, double *r);
}

/* ---- Numeric function table shared by the evaluator and the translators -- */
namespace tavr::evalfn {

// Outcome of one numeric function.
enum Outcome : int32_t {
  FN_OK = 0,          // *r holds the value
  FN_DOMAIN = 5,      // domain error; *r holds the penalty (<= 0)
  FN_SAMPLER = 17,    // the distribution evaluator could not set up its sampler
  FN_NOTHERE = -1     // not a numeric function of this table
};

struct Limits {
  double inf;        // the engine's infinity
  double expLimit;   // the engine's exponent limit
  TVQTYPE *t;        // engine state for the routines that read it (dates, user function)
};

// Argument count of a fixed-arity numeric function code, -1 when the code is
// not one (set, variadic and text functions answer -1).
int32_t arity(int32_t code);
// Power rules of ^, @POW and @SIGNPOWER (signpower: base |x|, sign restored).
int32_t power(double x, double y, double expLimit, bool signpower, double *r);
// The relational and logical operators of numbers, codes 36 (=) to 43 (#OR#):
// 1 when true, else 0.
inline double relational(int32_t code, double a, double b) {
  switch (code) {
    case 36: return a == b;
    case 37: return a != b;
    case 38: return a <= b;
    case 39: return a >= b;
    case 40: return a < b;
    case 41: return a > b;
    case 42: return a != 0 && b != 0;
    default: return a != 0 || b != 0;
  }
}
// Computes the function `code` of the n arguments a[0..n-1] (x1 first).
// acc (may be null) receives what the function adds to the accumulator.
int32_t compute(int32_t code, const double *a, int32_t n, const Limits &lim, double *r, double *acc);

}  // namespace tavr::evalfn

/* Solution values of the functions @DUAL, @RANGEU, @RANGED and @SPPRBSCENE
 * (evalcond.cpp), also for the statement executor. */
namespace tavr::evalsol {
// Reduced cost of variable slot v in the held solution (0 for a variable
// fixed in advance).
double reduced_cost(int32_t *wh, TVQTYPE *t, int32_t v);
// Dual price of generated row r in the held solution.
double row_dual(int32_t *wh, TVQTYPE *t, int32_t r);
// True when ranges of the held solution are kept (solved continuous model,
// dual computations with ranges).
bool ranges_held(const TVQTYPE *t);
// Probability of scenario s (1-based) of a stochastic model; 0 otherwise.
double scenario_probability(TVQTYPE *t, double s);
}  // namespace tavr::evalsol

#endif

/*
 * probfn.h - the probability, queueing and distribution functions of the
 * modelling language, shared by the statement executor, the symbolic
 * executor, the numeric evaluator and the scalarizer (all must see the same
 * numbers for the same arguments).
 *
 * The classic routines (PSNFN ... RANDFN) are pure: arguments and outputs by
 * address, no state, no allocation, callable from any thread. Outside their
 * domain they do not fail; they return a negative penalty that grows with the
 * distance from the domain, and the caller turns it into its own error. Most
 * of them also write a deviation output: 0 where the result is informative,
 * otherwise a measure of how far the arguments lie from that region.
 *
 * EVALDISTR evaluates one of the 24 distribution families (density,
 * cumulative or inverse) through a short-lived library sampler, with or
 * without a library environment. DISTRINFO and DISTRCHECK give the executor the family table: the
 * library code, kind and parameter count of an executor code, and the domain
 * checks made on the arguments whose values are known numbers.
 */
#ifndef TAVR_PROBFN_H
#define TAVR_PROBFN_H

#include <stdint.h>

struct TVQTYPE;

/* ---- Distribution functions (executor codes 171..242 and 67..69) ----------- */

// Evaluation kinds of EVALDISTR.
enum : int32_t { DISTR_DENSITY = 1, DISTR_CUMULATIVE = 2, DISTR_INVERSE = 3 };

// Evaluates distribution `*distr` (library code 701..820) with parameters
// params[0..2] (unused ones 0) at *x (a probability for kind 3). *status: 0
// done, 1 the sampler could not be created, 2 a parameter or the evaluation
// was refused. Returns the value, 0 on any failure. Thread-safe.
double EVALDISTR(TVQTYPE *t, int32_t *distr, double *params, int32_t *kind, double *x, int32_t *status);

// Family of an executor code: 171..242 (the 72 distribution functions) or 67,
// 68, 69 (@PTD, @PCX, @PFD). Gives the library distribution code, the kind and
// the number of parameters (the arguments are the parameters and then one
// last argument). Returns -1 for a distribution code, 0 otherwise (outputs
// untouched).
int32_t DISTRINFO(int32_t *code, int32_t *distr, int32_t *kind, int32_t *nParams);

// Domain checks of executor code *code on its nParams + 1 arguments args[]
// (parameters, then x or p). known[i] nonzero marks an argument whose value is
// a number (kind KNUM); a comparison is made only when every value it reads
// is known. Returns 0 when all checks pass, 86 when one fails (*reported is
// the value to report), 5 for the uniform density or cumulative with x below
// p1 (an undefined operation, deferred by the caller).
int32_t DISTRCHECK(int32_t *code, const double *args, const int32_t *known, double *reported);

/* ---- Classic probability and queueing functions ---------------------------- */

// @PSN: standard normal cumulative probability *value = Phi(*x) (five-term
// rational approximation); *xcopy receives *x unchanged.
void PSNFN(double *x, double *value, double *xcopy);

// @PSL: standard normal linear loss E[(Z - x)+] = phi(x) - (1 - PSNFN(x)) x.
double PSLVALUE(double x);

// @LGM: log-gamma. *penalty is nonzero (a failure) for x <= 8e-8.
void LGMFN(double *x, double *value, double *penalty);

// @PPS / @PPL: Poisson cumulative *cum and linear loss *loss = E[(X - x)+]
// for mean *m at *x (linear between integers); a value <= -1e-30 marks an
// argument out of range.
void PPSFN(double *m, double *x, double *cum, double *loss, double *deviation);

// @PEL(A, c): Erlang loss (Erlang B, interpolated for fractional c).
void PELFN(double *A, double *c, double *result, double *deviation);
// @PEB(A, c): Erlang busy probability (probability of waiting, Erlang C).
void PEBFN(double *A, double *c, double *result, double *deviation);

// @PBN(p, n, x) is PBNFN(n, p, x): binomial cumulative; a result below 0 is a
// penalty.
void PBNFN(double *n, double *p, double *x, double *result, double *deviation);

// @PFS(A, c, N) is PFSFN(c, N, A): expected number in a finite-source queue
// (waiting or in service); a result below 0 is a penalty.
void PFSFN(double *c, double *N, double *A, double *result, double *deviation);

// @PHG(P, G, n, x): hypergeometric cumulative; a result <= -1e-30 is a
// penalty.
void PHGFN(double *P, double *G, double *n, double *x, double *result, double *deviation);

// @PTD(df, x) is PTDFN(x, df): Student t cumulative.
void PTDFN(double *x, double *df, double *result, double *deviation);
// @PCX(df, x): chi-square cumulative. *result may share storage with *df.
void PCXFN(double *df, double *x, double *result, double *deviation);
// @PFD(df1, df2, x): F cumulative.
void PFDFN(double *df1, double *df2, double *x, double *result, double *deviation);

// @RAND: a pseudo-random number in (0, 1) from *seed; the fractional part of
// |*seed| is written back into *seed.
void RANDFN(double *seed, double *result);

/* ---- Numeric helpers of the probability functions ------------------------ */
namespace tavr::prob {
// ln Gamma(x) without touching the process-wide sign variable (thread-safe).
double lgam(double x);
// Regularized incomplete beta function I_w(a, b), a, b > 0, 0 <= w <= 1.
double ibeta(double a, double b, double w);
}  // namespace tavr::prob

#endif

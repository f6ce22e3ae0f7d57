/*
 * ivl.h - closed intervals of two doubles with outward rounding: the core
 * arithmetic and the forward images of the elementary operators used by the
 * instruction-list interpreter's interval mode. -1e300 and 1e300 stand for
 * minus and plus infinity; every rounded end is clamped to them.
 */
#ifndef PX_NLP_IVL_H
#define PX_NLP_IVL_H

namespace pxnlp {

constexpr double kIvlInf = 1e300;

// Outward rounding of one computed end.
double ivl_round_down(double x);
double ivl_round_up(double x);

// Difference measure of a - b: mode 0 the plain difference, mode 1 the
// difference relative to max(|a|, |b|) (plain below tol), mode 2 the smaller
// in magnitude of those two (the relative one on a tie), other modes 0.
double gop_rel_diff(int mode, double a, double b, double tol);

// Core arithmetic (ends by value, results through pointers; outputs may
// alias the inputs' storage).
void ivl_add(double a, double b, double c, double d, double *lo, double *hi);
void ivl_sub(double a, double b, double c, double d, double *lo, double *hi);
void ivl_neg(double a, double b, double *lo, double *hi);
void ivl_mul(double a, double b, double c, double d, double *lo, double *hi);
void ivl_div(double a, double b, double c, double d, double *lo, double *hi);
void ivl_sqr(double a, double b, double *lo, double *hi);
void ivl_trunc(double a, double b, double *lo, double *hi);
void ivl_floor(double a, double b, double *lo, double *hi);
int ivl_intersect(double a, double b, double c, double d, double *lo, double *hi);
int ivl_intersect_n(int n, const double *lo1, const double *hi1, const double *lo2,
                    const double *hi2, double *lo, double *hi);
void ivl_hull(double a, double b, double c, double d, double *lo, double *hi);
void ivl_hull_n(int n, const double *lo1, const double *hi1, const double *lo2,
                const double *hi2, double *lo, double *hi);
int ivl_overlap_test(double a, double b, double c, double d);
int ivl_relation(double a, double b, double c, double d);
int ivl_exclude(double a, double b, double c, double d, double *lo, double *hi);
int ivl_back_none(double rlo, double rhi, double *alo, double *ahi, double *blo, double *bhi);

// Forward images of elementary functions (in place on (lo, hi)).
void ivl_abs(double a, double b, double *lo, double *hi);
void ivl_exp(double a, double b, double *lo, double *hi);
[[nodiscard]] int ivl_log(double a, double b, double *lo, double *hi);
[[nodiscard]] int ivl_log10(double a, double b, double *lo, double *hi);
[[nodiscard]] int ivl_sqrt(double a, double b, double *lo, double *hi);
void ivl_sin(double a, double b, double *lo, double *hi);
void ivl_cos(double a, double b, double *lo, double *hi);
void ivl_tan(double a, double b, double *lo, double *hi);
void ivl_atan(double a, double b, double *lo, double *hi);
void ivl_asin(double a, double b, double *lo, double *hi);
void ivl_acos(double a, double b, double *lo, double *hi);
void ivl_sinh(double a, double b, double *lo, double *hi);
void ivl_cosh(double a, double b, double *lo, double *hi);
void ivl_tanh(double a, double b, double *lo, double *hi);
void ivl_asinh(double a, double b, double *lo, double *hi);
void ivl_acosh(double a, double b, double *lo, double *hi);
void ivl_atanh(double a, double b, double *lo, double *hi);
void ivl_erf(double a, double b, double *lo, double *hi);
void ivl_logit(double a, double b, double *lo, double *hi);
void ivl_expmodiv(double a, double b, double *lo, double *hi);
[[nodiscard]] int ivl_lnx(double a, double b, double *lo, double *hi);
[[nodiscard]] int ivl_logx(double a, double b, double *lo, double *hi);
void ivl_atan2(double xa, double xb, double ya, double yb, double *lo, double *hi);
void ivl_mod(double a, double b, double c, double d, double *lo, double *hi);
[[nodiscard]] int ivl_power(double a, double b, double c, double d, double *lo, double *hi);

// Sum, mean, minimum and maximum of n intervals given as n lower and n
// upper ends; the result goes into lo[0], hi[0] (ivl_nary.cpp).
void ivl_sum_n(double *lo, double *hi, int n);
void ivl_avg_n(double *lo, double *hi, int n);
void ivl_min_n(double *lo, double *hi, int n);
void ivl_max_n(double *lo, double *hi, int n);
// index - size * trunc((index - 1) / size); a null out pointer is skipped.
void ivl_wrap_index(double ilo, double ihi, double slo, double shi, double *lo, double *hi);

// Truth intervals of comparisons and logic ([0,0], [1,1] or [0,1]).
void ivl_eq(double a, double b, double c, double d, double *lo, double *hi);
void ivl_ne(double a, double b, double c, double d, double *lo, double *hi);
void ivl_ge(double a, double b, double c, double d, double *lo, double *hi);
void ivl_gt(double a, double b, double c, double d, double *lo, double *hi);
void ivl_le(double a, double b, double c, double d, double *lo, double *hi);
void ivl_lt(double a, double b, double c, double d, double *lo, double *hi);
void ivl_and(double a, double b, double c, double d, double *lo, double *hi);
void ivl_or(double a, double b, double c, double d, double *lo, double *hi);
void ivl_not(double a, double b, double *lo, double *hi);
void ivl_if(double cl, double ch, double pl, double ph, double ql, double qh,
            const double *tol, double *lo, double *hi);

}  // namespace pxnlp

#endif

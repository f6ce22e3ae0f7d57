/*
 * nlpf.h - scalar special functions behind the instruction-list operators:
 * inverse hyperbolics, the general power with its derivatives, the standard
 * normal distribution, log gamma, the error function and the normal quantile.
 * Functions returning int give 0, or 11 when undefined at the argument.
 */
#ifndef PX_NLP_NLPF_H
#define PX_NLP_NLPF_H

namespace pxnlp {

// The five constants of an instruction list (number references -1..-5).
struct nlp_num_record {
  double big_m = 1e5;       // -1: big-M of the linearization
  double delta = 1e-6;      // -2: delta of the linearization
  double undef_value = 1e30;  // -3
  double large_slope = 1e15;  // -4
  double zero_tol = 5e-15;    // -5
};

double nlpf_asinh(double x);
double nlpf_acosh(double x);
double nlpf_atanh(double x);
double nlpf_int_power(double x, int n);
double nlpf_erf(double x);
double nlpf_expmodiv(double x);
// Integer part toward zero, snapped across a nearby integer (see .cpp).
int nlpf_floor(const double *x, double *value, double *deriv);

// x^y. mode 2 computes derivatives: d_dir along (dx, dy), d_x and d_y.
[[nodiscard]] int nlpf_power(int mode, double x, double y, double dx, double dy,
                             const nlp_num_record *rec, double *value, double *d_dir,
                             double *d_x, double *d_y);
int nlpf_std_normal(const double *z, double *cdf, double *pdf, double *loss);
[[nodiscard]] int nlpf_lgamma(int mode, const double *x, const double *dx, double *value,
                              double *deriv);
int nlpf_std_normal_inv(int mode, const double *p, const double *mean, const double *sd,
                        const double *dp, const double *dmean, const double *dsd,
                        double *value, double *deriv);

}  // namespace pxnlp

#endif

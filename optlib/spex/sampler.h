/*
 * sampler.h - the sampler record of the stochastic module (one distribution
 * with its parameters, linked into its environment's sampler list) and the
 * distribution functions behind it: density or mass, cumulative
 * distribution, inverse cumulative distribution and density derivative.
 */
#ifndef PX_SPEX_SAMPLER_H
#define PX_SPEX_SAMPLER_H

struct pxEnv;

/* Parameter capacity of a sampler and the mark of an unset parameter. */
constexpr int kSampMaxParams = 5;
constexpr double kSampUnset = 1e30;

struct pxSample {
  int dist_type;
  double params[kSampMaxParams];
  int nparams_set;
  int nparams_max;
  pxEnv *env;
};

namespace pxi::sp {

/* Number of parameters distribution `type` needs; -1 for a type without
   parametric evaluation (tables, user functions, unknown codes). */
[[nodiscard]] int dist_param_count(int type);

/* Checks a parametric distribution's parameters as given to an adder:
   2341 unknown or unsupported type, 2355 wrong count, 2348 a value the
   distribution refuses; else 0. */
[[nodiscard]] int dist_check_params(int type, int nparams, const double *params);

/* Evaluates distribution `type` with parameters p at x: kind 1 density (or
   mass), 2 cumulative, 3 inverse cumulative (x a probability), 4 density
   derivative. Returns 0 or a code (2029 for a kind the type lacks, 2348 bad
   parameters, 2347 a probability outside [0, 1]); *out is 0 on failure. */
[[nodiscard]] int dist_eval(int type, const double *p, int kind, double x, double *out);

}  // namespace pxi::sp

#endif

/*
 * nlp_user.cpp - what the instruction-list interpreter needs beyond its own
 * arithmetic: the user function a program installs on its model (set-up,
 * the call, and the central-difference slope that stands in for its
 * derivative) and the seeded pseudo-random number of EP_RAND.
 */
#include <cmath>

#include "nlp_model.h"

namespace pxnlp {

int nlp_user_call(const NlpParams &p, int n, double *args, double *out) {
  auto fn = reinterpret_cast<PXusercalcFunc>(p.user_fn);
  if (!fn) return kErrNoUserFn;
  return fn(static_cast<PXmodel *>(p.user_model), n, args, p.user_data, out);
}

bool nlp_user_slope(const NlpParams &p, int n, double *args, int i, double f0, double *slope) {
  const double h = p.fd_step;
  const double v = args[i];
  double fp = 0.0, fm = 0.0;
  args[i] = v + h;
  const int rp = nlp_user_call(p, n, args, &fp);
  args[i] = v - h;
  const int rm = nlp_user_call(p, n, args, &fm);
  args[i] = v;
  if (rp == 0 && rm == 0) {
    *slope = (fp - fm) * 0.5 / h;
  } else if (rp == 0) {
    *slope = (fp - f0) / h;
  } else if (rm == 0) {
    *slope = (f0 - fm) / h;
  } else {
    return false;  // no side could be evaluated: the caller keeps its slope
  }
  return true;
}

// Two Schrage steps of the minimal-standard generator family (modulus
// 2^31 - 1) seeded by the fraction of the seed: the same seed always gives
// the same number, and the result stays strictly inside (0, 1).
double nlpf_rand(double seed) {
  double frac = std::fabs(seed);
  frac -= std::floor(frac);
  double scaled = std::floor(frac * 2147483648.0);
  long long t = static_cast<long long>(scaled);
  if (t <= 0 || t > 2147483646LL) t = 1;
  struct Step {
    long long q, r, a;
  };
  static constexpr Step kSteps[2] = {{100778, 5245, 21309}, {61594, 8837, 34865}};
  for (const Step &s : kSteps) {
    long long k = t / s.q;
    t = (t - s.q * k) * s.a - k * s.r;
    if (t < 0) t += 2147483647LL;
  }
  return static_cast<double>(t) / 2147483648.0;
}

}  // namespace pxnlp

extern "C" {

PXAPI int PXsetUsercalc(pPXmodel pModel, PXusercalcFunc pfUsercalc, void *pUserData) {
  if (!pModel) return pxnlp::kErrNull;
  pModel->usercalc_fn = reinterpret_cast<void *>(pfUsercalc);
  pModel->usercalc_data = pUserData;
  return pxnlp::kOk;
}

}  // extern "C"

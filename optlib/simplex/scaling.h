/*
 * scaling.h - scaling of the working LP (internal to the simplex module).
 */
#ifndef PX_SIMPLEX_SCALING_H
#define PX_SIMPLEX_SCALING_H

namespace pxi {
struct GLP;
// Scales matrix, costs, bounds and right-hand sides in place (scal != 0).
void spx_scale_glp(GLP *g);
}  // namespace pxi

#endif

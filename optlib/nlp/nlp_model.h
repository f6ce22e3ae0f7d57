/*
 * nlp_model.h - glue between the instruction-list record and the library
 * model: the record hung off the model's slot, parameter snapshots and the
 * model words the loaders read. Internal to optlib/nlp.
 */
#ifndef PX_NLP_MODEL_H
#define PX_NLP_MODEL_H

#include "base/model.h"
#include "nlp_int.h"

// The model's instruction-list record, released with the model's data.
struct nlp_instr_list {
  pxnlp::NlpRecord rec;
};

namespace pxnlp {

inline NlpRecord *rec_of(PXmodel *m) { return (m && m->instr) ? &m->instr->rec : nullptr; }
// Creates the model's record when missing.
[[nodiscard]] int ensure_rec(PXmodel *m, NlpRecord **out);
// Releases the model's record.
void drop_rec(PXmodel *m);
// Reads the parameters the interpreter and loaders use into rec->prm and
// the record's constants.
[[nodiscard]] int snapshot_params(PXmodel *m, NlpRecord *r);
inline bool model_has_data(const PXmodel *m) { return m->n_cons > 0 || m->n_vars > 0; }
double env_infinity(const PXmodel *m);
// Hessian structure of the loaded rows (for PXgetHess).
[[nodiscard]] int nlp_build_hess_structure(NlpRecord *r);

// Evaluation callbacks installed on instruction-list models, and the
// submodel extraction (nlp_rowprops.cpp).
[[nodiscard]] int nlp_funcalc(PXmodel *m, void *data, int row, double *x, int unused_i,
                              double unused_d, double *value, void *reserved);
[[nodiscard]] int nlp_hessdccalc(PXmodel *m, void *data, int row, double *x, double *dir,
                                 void *reserved, int unused_a, int unused_b, int count,
                                 int *vars, double *out);
// Objective replacement (the first objective row) and its restoration.
[[nodiscard]] int nlp_set_objective_code(PXmodel *m, int keep, int k, const int *code);
[[nodiscard]] int nlp_set_objective_zero(PXmodel *m, int keep);
[[nodiscard]] int nlp_restore_objective(PXmodel *m);
// Jacobian structure cache of the model (built once, kept in the record).
[[nodiscard]] int pxi_build_deriv_cache(PXmodel *m);
[[nodiscard]] int nlp_extract_submodel(PXmodel *source, PXmodel *target, const int *varmap,
                                       const int *conmap);

}  // namespace pxnlp

#endif

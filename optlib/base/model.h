// The library model (PXmodel): one optimization problem with its parameter
// copies, result records and the work data the solvers hang off it; plus the
// result records (sol_t, mipsol_t, gopsol_t, iis_info_t, ius_info_t) and the
// block-structure record.
#ifndef PX_BASE_MODEL_H
#define PX_BASE_MODEL_H

#include <cstdint>

#include "env.h"
#include "io/hashtab.h"
#include "param_blocks.h"
#include "partable.h"

#define PXI_INF 1e30

struct pxi_timestamp_t {
  long long seconds;
  int millis;
};


// ---- Result records --------------------------------------------------------

struct sol_t {
  double pobj;
  double pinfeas;
  double dinfeas;
  double dobj;
  double ipm_pobj, ipm_pinfeas, ipm_dinfeas, ipm_dobj;
  int solve_method;  // method of the last solve plus 1; 0 = none on record
  int sim_iter;
  int bar_iter;
  int nlp_iter;
  double elapsed_time;
  int msw_pass;
  int msw_nsol;
  double msw_pobj;
  int nlp_call_fun, nlp_call_dev, nlp_call_hes;
  int *var_basis;
  int *con_basis;
  double *primal;   // second half of redcost
  double *dual;     // second half of slack
  double *slack;
  double *redcost;
  double *cone_redcost;
  double *ipm_primal;
  double *ipm_dual;
  double *ipm_slack;
  double *ipm_redcost;
  double *row_work;
  int cap_vars, cap_rows;
  int n_sdp;
  double *sdp_primal, *sdp_dual;
  int model_status;
  int basic_status;
  int ipm_status;
  int primal_status;
  int dual_status;
  double obj_bound;
  int size_rows, size_vars;
};

struct mipsol_t {
  double mip_obj;
  double mip_bound;
  int *con_basis;
  int *var_basis;
  double *primal;
  double *dual;
  double *redcost;
  int n_sdp;
  double *sdp_primal, *sdp_dual;
  int status_override_on, status_override;
  int MIPstatus;
  int feasible_hint;
  // Branch-and-bound values (owned by the MIP sources).
  double cutoff_value;
  double cutoff_factor;
  int cutoff_flag;
  double pfeas, intpfeas;
  int sim_iter, bar_iter, nlp_iter, branch_count, lp_count, active_nodes, new_ipsol, ltype;
  double tot_time, opt_time, heu_time;
  int cut_counts[40];
  void *bnb_work;
};

struct gopsol_t {
  double *primal;
  int n_sdp;
  double *sdp_primal, *sdp_dual;
  int GOPstatus;
  double bound_a, bound_b, bound_c;
  void *gop_work;
  int gop_flag;
  void *gop_list;
  double gop_obj, gop_bestbound;
  int sim_iter, bar_iter, nlp_iter, box_count, lp_count, nlp_count, mip_count, branch_count;
};

struct iis_info_t {
  int n_suf_rows, n_iis_rows;
  int *iis_rows;
  int n_suf_bnds, n_iis_bnds;
  int *iis_cols;
  int *iis_bnd_types;
  int n_suf_ints, n_iis_ints;
  int *iis_int_cols;
  int n_suf_sets, n_iis_sets;
  int *iis_sets;
  int counters[12];
  int *work;
};

struct ius_info_t {
  int ius_kind;
  int n_suf_cols, n_ius_cols;
  int *ius_cols;
  int counters[12];
  int *work;
};

struct pxi_host_handles {
  intptr_t handles[8];
  void *owned;
};

struct block_struct {
  int *col_block;
  int *row_block;
  int n_blocks;
  int *period_row_start;
  int *period_col_start;
  int *row_period;
  int *col_period;
  int *block_n_rows;
  int *block_n_cols;
  int link_type;
  int *block_col_len;
  int *block_row_len;
  int *block_nnz;
  int **block_cols;
  int **block_rows;
  int *block_work;
  char *time_dir;
  char *time_file;
  char *time_title;
};

// Model statistics record (counts refreshed by the statistics routines).
struct pxi_model_stats {
  int stats_current;
  int n_ranged;
  int counts[64];
};

// One POSD block and one ALLDIFF constraint.
struct pxi_posd_block {
  int dim;
  int n_elems;
  int *idx;  // packed lower triangle, -1 = empty position
};
struct pxi_alldiff {
  int n_members;
  int lo, hi;
  int *vars;
};

// Reduction map list left by the instruction-list model reduction.
struct pxi_reduction_list {
  int n;
  int *var;
  int *row;
  double *coef;
};

// Callback types kept in the model.
typedef int (*pxi_callback_fn)(PXmodel *, int, void *);
typedef void *pxi_any_fn;

struct pxModel {
  PXenv *env;
  // callbacks (not owned)
  pxi_callback_fn callback_fn;
  void *callback_data;
  void *fde_fn, *fde_data;
  void *gradcalc_fn, *gradcalc_data;
  void *funcalc_fn, *funcalc_data;
  void *hesscalc_fn, *hesscalc_data;
  void *usercalc_fn, *usercalc_data;
  void *log_trampoline;
  PXmodelLogfunc log_fn;
  void *log_data;
  void *mip_callback_fn, *mip_callback_data;
  void *mip_ins_sol_fn, *mip_ins_sol_data;
  void *mip_ins_obj_fn, *mip_ins_obj_data;
  void *gop_callback_fn, *gop_callback_data;
  int last_error;
  int model_state;  // 13 no data, 14 loaded
  sol_t *sol;
  mipsol_t *mipsol;
  gopsol_t *gopsol;
  // parameter blocks (byte copies of the environment's at creation)
  pxi_model_defaults *model_defaults;
  pxi_lp_param *lp_param;
  pxi_mip_param *mip_param;
  pxi_nlp_param *nlp_param;
  pxi_gop_param *GOPPam;
  pxi_iis_param *iis_param;
  pxi_stoc_param *stoc_param;
  par_list_t *param_dict;
  int param_dict_count;
  // presolved form
  pxModel *presolved_model;
  void *presolve_state;
  // solver tasks
  void *glp;
  void *conic_task;
  void *xsolver_task;
  // title and counts
  char *title;
  int n_cons, n_vars;
  int n_spars;
  int nnz_capacity, con_capacity, var_capacity, con_name_capacity, var_name_capacity;
  int qc_block_capacity, qc_nnz_capacity, nlp_nnz_capacity;
  int obj_sense;
  // names
  char *obj_name, *rhs_name, *range_name, *bound_name;
  int *con_name_off;
  char *con_name_text;
  int *var_name_off;
  char *var_name_text;
  int *cone_name_off;
  char *cone_name_text;
  int *name4_off;  // fourth name set (offsets and text)
  char *name4_text;
  int con_name_text_cap, var_name_text_cap, cone_name_text_cap;
  // Name lists built by the name hash tables (made and grown by the tables).
  char **var_name_ptrs, **con_name_ptrs, **cone_name_ptrs;
  char *var_hash_text, *con_hash_text, *cone_hash_text;
  hashtab_t var_name_hash;
  int var_name_hash_built;
  hashtab_t con_name_hash;
  int con_name_hash_built;
  hashtab_t cone_name_hash;
  int cone_name_hash_built;
  char *spar_name_text;
  int *spar_name_off;
  // sets
  int sets_reformulated;
  int n_sets;
  char *set_type;
  int *set_card;
  int *set_beg;
  int *set_cols;
  int *set_len;
  int *set_state;
  int n_set_nonzeros;
  int set_member_capacity;
  int set_capacity;
  // semicontinuous
  int sc_reformulated;
  int n_semicont;
  int *sc_vars;
  int *sc_pos;
  double *sc_lower;
  int sc_capacity;
  // LP data
  int cols_sorted;
  int n_nonzeros;
  double *a_coef;
  int *col_beg;
  int *col_len;
  int *row_idx;
  int *row_beg_rw;   // row-wise index: row starts
  int *col_idx_rw;   // row-wise index: column of each entry
  int *pos_rw;       // row-wise index: entry position in a_coef
  double *rhs;
  double *con_range;
  double *cost;
  double obj_const;
  double *lb, *ub;
  char *con_type;
  int *var_priority;
  int *iis_col_priority;  // infeasibility-analysis priorities per column and per row
  int *iis_row_priority;
  char *task_file;        // 1024-byte name of an outside solver's task file
  char *var_type;
  int *set_scratch;
  // cut pool
  struct bnb_cutpool *cutpool;
  int cuts_in_rows;
  int cutpool_current;
  // cones
  int n_cones;
  int cone_member_capacity;
  int n_cone_nonzeros;
  char *cone_type;
  double *cone_alpha;
  int *cone_beg;
  int *cone_cols;
  int *cone_len;
  int *in_cone;
  int cone_capacity;
  // quadratic terms
  int n_qc_blocks;
  int qc_index_stale;
  int *qc_block_nnz;
  int *qc_block_row;
  int *qc_row_block;
  int *qc_block_beg;
  int n_qc_nonzeros;
  int *qc_row;
  int *qc_col1;
  int *qc_col2;
  double *qc_coef;
  int n_qc_conic;  // quadratic blocks recognised as conic forms
  // derivative caches (owned by the instruction-list evaluator)
  int deriv_n1, deriv_n2;
  void *deriv_arrays[6];
  void *hess_cache;
  // POSD and ALLDIFF
  int n_posd;
  pxi_posd_block *posd;
  int n_alldiff;
  pxi_alldiff *alldiff;
  void *term_list;
  // nonlinear structure
  int n_nlp_nonzeros;
  int n_nlp_obj_vars;
  int *nlp_obj_vars;
  int *nlp_obj_pos;
  int *nlp_col_beg;
  int *nlp_col_len;
  int *nlp_pos;
  int *nlp_row_count;
  char *nlp_row_mask;
  int n_nonlinear_vars;
  int n_nonlinear_rows;
  // instruction list
  struct nlp_instr_list *instr;
  int has_instr;
  int string_len_limit;  // PX_IPARAM_STRING_LENLMT
  int use_name_data;     // PX_IPARAM_USE_NAMEDATA
  int instr_hdr[9];      // further header ints of the instruction-list sources
  pxModel *instr_source;
  // coefficient statistics
  double min_abs_coef;
  int min_coef_row, min_coef_col;
  double max_abs_coef;
  int max_coef_row, max_coef_col;
  pxi_timestamp_t created_wall, created_cpu;
  double obj_print_mul;  // PX_DPARAM_OBJPRINTMUL
  // start points
  double *var_start;
  int n_var_start_part;
  int *var_start_part_idx;
  double *var_start_part_val;
  double *mip_start;
  int n_mip_start_part;
  int *mip_start_part_idx;
  double *mip_start_part_val;
  // cached matrix copies (lmatrix_t of the MIP node store)
  struct lmatrix_t *row_lmat_cache;
  struct lmatrix_t *pair_lmat_cache[2];
  int data_lock;
  int data_lock_value;
  block_struct *block_struct_rec;
  iis_info_t *iis;
  ius_info_t *ius;
  pxi_host_handles *host_handles;
  void *work_a;
  pxi_model_stats *model_stats;
  int sol_report_style;    // PX_IPARAM_SOL_REPORT_STYLE
  int instruct_load_type;  // PX_IPARAM_INSTRUCT_LOADTYPE
  pxModel *parent_model;
  int lp_data_hidden;
  char *model_file;
  void *ga_instance;
  pxi_reduction_list reduction[3];
  void *multistart_pool, *sol_pool, *obj_pool;
  pxModel *master;
  void *shared_a, *shared_b;
  pxModel *shared_owner;
  void *exprtree;
  int saved_print_levels[9];
  void *kbest_state;
  pxModel *child_model;
  int read_err_line;
  char *read_err_text;
  int error_row;       // row that stopped the last solve (numerical error)
  int block_number;    // sub-model of a block (branch-and-price); 0 otherwise
  pxModel *par_ref_model;  // reference model of the parameter-file read log (not owned)
  int model_running;   // the model's own run flag
  int solver_int_a;    // two solver ints, -1 at creation
  int solver_int_b;
  // Priorities of variables for branching (PXloadVarPriorities).
  // ---- module slots --------------------------------------------------------
  // Other modules hang their own data off the model through a pointer to a type
  // they own; one line each, NULL at creation. Their release goes through the
  // service calls of the full release (PXfreeSolverMemory and relatives).
  struct pxi_wlp *wlp;        // simplex working LP
  struct pxi_ilist *ilist;    // instruction lists
  void *stoc;                 // stochastic data
  struct { int rows, cols, nnz, ints, pass_code, passes, active; } presolve_progress;  // presolve progress (pnplib)
  // What the last instruction-list load produced, for callbacks at the
  // generation locations: percent done, total and nonlinear nonzeros,
  // nonlinear rows and variables.
  struct { double percent; int nonz_total, nonz_nl, rows_nl, vars_nl; } gen_progress;
  // ---- end of module slots -------------------------------------------------
};

// Lifecycle (model.cpp).
PXmodel *pxi_create_model(PXenv *env, int *err);
void pxi_model_defaults_apply(PXmodel *m);
[[nodiscard]] int pxi_free_model_data(PXmodel *m);
// Releases the model's data like the full release but keeps its parameter
// copies, its work records, log function and a fresh cut pool, so the model
// stays usable (used when a load fails).
[[nodiscard]] int pxi_reset_model_data(PXmodel *m);
[[nodiscard]] int pxi_delete_model(PXmodel **pm);

// Result records (solrec.cpp).
[[nodiscard]] int pxi_alloc_sol(PXmodel *m);
[[nodiscard]] int pxi_realloc_sol(PXmodel *m);
[[nodiscard]] int pxi_alloc_sol_rowpairs(PXmodel *m);
void pxi_free_sol(sol_t **s);
[[nodiscard]] int pxi_alloc_mipsol(PXmodel *m);
[[nodiscard]] int pxi_realloc_mipsol(PXmodel *m);
void pxi_free_mipsol(mipsol_t **s);
[[nodiscard]] int pxi_alloc_gopsol(PXmodel *m);
[[nodiscard]] int pxi_realloc_gopsol(PXmodel *m);
void pxi_free_gopsol(gopsol_t **s);
[[nodiscard]] int pxi_alloc_iis_info(PXmodel *m);
int pxi_free_iis_info(iis_info_t **p);
[[nodiscard]] int pxi_alloc_ius_info(PXmodel *m);
int pxi_free_ius_info(ius_info_t **p);
[[nodiscard]] int pxi_alloc_host_handles(PXmodel *m);
int pxi_free_pointer(void **p);
[[nodiscard]] int pxi_alloc_blockstruct(block_struct **bs, int n_vars, int n_cons);
int pxi_free_blockstruct(block_struct **bs);

// Parameter dictionary of a model bound to its own blocks.
[[nodiscard]] int pxi_pardict_bind_model(PXmodel *m);

// Reads the model's row count including cut rows (for result records).
int pxi_sol_row_count(const PXmodel *m);

#endif

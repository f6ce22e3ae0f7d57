// The library environment (PXenv): error-text pool, parameter blocks and
// dictionary, the list of its models, log and exit hooks, option-parser state,
// outside-library bindings, tuner state and scripting state.
#ifndef PX_BASE_ENV_H
#define PX_BASE_ENV_H

#include "pexor.h"
#include "param_blocks.h"
#include "partable.h"

struct lua_State;
struct pxi_mutex;
struct pxModel;

// Error-text pool: every message in one buffer, an offset per code.
#define PXERR_POOL_SLOTS 2752
struct pxerr_pool_t {
  char *text;
  int *offsets;   // PXERR_POOL_SLOTS entries, -1 = no text
  int used;
  int capacity;
};

// One node of the environment's model list, in creation order.
struct pxi_model_node {
  pxModel *model;
  pxi_model_node *next;
};

// The installed external solver: a table of operations (any may be NULL).
// Model operations receive the model and its task first.
struct pxi_xsolver {
  void (*release)(void **user_data);
  void (*exit_hook)(PXenv *env, void *user_data, PXexitFunc fn, void *fn_data);
  void *user_data;
  int (*release_task)(void **task);
  int (*modify_lower)(PXmodel *, void *, int, const int *, const double *);
  int (*modify_upper)(PXmodel *, void *, int, const int *, const double *);
  int (*modify_rhs)(PXmodel *, void *, int, const int *, const double *);
  int (*set_coefs)(PXmodel *, void *, int, int, const int *, const double *);
  int (*delete_coefs)(PXmodel *, void *, int, int, const int *);
  int (*modify_obj)(PXmodel *, void *, int, const int *, const double *);
  int (*modify_obj_const)(PXmodel *, void *, double);
  int (*modify_con_types)(PXmodel *, void *, int, const int *, const char *);
  int (*add_constraints)(PXmodel *, void *, int, const char *, char **, const int *,
                         const double *, const int *, const double *);
  int (*add_variables)(PXmodel *, void *, int, const char *, char **, const int *,
                       const int *, const double *, const int *, const double *,
                       const double *, const double *);
  int (*delete_constraints)(PXmodel *, void *, int, const int *);
  int (*delete_variables)(PXmodel *, void *, int, const int *);
  int (*set_int_param)(PXmodel *, void *, int, int);
  int (*set_dou_param)(PXmodel *, void *, int, double);
  int (*status)(PXmodel *, void *, int *, int, int, int *, int, int);
  int (*load_var_types)(PXmodel *, void *, const char *);
  int (*load_basis)(PXmodel *, void *, const int *, const int *);
};

// Parameter tuner state (filled by the tuner sources).
struct pxi_tuner_t {
  int n_instances;
  char **instances;
  int n_dynamic;
  int *dynamic_ids;
  int n_ignored;
  char **ignored;
  void *work;  // owned by the tuner sources
};

struct pxEnv {
  pxerr_pool_t errpool;
  pxi_model_defaults *model_defaults;
  pxi_lp_param *lp_param;
  pxi_mip_param *mip_param;
  pxi_nlp_param *nlp_param;
  pxi_gop_param *GOPPam;
  pxi_iis_param *iis_param;
  pxi_env_settings *env_settings;
  pxi_stoc_param *stoc_param;
  par_list_t *AllPamItems;
  int n_pam_items;
  pxi_model_node *models;
  void *samplers;  // first sampler; the samplers' sources own the list type
  int lock_on;
  pxi_mutex *lock;
  pxi_tuner_t tuner;
  double infinity;
  PXenvLogfunc log_func;
  void *log_data;
  PXexitFunc exit_func;
  void *exit_data;
  pxi_xsolver *xsolver;
  int *java_handles;  // 100 slots, made on first use
  char *optarg;
  int optind;
  int opterr;
  int optopt;
  int optpos;  // position inside a group of short options
  int n_parlist;
  int n_parlist_ids;
  int parlist_name_len;
  int *pam_by_name;
  // Run-time bindings of outside libraries; each owner defines its record.
  struct pxi_gurobi_binding *gurobi;
  struct pxi_mosek_binding *mosek;
  struct pxi_conopt_binding *conopt;
  struct pxi_ipopt_binding *ipopt;
  struct pxi_osi_binding *osi;
  struct pxi_xpexor_binding *xpexor;
  struct pxi_highs_binding *highs;
  lua_State *lua_state;
  void *mivex_env;
};

// Constructor and destructor behind PXcreateEnv / PXdeleteEnv.
PXenv *pxi_new_env(int *err);
[[nodiscard]] int pxi_delete_env(PXenv **env);

// Number of live environments (the process-wide list).
int pxi_env_universe_count();

// Logs through the environment (see PXlogenv) and never returns: deletes the
// environment and ends the process with code 1.
[[noreturn]] void pxi_fatal_error(PXenv *env, const char *fmt, ...);

// Takes / releases the environment's model-list lock when locking is on.
void pxi_env_lock(PXenv *env);
void pxi_env_unlock(PXenv *env);

// Binds the environment dictionary's records to the environment's blocks.
void pxi_pardict_bind_env(PXenv *env);

// Error pool (built at environment creation).
[[nodiscard]] int pxerr_pool_build(int *capacity, int *used, int **offsets, char **text);
[[nodiscard]] int pxerr_pool_add(int *capacity, int *used, int *offsets, char **text,
                                 const char *msg, int code);
[[nodiscard]] int pxerr_load_builtin(int *capacity, int *used, int *offsets, char **text);


#endif

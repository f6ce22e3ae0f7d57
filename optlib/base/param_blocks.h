// Parameter blocks: the plain records of ints and doubles that the solvers read.
// The environment owns one of each; every model owns byte copies made when the
// model is created. Field names follow the parameter identifiers (lower case,
// without the PX_IPARAM_/PX_DPARAM_ prefix); a field shared by an integer and a
// double identifier (the limits) is a double named after the double one.
// Owners of a block may add working fields at the end of it.
#ifndef PX_BASE_PARAM_BLOCKS_H
#define PX_BASE_PARAM_BLOCKS_H

#include <stddef.h>

enum pxi_block_kind {
  PXI_BLK_NONE = 0,
  PXI_BLK_MODEL_DEFAULTS,
  PXI_BLK_LP,
  PXI_BLK_MIP,
  PXI_BLK_NLP,
  PXI_BLK_GOP,
  PXI_BLK_IIS,
  PXI_BLK_STOC,
  PXI_BLK_ENV_SETTINGS,
  PXI_BLK_MODEL_RECORD, /* model-only settings kept in PXmodel itself */
  PXI_BLK_DICT_ONLY     /* values kept in the dictionaries alone (GA family) */
};

/* Outside-library names kept in env_settings. */
enum pxi_libname_kind {
  PXI_LIB_GUROBI = 0, PXI_LIB_MOSEK, PXI_LIB_CONOPT, PXI_LIB_IPOPT, PXI_LIB_OSI,
  PXI_LIB_XPEXOR, PXI_LIB_HIGHS, PXI_LIB_XLU, PXI_LIB_EXPR, PXI_LIB_MIVEX, PXI_LIB_LUA,
  PXI_N_LIBNAMES
};

struct pxi_model_defaults {
  double solver_timlmt; /* PX_DPARAM_SOLVER_TIMLMT, PX_IPARAM_SOLVER_TIMLMT */
  int tuner_print_level; /* PX_IPARAM_TUNER_PRINT_LEVEL */
  int solver_method; /* PX_IPARAM_SOLVER_METHOD */
  int solver_dualsol; /* PX_IPARAM_SOLVER_DUALSOL */
  int xsolver_log_level; /* PX_IPARAM_XSOLVER_LOG_LEVEL */
};

struct pxi_lp_param {
  int lp_prelevel; /* PX_IPARAM_LP_PRELEVEL */
  int solver_pre_elim_fill; /* PX_IPARAM_SOLVER_PRE_ELIM_FILL */
  double lp_itrlmt; /* PX_DPARAM_LP_ITRLMT, PX_IPARAM_LP_ITRLMT */
  int lp_oprfree; /* PX_IPARAM_LP_OPRFREE */
  int lp_palloc; /* PX_IPARAM_LP_PALLOC */
  int splex_refacfrq; /* PX_IPARAM_SPLEX_REFACFRQ */
  int lp_scale; /* PX_IPARAM_LP_SCALE */
  int splex_ppricing; /* PX_IPARAM_SPLEX_PPRICING */
  int splex_dpricing; /* PX_IPARAM_SPLEX_DPRICING */
  int lp_ppartial; /* PX_IPARAM_LP_PPARTIAL */
  int lp_dpswitch; /* PX_IPARAM_LP_DPSWITCH */
  double lp_infinity; /* PX_DPARAM_LP_INFINITY */
  double lp_bndinf; /* PX_DPARAM_LP_BNDINF */
  double solver_pert_feastol; /* PX_DPARAM_SOLVER_PERT_FEASTOL */
  double solver_feastol; /* PX_DPARAM_SOLVER_FEASTOL */
  double solver_opttol; /* PX_DPARAM_SOLVER_OPTTOL */
  double lp_min_feastol; /* PX_DPARAM_LP_MIN_FEASTOL */
  double lp_min_opttol; /* PX_DPARAM_LP_MIN_OPTTOL */
  double lp_max_feastol; /* PX_DPARAM_LP_MAX_FEASTOL */
  double lp_max_opttol; /* PX_DPARAM_LP_MAX_OPTTOL */
  double lp_min_pivtol; /* PX_DPARAM_LP_MIN_PIVTOL */
  double lp_max_pivtol; /* PX_DPARAM_LP_MAX_PIVTOL */
  double lp_piv_zerotol; /* PX_DPARAM_LP_PIV_ZEROTOL */
  double lp_piv_bigtol; /* PX_DPARAM_LP_PIV_BIGTOL */
  double lp_aij_zerotol; /* PX_DPARAM_LP_AIJ_ZEROTOL */
  int lp_ratrange; /* PX_IPARAM_LP_RATRANGE */
  double lp_bigm; /* PX_DPARAM_LP_BIGM */
  int lp_prtfg; /* PX_IPARAM_LP_PRTFG */
  int solver_iusol; /* PX_IPARAM_SOLVER_IUSOL */
  int solver_restart; /* PX_IPARAM_SOLVER_RESTART */
  int solver_usecutoffval; /* PX_IPARAM_SOLVER_USECUTOFFVAL */
  double solver_cutoffval; /* PX_DPARAM_SOLVER_CUTOFFVAL */
  int lp_printlevel; /* PX_IPARAM_LP_PRINTLEVEL */
  double callbackfreq; /* PX_DPARAM_CALLBACKFREQ */
  int allow_cntrlbreak; /* PX_IPARAM_ALLOW_CNTRLBREAK */
  int solver_ipmsol; /* PX_IPARAM_SOLVER_IPMSOL */
  int check_for_errors; /* PX_IPARAM_CHECK_FOR_ERRORS */
  int barrier_solver; /* PX_IPARAM_BARRIER_SOLVER */
  int prob_to_solve; /* PX_IPARAM_PROB_TO_SOLVE */
  int lp_dratio; /* PX_IPARAM_LP_DRATIO */
  int mps_obj_writestyle; /* PX_IPARAM_MPS_OBJ_WRITESTYLE */
  int splex_dual_phase; /* PX_IPARAM_SPLEX_DUAL_PHASE */
  int lp_sprint_sub; /* PX_IPARAM_LP_SPRINT_SUB */
  int solver_concurrent_optmode; /* PX_IPARAM_SOLVER_CONCURRENT_OPTMODE */
  double ipm_tol_infeas; /* PX_DPARAM_IPM_TOL_INFEAS */
  double ipm_co_tol_infeas; /* PX_DPARAM_IPM_CO_TOL_INFEAS */
  double ipm_tol_path; /* PX_DPARAM_IPM_TOL_PATH */
  double ipm_co_tol_pfeas; /* PX_DPARAM_IPM_CO_TOL_PFEAS */
  double ipm_tol_pfeas; /* PX_DPARAM_IPM_TOL_PFEAS */
  double ipm_tol_rel_step; /* PX_DPARAM_IPM_TOL_REL_STEP */
  double ipm_tol_psafe; /* PX_DPARAM_IPM_TOL_PSAFE */
  double ipm_tol_dfeas; /* PX_DPARAM_IPM_TOL_DFEAS */
  double ipm_co_tol_dfeas; /* PX_DPARAM_IPM_CO_TOL_DFEAS */
  double ipm_tol_dsafe; /* PX_DPARAM_IPM_TOL_DSAFE */
  double ipm_tol_mu_red; /* PX_DPARAM_IPM_TOL_MU_RED */
  double ipm_co_tol_mu_red; /* PX_DPARAM_IPM_CO_TOL_MU_RED */
  double ipm_basis_rel_tol_s; /* PX_DPARAM_IPM_BASIS_REL_TOL_S */
  double ipm_basis_tol_s; /* PX_DPARAM_IPM_BASIS_TOL_S */
  double ipm_basis_tol_x; /* PX_DPARAM_IPM_BASIS_TOL_X */
  double ipm_bi_lu_tol_rel_piv; /* PX_DPARAM_IPM_BI_LU_TOL_REL_PIV */
  int ipm_num_threads; /* PX_IPARAM_IPM_NUM_THREADS */
  int ipm_max_iterations; /* PX_IPARAM_IPM_MAX_ITERATIONS */
  int ipm_off_col_trh; /* PX_IPARAM_IPM_OFF_COL_TRH */
  int ipm_check_convexity; /* PX_IPARAM_IPM_CHECK_CONVEXITY */
  int lu_num_candits; /* PX_IPARAM_LU_NUM_CANDITS */
  int lu_max_updates; /* PX_IPARAM_LU_MAX_UPDATES */
  int lu_print_level; /* PX_IPARAM_LU_PRINT_LEVEL */
  int lu_update_type; /* PX_IPARAM_LU_UPDATE_TYPE */
  int lu_mode; /* PX_IPARAM_LU_MODE */
  int lu_pivmod; /* PX_IPARAM_LU_PIVMOD */
  double lu_eps_diag; /* PX_DPARAM_LU_EPS_DIAG */
  double lu_eps_nonz; /* PX_DPARAM_LU_EPS_NONZ */
  double lu_eps_pivabs; /* PX_DPARAM_LU_EPS_PIVABS */
  double lu_eps_pivrel; /* PX_DPARAM_LU_EPS_PIVREL */
  double lu_ini_rcond; /* PX_DPARAM_LU_INI_RCOND */
  double lu_spvtol_update; /* PX_DPARAM_LU_SPVTOL_UPDATE */
  double lu_spvtol_ftran; /* PX_DPARAM_LU_SPVTOL_FTRAN */
  double lu_spvtol_btran; /* PX_DPARAM_LU_SPVTOL_BTRAN */
  int splex_use_external; /* PX_IPARAM_SPLEX_USE_EXTERNAL */
  int decomposition_type; /* PX_IPARAM_DECOMPOSITION_TYPE */
  int find_block; /* PX_IPARAM_FIND_BLOCK */
  int fmt_issql; /* PX_IPARAM_FMT_ISSQL */
  int copy_mode; /* PX_IPARAM_COPY_MODE */
  int sbd_num_threads; /* PX_IPARAM_SBD_NUM_THREADS */
  int num_threads; /* PX_IPARAM_NUM_THREADS */
  int multithread_mode; /* PX_IPARAM_MULTITHREAD_MODE */
  int profiler_level; /* PX_IPARAM_PROFILER_LEVEL */
  int instruct_readmode; /* PX_IPARAM_INSTRUCT_READMODE */
  int instruct_subout; /* PX_IPARAM_INSTRUCT_SUBOUT */
  int lp_xmode; /* PX_IPARAM_LP_XMODE */
  int lp_pcolal_factor; /* PX_IPARAM_LP_PCOLAL_FACTOR */
  int lp_maxmerge; /* PX_IPARAM_LP_MAXMERGE */
  double lp_pertfact; /* PX_DPARAM_LP_PERTFACT */
  double lp_dynobjfact; /* PX_DPARAM_LP_DYNOBJFACT */
  int solpool_lim; /* PX_IPARAM_SOLPOOL_LIM */
  int solver_mode; /* PX_IPARAM_SOLVER_MODE */
  int lp_dynobjmode; /* PX_IPARAM_LP_DYNOBJMODE */
  double lp_mergefact; /* PX_DPARAM_LP_MERGEFACT */
  int lu_core; /* PX_IPARAM_LU_CORE */
  int lp_umode; /* PX_IPARAM_LP_UMODE */
  int lp_sprint_maxpass; /* PX_IPARAM_LP_SPRINT_MAXPASS */
  int lp_sprint_colfact; /* PX_IPARAM_LP_SPRINT_COLFACT */
  int lp_basrecov_method; /* PX_IPARAM_LP_BASRECOV_METHOD */
  int lp_baspolish_itrlmt; /* PX_IPARAM_LP_BASPOLISH_ITRLMT */
  int lp_baspolish_depth; /* PX_IPARAM_LP_BASPOLISH_DEPTH */
  int lp_baspolish_mode; /* PX_IPARAM_LP_BASPOLISH_MODE */
  /* Run flags: non-zero while a solver works on the model (idle check of the
     bookkeeping after a change reads them). */
  int mip_solving;
  int lp_run_2;
  int run_flags[11];
};

struct pxi_mip_param {
  double mip_timlim; /* PX_DPARAM_MIP_TIMLIM, PX_IPARAM_MIP_TIMLIM */
  int mip_prelevel; /* PX_IPARAM_MIP_PRELEVEL */
  int mip_pre_elim_fill; /* PX_IPARAM_MIP_PRE_ELIM_FILL */
  int mip_prelevel_tree; /* PX_IPARAM_MIP_PRELEVEL_TREE */
  int mip_general_mode; /* PX_IPARAM_MIP_GENERAL_MODE */
  int mip_nodeselrule; /* PX_IPARAM_MIP_NODESELRULE */
  double mip_inttol; /* PX_DPARAM_MIP_INTTOL */
  double mip_relinttol; /* PX_DPARAM_MIP_RELINTTOL */
  double mip_relopttol; /* PX_DPARAM_MIP_RELOPTTOL */
  double mip_absopttol; /* PX_DPARAM_MIP_ABSOPTTOL */
  double mip_obj_threshold; /* PX_DPARAM_MIP_OBJ_THRESHOLD */
  double mip_minabsobjstep; /* PX_DPARAM_MIP_MINABSOBJSTEP */
  double mip_peropttol; /* PX_DPARAM_MIP_PEROPTTOL */
  double mip_pseudocost_weigt; /* PX_DPARAM_MIP_PSEUDOCOST_WEIGT */
  double mip_redcostfix_cutoff; /* PX_DPARAM_MIP_REDCOSTFIX_CUTOFF */
  double mip_redcostfix_cutoff_tree; /* PX_DPARAM_MIP_REDCOSTFIX_CUTOFF_TREE */
  double mip_bigm_for_inttol; /* PX_DPARAM_MIP_BIGM_FOR_INTTOL */
  int mip_pseudocost_rule; /* PX_IPARAM_MIP_PSEUDOCOST_RULE */
  double mip_aopttimlim; /* PX_DPARAM_MIP_AOPTTIMLIM, PX_IPARAM_MIP_AOPTTIMLIM */
  double mip_lsoltimlim; /* PX_DPARAM_MIP_LSOLTIMLIM, PX_IPARAM_MIP_LSOLTIMLIM */
  int mip_maxcutpass_top; /* PX_IPARAM_MIP_MAXCUTPASS_TOP */
  int mip_maxcutpass_tree; /* PX_IPARAM_MIP_MAXCUTPASS_TREE */
  int mip_makecut_inactive_count; /* PX_IPARAM_MIP_MAKECUT_INACTIVE_COUNT */
  double mip_addcutper; /* PX_DPARAM_MIP_ADDCUTPER */
  double mip_addcutper_tree; /* PX_DPARAM_MIP_ADDCUTPER_TREE */
  double mip_addcutobjtol; /* PX_DPARAM_MIP_ADDCUTOBJTOL */
  int mip_topopt; /* PX_IPARAM_MIP_TOPOPT */
  int mip_concurrent_topoptmode; /* PX_IPARAM_MIP_CONCURRENT_TOPOPTMODE */
  int mip_reopt; /* PX_IPARAM_MIP_REOPT */
  int mip_concurrent_reoptmode; /* PX_IPARAM_MIP_CONCURRENT_REOPTMODE */
  double mip_abscuttol; /* PX_DPARAM_MIP_ABSCUTTOL */
  int mip_cutlevel_top; /* PX_IPARAM_MIP_CUTLEVEL_TOP */
  int mip_cutlevel_tree; /* PX_IPARAM_MIP_CUTLEVEL_TREE */
  int mip_cutdepth; /* PX_IPARAM_MIP_CUTDEPTH */
  int mip_cutfreq; /* PX_IPARAM_MIP_CUTFREQ */
  int mip_bascuts_donum; /* PX_IPARAM_MIP_BASCUTS_DONUM */
  int mip_aggcutlim_top; /* PX_IPARAM_MIP_AGGCUTLIM_TOP */
  int mip_aggcutlim_tree; /* PX_IPARAM_MIP_AGGCUTLIM_TREE */
  double mip_cutoffobj; /* PX_DPARAM_MIP_CUTOFFOBJ */
  int mip_usecutoffobj; /* PX_IPARAM_MIP_USECUTOFFOBJ */
  int mip_branchdir; /* PX_IPARAM_MIP_BRANCHDIR */
  int mip_strongbranchlevel; /* PX_IPARAM_MIP_STRONGBRANCHLEVEL */
  int mip_strongbranchdonum; /* PX_IPARAM_MIP_STRONGBRANCHDONUM */
  int mip_treereorderlevel; /* PX_IPARAM_MIP_TREEREORDERLEVEL */
  int mip_treereordermode; /* PX_IPARAM_MIP_TREEREORDERMODE */
  int mip_localbranchnum; /* PX_IPARAM_MIP_LOCALBRANCHNUM */
  int mip_heulevel; /* PX_IPARAM_MIP_HEULEVEL */
  int mip_heu_mode; /* PX_IPARAM_MIP_HEU_MODE */
  int mip_enum_heumode; /* PX_IPARAM_MIP_ENUM_HEUMODE */
  int mip_heu_drop_obj; /* PX_IPARAM_MIP_HEU_DROP_OBJ */
  double mip_branch_top_val_diff_weight; /* PX_DPARAM_MIP_BRANCH_TOP_VAL_DIFF_WEIGHT */
  int mip_use_cuts_heu; /* PX_IPARAM_MIP_USE_CUTS_HEU */
  int mip_fp_mode; /* PX_IPARAM_MIP_FP_MODE */
  int mip_fp_heu_mode; /* PX_IPARAM_MIP_FP_HEU_MODE */
  double mip_fp_weight; /* PX_DPARAM_MIP_FP_WEIGHT */
  int mip_fp_opt_method; /* PX_IPARAM_MIP_FP_OPT_METHOD */
  int mip_fp_projection; /* PX_IPARAM_MIP_FP_PROJECTION */
  double mip_fp_timlim; /* PX_DPARAM_MIP_FP_TIMLIM */
  int mip_fp_itrlim; /* PX_IPARAM_MIP_FP_ITRLIM */
  int mip_use_partialsol_level; /* PX_IPARAM_MIP_USE_PARTIALSOL_LEVEL */
  int mip_maxnum_mip_sol_storage; /* PX_IPARAM_MIP_MAXNUM_MIP_SOL_STORAGE */
  int mip_polish_num_branch_next; /* PX_IPARAM_MIP_POLISH_NUM_BRANCH_NEXT */
  int mip_polish_max_branch_count; /* PX_IPARAM_MIP_POLISH_MAX_BRANCH_COUNT */
  double mip_polish_alpha_target; /* PX_DPARAM_MIP_POLISH_ALPHA_TARGET */
  int mip_branchrule; /* PX_IPARAM_MIP_BRANCHRULE */
  int mip_printlevel; /* PX_IPARAM_MIP_PRINTLEVEL */
  int mip_preprintlevel; /* PX_IPARAM_MIP_PREPRINTLEVEL */
  int mip_solvertype; /* PX_IPARAM_MIP_SOLVERTYPE */
  double mip_heumintimlim; /* PX_DPARAM_MIP_HEUMINTIMLIM, PX_IPARAM_MIP_HEUMINTIMLIM */
  int mip_maxnonimp_cutpass; /* PX_IPARAM_MIP_MAXNONIMP_CUTPASS */
  double mip_cuttimlim; /* PX_DPARAM_MIP_CUTTIMLIM, PX_IPARAM_MIP_CUTTIMLIM */
  int mip_branch_prio; /* PX_IPARAM_MIP_BRANCH_PRIO */
  int mip_branch_limit; /* PX_IPARAM_MIP_BRANCH_LIMIT */
  double mip_itrlim; /* PX_DPARAM_MIP_ITRLIM */
  double mip_itrlim_sim; /* PX_DPARAM_MIP_ITRLIM_SIM */
  double mip_itrlim_ipm; /* PX_DPARAM_MIP_ITRLIM_IPM */
  double mip_itrlim_nlp; /* PX_DPARAM_MIP_ITRLIM_NLP */
  int mip_scaling_bound; /* PX_IPARAM_MIP_SCALING_BOUND */
  int mip_keepinmem; /* PX_IPARAM_MIP_KEEPINMEM */
  int nlp_convex; /* PX_IPARAM_NLP_CONVEX */
  double mip_lbigm; /* PX_DPARAM_MIP_LBIGM */
  double mip_delta; /* PX_DPARAM_MIP_DELTA */
  int mip_dual_solution; /* PX_IPARAM_MIP_DUAL_SOLUTION */
  double mip_switchfac_sim_ipm_iter; /* PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_ITER */
  double mip_switchfac_sim_ipm_time; /* PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_TIME */
  int mip_anodes_switch_df; /* PX_IPARAM_MIP_ANODES_SWITCH_DF */
  int mip_use_int_zero_tol; /* PX_IPARAM_MIP_USE_INT_ZERO_TOL */
  int mip_preheu_level; /* PX_IPARAM_MIP_PREHEU_LEVEL */
  int mip_preheu_pre_level; /* PX_IPARAM_MIP_PREHEU_PRE_LEVEL */
  int mip_preheu_print_level; /* PX_IPARAM_MIP_PREHEU_PRINT_LEVEL */
  int mip_preheu_tc_iterlim; /* PX_IPARAM_MIP_PREHEU_TC_ITERLIM */
  int mip_preheu_dfe_vstlim; /* PX_IPARAM_MIP_PREHEU_DFE_VSTLIM */
  int mip_preheu_var_seq; /* PX_IPARAM_MIP_PREHEU_VAR_SEQ */
  int mip_num_threads; /* PX_IPARAM_MIP_NUM_THREADS */
  int mip_concurrent_strategy; /* PX_IPARAM_MIP_CONCURRENT_STRATEGY */
  double bnp_infbnd; /* PX_DPARAM_BNP_INFBND */
  int bnp_level; /* PX_IPARAM_BNP_LEVEL */
  int bnp_print_level; /* PX_IPARAM_BNP_PRINT_LEVEL */
  double bnp_box_size; /* PX_DPARAM_BNP_BOX_SIZE */
  double bnp_col_lmt; /* PX_DPARAM_BNP_COL_LMT */
  double bnp_timlim; /* PX_DPARAM_BNP_TIMLIM */
  double bnp_itrlim_sim; /* PX_DPARAM_BNP_ITRLIM_SIM */
  double bnp_itrlim_ipm; /* PX_DPARAM_BNP_ITRLIM_IPM */
  double bnp_itrlim; /* PX_DPARAM_BNP_ITRLIM */
  int bnp_branch_limit; /* PX_IPARAM_BNP_BRANCH_LIMIT */
  int bnp_num_threads; /* PX_IPARAM_BNP_NUM_THREADS */
  double bnp_sub_itrlmt; /* PX_DPARAM_BNP_SUB_ITRLMT */
  int bnp_find_blk; /* PX_IPARAM_BNP_FIND_BLK */
  int bnp_prelevel; /* PX_IPARAM_BNP_PRELEVEL */
  int mip_para_sub; /* PX_IPARAM_MIP_PARA_SUB */
  int mip_para_itr_mode; /* PX_IPARAM_MIP_PARA_ITR_MODE */
  double mip_para_rnd_itrlmt; /* PX_DPARAM_MIP_PARA_RND_ITRLMT */
  double mip_para_init_node; /* PX_DPARAM_MIP_PARA_INIT_NODE */
  int mip_para_fp; /* PX_IPARAM_MIP_PARA_FP */
  int mip_para_fp_mode; /* PX_IPARAM_MIP_PARA_FP_MODE */
  int mip_perspective_reform; /* PX_IPARAM_MIP_PERSPECTIVE_REFORM */
  int mip_xsolver; /* PX_IPARAM_MIP_XSOLVER */
  int mip_bnb_try_bnp; /* PX_IPARAM_MIP_BNB_TRY_BNP */
  int find_symmetry_level; /* PX_IPARAM_FIND_SYMMETRY_LEVEL */
  int find_symmetry_print_level; /* PX_IPARAM_FIND_SYMMETRY_PRINT_LEVEL */
  int mip_symmetry_mode; /* PX_IPARAM_MIP_SYMMETRY_MODE */
  int mip_symmetry_nonz; /* PX_IPARAM_MIP_SYMMETRY_NONZ */
  int mip_fixinit_itrlim; /* PX_IPARAM_MIP_FIXINIT_ITRLIM */
  int mip_kbest_use_gop; /* PX_IPARAM_MIP_KBEST_USE_GOP */
  int mip_alldiff_method; /* PX_IPARAM_MIP_ALLDIFF_METHOD */
  int mip_sollim; /* PX_IPARAM_MIP_SOLLIM */
  int mip_running;
};

struct pxi_nlp_param {
  double nlp_itrlmt; /* PX_DPARAM_NLP_ITRLMT, PX_IPARAM_NLP_ITRLMT */
  int nlp_solver; /* PX_IPARAM_NLP_SOLVER */
  int nlp_printlevel; /* PX_IPARAM_NLP_PRINTLEVEL */
  int nlp_solve_as_lp; /* PX_IPARAM_NLP_SOLVE_AS_LP */
  int nlp_prelevel; /* PX_IPARAM_NLP_PRELEVEL */
  double nlp_inf; /* PX_DPARAM_NLP_INF */
  double nlp_pstep_finitediff; /* PX_DPARAM_NLP_PSTEP_FINITEDIFF */
  int nlp_deriv_difftype; /* PX_IPARAM_NLP_DERIV_DIFFTYPE */
  double nlp_max_retry; /* PX_IPARAM_NLP_MAX_RETRY */
  int nlp_subsolver; /* PX_IPARAM_NLP_SUBSOLVER */
  int nlp_use_pexor_crash; /* PX_IPARAM_NLP_USE_PEXOR_CRASH */
  int nlp_iters_per_logline; /* PX_IPARAM_NLP_ITERS_PER_LOGLINE */
  double nlp_feastol; /* PX_DPARAM_NLP_FEASTOL */
  double nlp_redgtol; /* PX_DPARAM_NLP_REDGTOL */
  int nlp_stall_itrlmt; /* PX_IPARAM_NLP_STALL_ITRLMT */
  int nlp_use_crash; /* PX_IPARAM_NLP_USE_CRASH */
  int nlp_use_steepedge; /* PX_IPARAM_NLP_USE_STEEPEDGE */
  int nlp_use_slp; /* PX_IPARAM_NLP_USE_SLP */
  int nlp_use_selconeval; /* PX_IPARAM_NLP_USE_SELCONEVAL */
  int nlp_xsmode; /* PX_IPARAM_NLP_XSMODE */
  int nlp_ipm2grg; /* PX_IPARAM_NLP_IPM2GRG */
  int nlp_use_sdp; /* PX_IPARAM_NLP_USE_SDP */
  int nlp_linearz; /* PX_IPARAM_NLP_LINEARZ */
  int nlp_linearz_wb_consistent; /* PX_IPARAM_NLP_LINEARZ_WB_CONSISTENT */
  int nlp_linearity; /* PX_IPARAM_NLP_LINEARITY */
  int nlp_autoderiv; /* PX_IPARAM_NLP_AUTODERIV */
  int nlp_autohess; /* PX_IPARAM_NLP_AUTOHESS */
  int nlp_quadchk; /* PX_IPARAM_NLP_QUADCHK */
  int nlp_conic_reform; /* PX_IPARAM_NLP_CONIC_REFORM */
  int nlp_qp_reform_level; /* PX_IPARAM_NLP_QP_REFORM_LEVEL */
  int nlp_startpoint; /* PX_IPARAM_NLP_STARTPOINT */
  int nlp_convexrelax; /* PX_IPARAM_NLP_CONVEXRELAX */
  int nlp_cr_alg_reform; /* PX_IPARAM_NLP_CR_ALG_REFORM */
  int nlp_maxlocalsearch; /* PX_IPARAM_NLP_MAXLOCALSEARCH */
  int nlp_feaschk; /* PX_IPARAM_NLP_FEASCHK */
  int nlp_conopt_ver; /* PX_IPARAM_NLP_CONOPT_VER */
  int nlp_maxsup; /* PX_IPARAM_NLP_MAXSUP */
  int nlp_msw_solidx; /* PX_IPARAM_NLP_MSW_SOLIDX */
  int nlp_msw_norm; /* PX_IPARAM_NLP_MSW_NORM */
  int nlp_msw_maxpop; /* PX_IPARAM_NLP_MSW_MAXPOP */
  int nlp_msw_popsize; /* PX_IPARAM_NLP_MSW_POPSIZE */
  int nlp_msw_maxnoimp; /* PX_IPARAM_NLP_MSW_MAXNOIMP */
  int nlp_msw_filtmode; /* PX_IPARAM_NLP_MSW_FILTMODE */
  double nlp_msw_poxdist_thres; /* PX_DPARAM_NLP_MSW_POXDIST_THRES */
  double nlp_msw_eucdist_thres; /* PX_DPARAM_NLP_MSW_EUCDIST_THRES */
  double nlp_msw_xnulrad_factor; /* PX_DPARAM_NLP_MSW_XNULRAD_FACTOR */
  double nlp_msw_xkktrad_factor; /* PX_DPARAM_NLP_MSW_XKKTRAD_FACTOR */
  int solver_partialsol_level; /* PX_IPARAM_SOLVER_PARTIALSOL_LEVEL */
  int nlp_maxlocalsearch_tree; /* PX_IPARAM_NLP_MAXLOCALSEARCH_TREE */
  int nlp_msw_num_threads; /* PX_IPARAM_NLP_MSW_NUM_THREADS */
  int nlp_msw_rg_seed; /* PX_IPARAM_NLP_MSW_RG_SEED */
  int nlp_msw_prepmode; /* PX_IPARAM_NLP_MSW_PREPMODE */
  int nlp_msw_rmapmode; /* PX_IPARAM_NLP_MSW_RMAPMODE */
  double nlp_msw_overlap_ratio; /* PX_DPARAM_NLP_MSW_OVERLAP_RATIO */
  double nlp_cutoffobj; /* PX_DPARAM_NLP_CUTOFFOBJ */
  int nlp_usecutoffobj; /* PX_IPARAM_NLP_USECUTOFFOBJ */
  int nlp_running;
};

struct pxi_gop_param {
  double gop_relopttol; /* PX_DPARAM_GOP_RELOPTTOL */
  double gop_absopttol; /* PX_DPARAM_GOP_ABSOPTTOL */
  double gop_flttol; /* PX_DPARAM_GOP_FLTTOL */
  double gop_boxtol; /* PX_DPARAM_GOP_BOXTOL */
  double gop_widtol; /* PX_DPARAM_GOP_WIDTOL */
  double gop_deltatol; /* PX_DPARAM_GOP_DELTATOL */
  double gop_bndlim; /* PX_DPARAM_GOP_BNDLIM */
  double gop_obj_threshold; /* PX_DPARAM_GOP_OBJ_THRESHOLD */
  int gop_bndlim_mode; /* PX_IPARAM_GOP_BNDLIM_MODE */
  int gop_printlevel; /* PX_IPARAM_GOP_PRINTLEVEL */
  int opt_model_mode; /* PX_IPARAM_GOP_OPT_MODE */
  int gop_optchkmd; /* PX_IPARAM_GOP_OPTCHKMD */
  int gop_branchmd; /* PX_IPARAM_GOP_BRANCHMD */
  int gop_maxwidmd; /* PX_IPARAM_GOP_MAXWIDMD */
  int gop_prelevel; /* PX_IPARAM_GOP_PRELEVEL */
  int gop_corelevel; /* PX_IPARAM_GOP_CORELEVEL */
  int gop_postlevel; /* PX_IPARAM_GOP_POSTLEVEL */
  int gop_bbsrchmd; /* PX_IPARAM_GOP_BBSRCHMD */
  int gop_decompptmd; /* PX_IPARAM_GOP_DECOMPPTMD */
  int gop_algreformmd; /* PX_IPARAM_GOP_ALGREFORMMD */
  int gop_relbrndmd; /* PX_IPARAM_GOP_RELBRNDMD */
  int gop_lpsopt; /* PX_IPARAM_GOP_LPSOPT */
  int gop_heu_mode; /* PX_IPARAM_GOP_HEU_MODE */
  int gop_subout_mode; /* PX_IPARAM_GOP_SUBOUT_MODE */
  int gop_use_nlpsolve; /* PX_IPARAM_GOP_USE_NLPSOLVE */
  int gop_lsolbranlim; /* PX_IPARAM_GOP_LSOLBRANLIM */
  int gop_quadmd; /* PX_IPARAM_GOP_QUADMD */
  int gop_quad_method; /* PX_IPARAM_GOP_QUAD_METHOD */
  int gop_multilinear; /* PX_IPARAM_GOP_MULTILINEAR */
  int gop_lim_mode; /* PX_IPARAM_GOP_LIM_MODE */
  int gop_linearz; /* PX_IPARAM_GOP_LINEARZ */
  int gop_conic_reform; /* PX_IPARAM_GOP_CONIC_REFORM */
  int gop_cminlp; /* PX_IPARAM_GOP_CMINLP */
  double gop_timlim; /* PX_DPARAM_GOP_TIMLIM, PX_IPARAM_GOP_TIMLIM */
  double gop_branch_limit; /* PX_DPARAM_GOP_BRANCH_LIMIT, PX_IPARAM_GOP_BRANCH_LIMIT */
  double gop_itrlim; /* PX_DPARAM_GOP_ITRLIM */
  double gop_itrlim_sim; /* PX_DPARAM_GOP_ITRLIM_SIM */
  double gop_itrlim_ipm; /* PX_DPARAM_GOP_ITRLIM_IPM */
  double gop_itrlim_nlp; /* PX_DPARAM_GOP_ITRLIM_NLP */
  int gop_sollim; /* PX_IPARAM_GOP_SOLLIM */
  int gop_num_threads; /* PX_IPARAM_GOP_NUM_THREADS */
  int gop_running;  /* run flag of the global optimizer */
};

struct pxi_iis_param {
  int iis_topopt; /* PX_IPARAM_IIS_TOPOPT */
  int iis_reopt; /* PX_IPARAM_IIS_REOPT */
  int iis_print_level; /* PX_IPARAM_IIS_PRINT_LEVEL */
  int iis_use_sfilter; /* PX_IPARAM_IIS_USE_SFILTER */
  int iis_use_efilter; /* PX_IPARAM_IIS_USE_EFILTER */
  int iis_infeas_norm; /* PX_IPARAM_IIS_INFEAS_NORM */
  double iis_iter_limit; /* PX_DPARAM_IIS_ITER_LIMIT, PX_IPARAM_IIS_ITER_LIMIT */
  int iis_time_limit; /* PX_IPARAM_IIS_TIME_LIMIT */
  int iis_analyze_level; /* PX_IPARAM_IIS_ANALYZE_LEVEL */
  int ius_analyze_level; /* PX_IPARAM_IUS_ANALYZE_LEVEL */
  int iis_method; /* PX_IPARAM_IIS_METHOD */
  int iis_use_gop; /* PX_IPARAM_IIS_USE_GOP */
  int iis_getmode; /* PX_IPARAM_IIS_GETMODE */
  int iis_running;  /* run flag of the IIS/IUS finder */
};

struct pxi_env_settings {
  int samp_ncm_method; /* PX_IPARAM_SAMP_NCM_METHOD */
  int samp_ncm_dstorage; /* PX_IPARAM_SAMP_NCM_DSTORAGE */
  double samp_ncm_cutobj; /* PX_DPARAM_SAMP_NCM_CUTOBJ */
  double samp_cdsinc; /* PX_DPARAM_SAMP_CDSINC */
  int samp_scale; /* PX_IPARAM_SAMP_SCALE */
  int samp_ncm_iterlim; /* PX_IPARAM_SAMP_NCM_ITERLIM */
  double samp_ncm_opttol; /* PX_DPARAM_SAMP_NCM_OPTTOL */
  int samp_num_threads; /* PX_IPARAM_SAMP_NUM_THREADS */
  int samp_rg_buffer_size; /* PX_IPARAM_SAMP_RG_BUFFER_SIZE */
  int default_seed; /* PX_IPARAM_DEFAULT_SEED */
  /* Outside-library file names (index by pxi_libname_kind). */
  char lib_names[PXI_N_LIBNAMES][256];
};

struct pxi_stoc_param {
  int stoc_nsample_spar; /* PX_IPARAM_STOC_NSAMPLE_SPAR */
  int stoc_nsample_stage; /* PX_IPARAM_STOC_NSAMPLE_STAGE */
  int stoc_rg_seed; /* PX_IPARAM_STOC_RG_SEED */
  int stoc_method; /* PX_IPARAM_STOC_METHOD */
  int stoc_reopt; /* PX_IPARAM_STOC_REOPT */
  int stoc_topopt; /* PX_IPARAM_STOC_TOPOPT */
  int stoc_iter_lim; /* PX_IPARAM_STOC_ITER_LIM */
  int stoc_print_level; /* PX_IPARAM_STOC_PRINT_LEVEL */
  int stoc_deteq_type; /* PX_IPARAM_STOC_DETEQ_TYPE */
  int stoc_calc_evpi; /* PX_IPARAM_STOC_CALC_EVPI */
  int stoc_samp_cont_only; /* PX_IPARAM_STOC_SAMP_CONT_ONLY */
  int stoc_bucket_size; /* PX_IPARAM_STOC_BUCKET_SIZE */
  int stoc_max_numscens; /* PX_IPARAM_STOC_MAX_NUMSCENS */
  int stoc_share_begstage; /* PX_IPARAM_STOC_SHARE_BEGSTAGE */
  int stoc_nodelp_prelevel; /* PX_IPARAM_STOC_NODELP_PRELEVEL */
  double stoc_time_lim; /* PX_DPARAM_STOC_TIME_LIM */
  double stoc_relopttol; /* PX_DPARAM_STOC_RELOPTTOL */
  double stoc_absopttol; /* PX_DPARAM_STOC_ABSOPTTOL */
  int stoc_debug_mask; /* PX_IPARAM_STOC_DEBUG_MASK */
  int stoc_varcontrol_method; /* PX_IPARAM_STOC_VARCONTROL_METHOD */
  int stoc_correlation_type; /* PX_IPARAM_STOC_CORRELATION_TYPE */
  int stoc_wsbas; /* PX_IPARAM_STOC_WSBAS */
  int stoc_ald_outer_iter_lim; /* PX_IPARAM_STOC_ALD_OUTER_ITER_LIM */
  int stoc_ald_inner_iter_lim; /* PX_IPARAM_STOC_ALD_INNER_ITER_LIM */
  double stoc_ald_dual_feastol; /* PX_DPARAM_STOC_ALD_DUAL_FEASTOL */
  double stoc_ald_primal_feastol; /* PX_DPARAM_STOC_ALD_PRIMAL_FEASTOL */
  double stoc_ald_dual_steplen; /* PX_DPARAM_STOC_ALD_DUAL_STEPLEN */
  double stoc_ald_primal_steplen; /* PX_DPARAM_STOC_ALD_PRIMAL_STEPLEN */
  int core_order_by_stage; /* PX_IPARAM_CORE_ORDER_BY_STAGE */
  double stoc_fmt_node_name; /* PX_SPARAM_STOC_FMT_NODE_NAME */
  double stoc_fmt_scenario_name; /* PX_SPARAM_STOC_FMT_SCENARIO_NAME */
  int stoc_map_mpi2lp; /* PX_IPARAM_STOC_MAP_MPI2LP */
  int stoc_autoaggr; /* PX_IPARAM_STOC_AUTOAGGR */
  int stoc_benchmark_scen; /* PX_IPARAM_STOC_BENCHMARK_SCEN */
  double stoc_infbnd; /* PX_DPARAM_STOC_INFBND */
  int stoc_add_mpi; /* PX_IPARAM_STOC_ADD_MPI */
  int stoc_elim_fxvar; /* PX_IPARAM_STOC_ELIM_FXVAR */
  double stoc_sbd_objcutval; /* PX_DPARAM_STOC_SBD_OBJCUTVAL */
  int stoc_sbd_objcutflag; /* PX_IPARAM_STOC_SBD_OBJCUTFLAG */
  int stoc_sbd_numcandid; /* PX_IPARAM_STOC_SBD_NUMCANDID */
  double stoc_bigm; /* PX_DPARAM_STOC_BIGM */
  int stoc_namedata_level; /* PX_IPARAM_STOC_NAMEDATA_LEVEL */
  int stoc_sbd_maxcuts; /* PX_IPARAM_STOC_SBD_MAXCUTS */
  int stoc_deqopt; /* PX_IPARAM_STOC_DEQOPT */
  int stoc_ds_subform; /* PX_IPARAM_STOC_DS_SUBFORM */
  double stoc_rel_psteptol; /* PX_DPARAM_STOC_REL_PSTEPTOL */
  double stoc_rel_dsteptol; /* PX_DPARAM_STOC_REL_DSTEPTOL */
  int stoc_num_threads; /* PX_IPARAM_STOC_NUM_THREADS */
  int stoc_deteq_nblocks; /* PX_IPARAM_STOC_DETEQ_NBLOCKS */
};

#endif

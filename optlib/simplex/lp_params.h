/*
 * lp_params.h - the LP parameter block that every environment and model
 * carries: simplex, LU and LP-solver settings that a working LP copies at
 * set-up, with the defaults the environment constructor gives them.
 */
#ifndef PX_SIMPLEX_LP_PARAMS_H
#define PX_SIMPLEX_LP_PARAMS_H

namespace pxi {

struct spx_lp_params {
  int prelevel = 254;
  int elim_fill = 1000;
  double itrlmt = -1.0;
  int oprfree = 16468;
  int palloc = 5;
  int refacfrq = 200;
  int lowmem_mode = 0;
  int lowmem_fill = 10, lowmem_subst = 1, lowmem_dual = 1, lowmem_bounds = 2;
  int scale = -1;
  int ppricing = -1;
  int dpricing = -1;
  int dpswitch = 1;
  double lp_infinity = 1e30;
  double bndinf = 1e15;
  double pert_feastol = 1e-12;
  double feastol = 1e-7;
  double opttol = 1e-7;
  double min_feastol = 1e-9, min_opttol = 1e-9, max_feastol = 1e-5, max_opttol = 1e-5;
  double min_pivtol = 1e-10, max_pivtol = 1e-5;
  double piv_zerotol = 1e-8;
  double piv_bigtol = 1e-5;
  double aij_zerotol = 2.220446049250313e-16;
  int ratrange = 4;
  double bigm = 1e6;
  int prtfg = 0;
  int iusol = 0;
  int restart = 0;
  int usecutoff = 0;
  double cutoffval = -1e30;
  int printlevel = 2;
  double callbackfreq = 0.5;
  int bigmflag = 0;
  int barrier_solver = 4;
  int dratio = 1;
  int dual_phase = 0;
  int sprint_sub = 0;
  int concurrent_optmode = 0;
  int lu_num_candits = 4, lu_max_updates = 500, lu_print_level = 0, lu_update_type = 1,
      lu_mode = 0;
  double lu_eps_diag = 2.22044604925032e-16, lu_eps_nonz = 2.22044604925032e-16,
         lu_eps_pivabs = 1e-8, lu_eps_pivrel = 0.5, lu_ini_rcond = 0.01,
         lu_spvtol_update = 0.001, lu_spvtol_ftran = 0.2, lu_spvtol_btran = 0.1;
  int use_external = 0;
  int statword = 0;
  int xmode = 128;
  int pcolal_factor = 0, maxmerge = 0;
  double pertfact = 0.0;
  double dynobjfact = 0.75;
  int solver_mode = 0;
  int dynobjmode = 0;
  double mergefact = 0.7;
  int lu_core = 0;
  int umode = 30;
  int sprint_maxpass = 100, sprint_colfact = 10;
  int basrecov = 0;
  int baspolish_itrlmt = 0, baspolish_depth = 0, baspolish_mode = 0;
  int histon = 1;
  double timlmt = -1.0;  // the model's time limit in seconds, -1 none
};

// A new block with the environment defaults; 0, or 1 when it cannot be
// allocated. The caller owns the block.
[[nodiscard]] int spx_lp_params_new(spx_lp_params **out);
void spx_lp_params_free(spx_lp_params **blk);

struct GLP;
// Sets the improve-user-solution switch of a working LP.
int spx_set_iusol(GLP *glp, int value);

}  // namespace pxi

#endif

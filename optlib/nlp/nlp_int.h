/*
 * nlp_int.h - internal header of the instruction-list module: the per-model
 * instruction-list record (code parts, number table, strings, stochastic
 * parameters, variables, evaluation stacks, list-cell pool, derivative tape,
 * Taylor records, analysis lists, Hessian cache) and the module's internal
 * entry points. Only files of optlib/nlp include it.
 */
#ifndef PX_NLP_INT_H
#define PX_NLP_INT_H

#include <cstdint>
#include <string>
#include <vector>

#include "nlp_opcodes.h"
#include "nlpf.h"

namespace pxnlp {

// Error codes used by this module.
enum : int {
  kOk = 0,
  kUndef = 11,  // internal form of 2019
  kErrNoMem = 2001,
  kErrConType = 2004,
  kErrInconsistent = 2005,
  kErrObjSense = 2007,
  kErrNotAvail = 2009,
  kErrNull = 2010,
  kErrIndex = 2012,
  kErrInternal = 2015,
  kErrInstable = 2019,
  kErrInterrupt = 2023,
  kErrParamRange = 2024,
  kErrInput = 2025,
  kErrNotSupported = 2029,
  kErrLoaded = 2030,
  kErrNotLoaded = 2031,
  kErrNoInstr = 2033,
  kErrRange = 2047,
  kErrNotLinear = 2054,
  kErrNoUserFn = 2056,
  kErrString = 2058,
  kErrStrLoaded = 2059,
  kErrStrNotLoaded = 2060,
  kErrStrLen = 2061,
  kErrCounts = 2064,
  kErrShort = 2065,
  kErrBounds = 2066,
  kErrSyntax = 2067
};

// One code part (objectives or constraints).
struct CodePart {
  int nrows = 0;
  int rowcap = 0;
  int rows_added = 0;
  int codelen = 0;
  int codecap = 0;
  int blanked = 0;
  int res1 = -1, res2 = -1;
  const int *ext = nullptr;  // the caller's code while a row is analysed
  std::vector<int> own;      // the record's own copy
  std::vector<int> beg, end, len;
  std::vector<char> type;
  std::vector<int> nlflag;   // 0 linear, 1 nonlinear, 2 cached quadratic, 3 not quadratic
  std::vector<double> rowval;
  std::vector<int> rowflags;
  std::vector<int> prop;
  const int *code() const { return ext ? ext : own.data(); }
};

struct SparEntry {
  int index = -1;
  int second = -1;
  double value = 0.0;
  std::vector<int> occ[2];  // operand positions per part
};

struct StringEntry {
  int load_index = 0;
  std::string text;
};

// The list-cell pool: four parallel arrays and a free list.
struct CellPool {
  int free_head = -1;
  int high = -1;
  std::vector<double> coef;
  std::vector<int> aux, key, next;
};

struct QuadTerm {
  int row;  // -1 the objective
  int v1, v2;
  double coef;
};

// Model parameters the interpreter and loaders read, snapshot per call.
struct NlpParams {
  int quadchk = 1;
  int convexrelax = 0;
  int has_gop = 0;
  int gop_opt_mode = 1;
  double gop_flttol = 1e-10;
  double gop_deltatol = 1e-7;
  double gop_widtol = 1e-4;
  // The model's user function (EP_USER), its user data and the model
  // handed back to it; the absolute step of its central differences.
  void *user_fn = nullptr;
  void *user_data = nullptr;
  void *user_model = nullptr;
  double fd_step = 5e-7;
};

// The linearization's term store: per entry a first and a second int list,
// then `third` rows of an int table (third x second ints) with one double and
// one int per row. The linearization gives the entries their meaning; a copy
// of the record copies the store whole.
struct LnzTermEntry {
  std::vector<int> first;
  std::vector<int> second;
  int third = 0;
  std::vector<int> table;     // third * second.size()
  std::vector<double> dvals;  // third
  std::vector<int> ivals;     // third
};
struct LnzTermStore {
  std::vector<LnzTermEntry> entries;  // capacity() allocated, size() used
};

// The convexity detection's cut store: per cut its constraint row (renumbered
// when constraints are deleted), two ints, a flag byte, a double and a list
// of doubles.
struct NlpCutEntry {
  int row = -1;
  int i1 = 0, i2 = 0;
  unsigned char flag = 0;
  double value = 0.0;
  std::vector<double> coefs;
};
struct NlpCutStore {
  std::vector<NlpCutEntry> cuts;
};

// The model reduction's variable-pair store: four int arrays over the pairs
// and per group its variables followed by a packed lower triangle of pair
// numbers (-1 where no pair exists).
struct NlpPairGroup {
  int nvars = 0;
  std::vector<int> list;  // nvars + nvars * (nvars + 1) / 2
};
struct NlpPairStore {
  int npairs = 0;
  std::vector<int> a, b, c, d;  // capacity allocated, npairs used
  std::vector<NlpPairGroup> groups;
};

// Pass kinds of the interpreter.
enum class Pass { None, Structure, Value, Forward, Tape, Taylor };

// Per-model instruction-list state: the record proper plus the model words
// this module owns (loaded flags, string state, build state, statistics).
struct NlpRecord {
  CodePart obj, con;
  // number table
  std::vector<double> nums;
  int nums_added = 0;
  // strings
  std::vector<StringEntry> strs;
  std::vector<double> str_rank;
  std::vector<int> str_pos;
  // stochastic parameters
  std::vector<SparEntry> spar;
  nlp_num_record cst;
  // variables
  int nvars = 0, nint = 0, naux = 0;
  std::vector<int> var_id;
  std::vector<double> lb, ub, x0, work;
  std::vector<char> vtype;
  std::vector<int> gop_prio;
  // evaluation stacks
  std::vector<double> sval, sder, slo, shi;
  std::vector<int> sundef, sstr, slh, sqh;
  std::vector<std::vector<double>> taylor;
  int taylor_len = 0;
  std::vector<double> taylor_scratch;
  std::vector<double> tape_p;
  std::vector<int> tape_r;
  std::vector<double> pend_a;
  std::vector<int> pend_r;
  CellPool pool;
  // Taylor pass: current row's nonlinear variables
  int taylor_row_word = -2;
  std::vector<int> posmap;  // variable -> position, -1 none
  std::vector<int> rowvars; // position -> variable
  // nonlinear-variable index: objective first, then constraint rows
  std::vector<int> nl_start, nl_vars;
  // linear entry lists (1-based, 0 ends)
  std::vector<int> lin_head, lin_next, lin_var;
  // Hessian cache of quadratic rows, slot 0 objective, r+1 constraint r
  std::vector<std::vector<double>> hess_blocks;
  int hess_cap = 0;
  // analysis (row analysis / load)
  std::vector<int> terms_obj, terms_con;   // terms per row
  std::vector<int> cnt_obj, cnt_con;       // entries per variable (later column starts)
  std::vector<int> ent_obj_var, ent_con_var;
  std::vector<int> ent_obj_flag, ent_con_flag;
  std::vector<double> ent_obj_val, ent_con_val;
  std::vector<double> obj_const, rhs;
  std::vector<int> nl_marked;              // variables occurring nonlinearly
  std::vector<QuadTerm> qterms;
  std::vector<double> obj_dense;           // dense objective coefficients
  // loaded linear data kept for the gradient (column-wise)
  std::vector<int> mat_beg, mat_row;
  std::vector<double> mat_val;
  // words of the record
  int quad_mode = 0;
  int pseudo = -1;
  int quad_extract = 0;
  int nl_obj_count = 0;
  int nl_con_entries = 0;
  int obj_entries = 0;
  int lin_entries = 0;
  int err_row = -2;
  int fevals = 0, hevals = 0;
  // model words owned by this module
  int il_loaded = 0;
  int loaded_by_il = 0;
  int loading = 0;
  int string_state = 0;
  int build_open = 0;
  int submodel_depth = 0;
  std::vector<int> nl_opcodes;
  // linearization: rows whose rewrite added rows (objectives, constraints)
  // and the load's counts before and after it
  std::vector<int> lnz_obj_rows, lnz_con_rows;
  int lnz_cons_before = 0, lnz_vars_before = 0, lnz_ints_before = 0;
  int lnz_rows_added = 0, lnz_aux_added = 0, lnz_ints_after = 0, lnz_ints_added = 0;
  // load statistics
  int st_nlvars = 0, st_nlrows = 0, st_linterms = 0, st_nlterms = 0;
  double st_progress = 0.0;
  double smallest = 0, largest = 0;
  // parameters for the current evaluation
  NlpParams prm;
  // declared row shapes (convex, concave, quasi-convex, quasi-concave)
  struct Declared {
    int row;   // -1 the objective
    int prop;
    std::vector<int> vars;
  };
  std::vector<Declared> declared;
  // stores of the reduction, the convexity detection and the linearization
  NlpPairStore pair_store;
  NlpCutStore cut_store;
  LnzTermStore term_store;
  // nonlinear objective variables (only objective entry marked nonlinear)
  std::vector<int> nl_obj_vars;
  // Jacobian structure cache: row blocks 0 objective, r+1 constraint r
  int dc_count = 0;
  std::vector<int> dc_beg, dc_col;
  std::vector<double> dc_val;
  int dc_nref = 0;
  std::vector<int> dc_nbeg, dc_rvar, dc_rpos;
  // Hessian structure cache (PXgetHess)
  int hc_count = 0;
  std::vector<int> hc_const, hc_beg, hc_i, hc_j;
  std::vector<double> hc_val;

  CodePart &part(int p) { return p == 0 ? obj : con; }
  int ncons() const { return con.nrows; }
};

// ---- record lifecycle (nlp_record.cpp) ----
[[nodiscard]] int nlp_init_instr_list(NlpRecord **rec);
int nlp_free_instr_list(NlpRecord **rec);
[[nodiscard]] int nlp_grow_entry_lists(NlpRecord *rec, int part, int entry);
// Unload: clears the per-row analysis and counts, keeps code and rows.
int nlp_unload_record(NlpRecord *rec);

// ---- work code parts and stores (nlp_stores.cpp) ----
// Creates *cp when null, then gives it row capacity r, code capacity 10 r,
// zero counts and every per-row array; 2001 (and *cp null) on failure.
[[nodiscard]] int nlp_code_part_create(CodePart **cp, int r);
int nlp_code_part_free(CodePart **cp);
// Renumbers the cut store's rows after constraints were deleted: map[r] is
// the new index of constraint r or -1; cuts of deleted rows are dropped.
void nlp_cut_store_renumber(NlpCutStore &s, const std::vector<int> &map);
// Pair number of variables at positions i and j (any order) of a group, or
// -1 outside the group.
int nlp_pair_of(const NlpPairGroup &g, int i, int j);

// ---- list-cell pool (nlp_pool.cpp) ----
[[nodiscard]] int nlp_pool_init(CellPool &p, int nvars);
[[nodiscard]] int nlp_cell_alloc(CellPool &p, int *cell);
int nlp_cell_free(CellPool &p, int cell);
void nlp_list_free(CellPool &p, int head);
void nlp_list2_free(CellPool &p, int *head);
void nlp_list_free_stack(CellPool &p, std::vector<int> &heads, int top);
[[nodiscard]] int nlp_list_union(CellPool &p, int mode, int *first, int *second, int *result);
[[nodiscard]] int nlp_list_copy(CellPool &p, int head, int *copy);
void nlp_list2_scale(CellPool &p, double factor, int head);
[[nodiscard]] int nlp_list_product(CellPool &p, int first, int second, double a, double b,
                                   int *result);
[[nodiscard]] int nlp_quad_merge(CellPool &p, int *a, int *b);
double nlp_div_sign(double a, double b);

// ---- interpreter (nlp_interp.cpp) ----
struct ExecArgs {
  int mode = 1;
  int part = 0;
  int row = 0;
  int ivar = 0;
  int beg = 0, end = 0;
  const double *x = nullptr;
  const double *lb = nullptr;
  const double *ub = nullptr;
  double *value = nullptr;
  double *deriv = nullptr;
  double *lower = nullptr;
  double *upper = nullptr;
};
// Runs one row or range. Returns 0 or an error code (11 already mapped to 2019).
[[nodiscard]] int nlp_execute(NlpRecord *rec, const ExecArgs &a);

// ---- user functions and random numbers (nlp_user.cpp) ----
// Calls the model's user function on n arguments; its own return code.
[[nodiscard]] int nlp_user_call(const NlpParams &p, int n, double *args, double *out);
// Slope of the user function along argument i (central difference, or a
// one-sided one from f0, the value at the point, when a call fails).
// Returns false when both difference calls failed (no slope formed).
bool nlp_user_slope(const NlpParams &p, int n, double *args, int i, double f0, double *slope);
// Uniform number in (0, 1) from the fractional part of the seed's magnitude.
double nlpf_rand(double seed);

// ---- derivative records (nlp_deriv.cpp) ----
[[nodiscard]] int nlp_tape_sweep(NlpRecord *rec, int tape_top, double *grad);
[[nodiscard]] int nlp_row_nonlinear_vars(NlpRecord *rec, int row, int part, int beg, int end,
                                         const double *x);
[[nodiscard]] int nlp_row_hessian(NlpRecord *rec, int row, int part, int copy, int *served);
[[nodiscard]] int nlp_taylor_reserve(NlpRecord *rec, int count, int len);
void nlp_taylor_zero(NlpRecord *rec, int entry);
[[nodiscard]] int nlp_taylor_unary(NlpRecord *rec, int entry, int op, int order);
[[nodiscard]] int nlp_taylor_two_operand(NlpRecord *rec, int ea, int eb, int op, int order);
[[nodiscard]] int nlp_taylor_first_operand(NlpRecord *rec, int entry, double c, int op,
                                           int order);
[[nodiscard]] int nlp_taylor_gradient_out(NlpRecord *rec, int part, int row, double *grad);
int taylor_len_for(int n, int order);
[[nodiscard]] int nlp_build_linear_entry_lists(NlpRecord *rec);

// ---- row check and analysis (nlp_check.cpp, nlp_analyse.cpp) ----
[[nodiscard]] int nlp_check_row(int *code, int beg, int end, int nvars, int base, int *kind);
[[nodiscard]] int nlp_analyse_row(NlpRecord *rec, int part, int row);
[[nodiscard]] int nlp_rows_to_columns(int nvars, int nrows, std::vector<int> &rowcnt, std::vector<int> &varcnt,
                        std::vector<int> &idx, std::vector<int> &flag, std::vector<double> &val);
void nlp_reset_analysis(NlpRecord *rec, int nobjs, int ncons);

// ---- strings (nlp_strings.cpp) ----
int nlp_check_string_operands(int f1, int f2, int op);
[[nodiscard]] int nlp_build_string_data(NlpRecord *rec);

}  // namespace pxnlp

#endif

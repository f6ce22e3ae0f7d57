/*
 * stocdata.h - the stochastic data of a model: stages of rows, columns and
 * stochastic parameters, the random events (independent discrete values,
 * discrete blocks, parametric distributions), sample sizes, the target
 * correlation, chance constraints, and the deterministic equivalent with
 * its solution once the program was solved. Internal to the module.
 */
#ifndef PX_SPEX_STOCDATA_H
#define PX_SPEX_STOCDATA_H

#include <vector>

#include "pexor.h"

struct pxModel;

namespace pxi::sp {

/* Position kinds in the column field of an element (see pexor.h). */
constexpr int kColRhs = -5;
constexpr int kColInstr = -8;

/* One stochastic entry: its position and a value. */
struct Elem {
  int row = 0, col = 0;
  double value = 0;
};

/* Event types besides the parametric distribution codes. */
constexpr int kEvIndep = 702, kEvBlock = 703;

struct Event {
  int type = 0;  // kEvIndep, kEvBlock, or a distribution code
  int stage = 0;
  int rule = 0;                         // 0 replace, 1 add, 2 subtract
  Elem pos;                             // independent events
  std::vector<double> probs;            // realization probabilities (discrete)
  std::vector<double> vals;             // values of an independent discrete event
  std::vector<std::vector<Elem>> realz; // realizations of a block
  std::vector<double> params;           // parametric distribution
  pPXsample sampler = nullptr;          // parametric distribution
  int realizations() const { return type == kEvBlock ? (int)realz.size() : (int)probs.size(); }
};

struct Chance {
  int sense = 'G';
  std::vector<int> rows;
  double prob = 0, weight = 0;
};

/* The discrete event tree: events in stage order; a node of stage t is the
   choice of one realization for each event of stages 1..t. */
struct Tree {
  bool built = false;
  std::vector<int> order;      // event indices in stage order
  std::vector<long> nodes;     // nodes per stage
  long scenarios = 0;
};

/* Layout and solution of the implicit deterministic equivalent. */
struct Deteq {
  pxModel *model = nullptr;
  std::vector<int> stage_cols, stage_rows;  // core columns / rows of each stage, in order
  std::vector<int> col_pos, row_pos;        // position of a core column / row in its stage
  std::vector<long> col_base, row_base;     // first deteq column / row of each stage
  bool solved = false;
  int status = PX_STATUS_UNKNOWN;
  double obj = 0;
  std::vector<double> x, y, d;  // primal, duals, reduced costs of the deteq
  bool have_duals = false;
};

struct StocData {
  pxModel *model = nullptr;
  int n_stages = 0;
  std::vector<int> row_stage, col_stage;  // empty until loaded
  bool spar_table = false;                // instruction-list parameters loaded
  std::vector<int> spar_stage;
  std::vector<double> spar_value;
  std::vector<Event> events;
  std::vector<int> sample_sizes;          // empty until loaded
  bool corr_loaded = false;
  int corr_dim = 0;
  std::vector<int> corr_i1, corr_i2;
  std::vector<double> corr_v;
  std::vector<Chance> chances;
  std::vector<int> row_owner;             // chance constraint of each row, -99 none
  Tree tree;
  Deteq deq;
  int status = PX_STATUS_UNLOADED;
  int last_error = 0;
};

/* The stochastic data of a model, or null. */
StocData *stoc_of(pxModel *m);

/* Drops the event tree and the deterministic equivalent (data changed). */
void invalidate_solution(StocData *sd);

/* Number of stochastic parameters: the instruction list's for an
   instruction-list core, else the distinct positions of all events. */
int spar_count(const StocData *sd);

/* The distinct positions of all events in load order (linear cores). */
std::vector<Elem> spar_positions(const StocData *sd);

/* Builds the event tree of discrete events; 2029 when an event is not
   discrete or lies in stage 0, 2360 beyond the scenario limit. */
[[nodiscard]] int build_tree(StocData *sd);

/* Stage-t node of scenario s, and the probability of a node. */
long node_of(const StocData *sd, long s, int t);
double node_prob(const StocData *sd, long node, int t);

/* Value of a position in node `node` of stage t: the core's value changed
   by the realizations chosen on the node's path. *found is false for a
   matrix position the core does not hold. */
double node_value(const StocData *sd, long node, int t, int row, int col, bool *found);

/* Slacks of the core's rows in scenario s of the solved deterministic
   equivalent; 2009 without a solution, 2012 for a bad scenario. */
[[nodiscard]] int scenario_slacks(pxModel *m, int s, double *out);

/* Writes the solution report of scenario s, or of every scenario when s is
   -1, to the file `fname` (see scenario_solution_write.cpp). */
[[nodiscard]] int write_scenario_solution(StocData *sd, int s, const char *fname);

}  // namespace pxi::sp

#endif

/*
 * genmodel.h - the generated model: the tables the structural analysis, the
 * generator and the scalar build share (row tables, frame and variable
 * lists, row and variable orders, fixed and explicit counts, objective,
 * counts after the library load, declaration lists), held in TVQTYPE as the
 * member `gm`, and the routines of model generation that other subsystems
 * call (generator, generation driver, structural analysis, vector
 * compaction and lookups, statistics, SOS and all-different packing).
 *
 * Every table is a 1-based block of the work array (a block id of 0 means
 * that the table does not exist). The per-row tables are the core's
 * generated-row blocks `TVQTYPE::genIntBlk`, `genDblBlk`, `genStochBlk` and
 * `genBlockBlk`, sized by GROWROWS/RESIZEROWS below; use the GR_ indices and
 * the accessors at the end of this file. Per-variable data (value, state,
 * pass, integer flag, bounds, stage) are the VARTABLE blocks of the core.
 *
 * Numbering, once the generator has run:
 *   - rows 1..R (R = TVQTYPE::genRows, capacity TVQTYPE::genRowCap), the
 *     objective row among them (objRow, 0 = none);
 *   - row order (position -> row) and its inverse; positions 1..nfix hold the
 *     rows the structural analysis solved (in solving order), positions
 *     nfix+1..lastRow the rows of the model;
 *   - variable order (position -> VARTABLE slot) and its inverse, nv entries;
 *     positions 1..nfix the fixed variables, nfix+1..nfix+nExplicit the
 *     explicit ones (the last nRandom of those are random variables in a
 *     stochastic model), then the parameters (state 5 or 6);
 *   - library column k (0-based) is the slot at position nfix + k + 1.
 */
#ifndef TAVR_GENMODEL_H
#define TAVR_GENMODEL_H

#include <stdint.h>

struct TVQTYPE;

/* Indices of the per-row integer tables in TVQTYPE::genIntBlk. Frame start
 * and variable-list start hold R + 1 entries (the core keeps R < capacity). */
enum GenRowTable : int32_t {
  GR_FRAME = 0,    // row frame start in the frame list (frameBlk)
  GR_VSTART = 1,   // row variable-list start in the variable list (vlistBlk)
  GR_CODE = 2,     // row instruction start in the compiled code
  GR_KIND = 3,     // row kind / type code: 0 equality, -1 >=, 1 <=; on the objective -2 minimize, 2 maximize
  GR_ORDER = 4,    // row order: position -> row
  GR_INV = 5,      // inverse row order: row -> position
  GR_LABEL = 6,    // row label (name entry; 0 = a row without a name)
  GR_UNKNOWN = 7   // unknown count: elements of an equality row, 0 for an inequality
};
/* Per-row doubles in TVQTYPE::genDblBlk: [GR_VALUE] the row value, [GR_VALUE2]
 * its second value (dual price after a solve). */
enum GenRowDouble : int32_t { GR_VALUE = 0, GR_VALUE2 = 1 };
/* Per-row stochastic tables in TVQTYPE::genStochBlk (stochastic models). */
enum GenRowStoch : int32_t {
  GR_STAGE = 0,     // row stage (2147483640 = none)
  GR_STAGEFLAG = 1, // 1 when the stage was declared
  GR_NRANDOM = 2    // random variables the row holds (written by the scalar build)
};
/* The block-row table (`@BLOCKROW`) is TVQTYPE::genBlockBlk, indexed by row;
 * it exists while TVQTYPE::blockStruct (the block-row count) is 1 or more. */

/* Model-type codes after the load (TVQTYPE::modelClass). */
enum GenModelType : int32_t {
  GM_LP = 1, GM_PILP, GM_MILP, GM_QP, GM_PIQP, GM_MIQP, GM_NLP, GM_PINLP, GM_MINLP,
  GM_CONE, GM_PICONE, GM_MICONE
};

/* Stochastic state that RLSGENBLKS resets (the declarations of the executor
 * fill it; the stochastic hand-over reads it). The last-stage number is
 * TVQTYPE::stochFlag (-1 = not stochastic). */
struct TvqGenStoch {
  int32_t scenarioCount;   // -2147483640 until known
  int32_t stageTblBlk;     // per stage + 1: -1 until set
  /* distribution entries: count, descriptor starts, data (doubles), names */
  int32_t distCount, distCap, distStartBlk, distDataBlk, distDataLen, distNameBlk;
  /* distribution instances: count, record starts, integer lists, names */
  int32_t instCount, instCap, instStartBlk, instListBlk, instListLen, instNameBlk;
  /* correlation list: length in doubles and block (triples var, var, coef) */
  int32_t corrLen, corrBlk;
  /* chance-constrained sets: count, capacity, sense, probability (doubles),
     names, cumulative ends, and the chance-row pairs of @SPCHANCE */
  int32_t ccCount, ccCap, ccSenseBlk, ccProbBlk, ccNameBlk, ccEndBlk;
  int32_t chanceCount, chanceCap, chanceRowBlk, chanceSetBlk;
  /* per random variable: its distribution instance (0 none) */
  int32_t varInstBlk;
  /* sample sizes per stage */
  int32_t sampleBlk;
  /* deterministic-equivalent counts: total, nonlinear and integer variables,
     total and nonlinear constraints, total and nonlinear nonzeros */
  int32_t deteq[7];
  int32_t blocks[8];       // further stochastic blocks of the executor
  int32_t counters[12];    // further stochastic counters and flags
  double dbl[6];           // -infinity after a reset
};

struct TvqGenModel {
  /* ---- counts and orders ---- */
  int32_t nv;             // NV: scalar variables (VARTABLE slots) of the generation
  int32_t nfix;           // F: fixed variables = rows solved in advance
  int32_t lastRow;        // L: last row position of the model (= R after the separation)
  int32_t objRow;         // objective row, 0 = none
  int32_t objFlag;        // 1 when the model has an objective row
  int32_t objSense;       // 1 minimize, -1 maximize
  int32_t nExplicit;      // E: explicit variables
  int32_t nParams;        // parameters (state 5 or 6) after the explicit variables
  int32_t nRandom;        // random variables (the last explicit ones)
  int32_t dummy;          // copy of TVQTYPE::scal.dummy after the scalar build (1 = a dummy row and variable)
  int32_t varOrderBlk;    // P: position -> slot (nv entries)
  int32_t varInvBlk;      // Q: slot -> position (nv entries)

  /* ---- lists of the rows ---- */
  int32_t frameBlk, frameUsed, frameCap;   // index frames (member numbers) of all rows
  int32_t vlistBlk, vlistUsed, vlistCap;   // elements of all rows, row after row

  /* ---- structural analysis results ---- */
  int32_t saPass;         // pass number of the last analysis
  int32_t nIneq, nSingle, nOtherEq; // row classes over all passes
  int32_t nuRootBlk, nuRootCount, nuRootCap; // (row, element) pairs with several roots
  int32_t posdIndBlk;     // one byte per element: 1 = in a @POSD matrix
  int32_t alldiffIndBlk;  // one byte per element: 1 = in an @ALLDIFF list
  int32_t transFlag;      // the transversal's analysis flag
  int32_t reduceDone;     // 1 once a reduction completed (location code 5)
  int32_t noSubBlk;       // do-not-substitute flags, one byte per element
  int32_t noSubCount;     // flagged elements

  /* ---- generator words ---- */
  /* The generation-error flag and the error-line word are the message
     slots TVQTYPE::msg.statementFlag and msg.statementLine. */
  int32_t genErr;         // unused (see msg.statementFlag)
  int32_t errLine;        // unused (see msg.statementLine)
  int32_t negPriority;    // -1 when a negative branching priority was stored as 0
  int32_t errSet;         // set that message 177 names
  int32_t deferGen;       // > 0: GENMODEL compiles and leaves the generator to its caller
  int32_t loadType;       // instruction-load type word (PX_IPARAM_INSTRUCT_LOADTYPE)
  int32_t cMem;           // unused: the scalar build keeps its arrays as C arrays (TVQTYPE::scal)
  int32_t submSetCntBlk;  // per submodel + 1: sets the submodel uses
  int32_t submSetLstBlk;  // per submodel + 1: block id of its set list
  int32_t scratch[9];     // scratch blocks of one generator call
  intptr_t startPointC;   // start point as a C array (cMem), else startPointBlk
  int32_t startPointBlk;
  char failRoutine[800];  // library routine named by message 191, blank padded

  /* ---- counts after loading (others in TVQTYPE: nVars = library columns,
          nCons = library rows + 1, nIntVars, nQuadTerms, modelClass) ---- */
  int32_t nNonz, nNonlinNz, nNonlinRows, nNonlinRows2, nNonlinVars;
  int32_t rowNameW, varNameW;   // widths of positional names
  int32_t emptyCols;
  int32_t posdRows, posdExtra;  // @POSD rows and the further rows they bring
  int32_t posdCount2;           // the second kind of POSD constraints
  int32_t markedRows;           // rows with a convexity property
  int32_t symRows;              // symmetry rows of the library load
  int32_t rowMapBlk;            // explicit position -> library constraint (0 objective)
  intptr_t rowMapC;             // the same as a C array (cMem)
  int32_t rowMapLen;

  /* ---- values read back from the library, per explicit position ---- */
  int32_t xrowFlagBlk, xrowValBlk, xrowIncBlk, xrowDecBlk;
  int32_t xvarFlagBlk, xvarValBlk, xvarIncBlk, xvarDecBlk;

  /* ---- declaration lists ---- */
  int32_t prioCount, prioCap, prioVarBlk, prioValBlk;  // branching priorities
  int32_t scCount, scCap, scVarBlk, scLoBlk, scUpBlk;   // semicontinuous variables
  /* SOS and cardinality groups */
  int32_t sosCount, sosCap, sosNameBlk, sosTypeBlk, sosCardBlk;
  int32_t sosEntCount, sosEntCap, sosEntSlotBlk, sosEntGroupBlk;
  int32_t sosStartBlk, sosColBlk, sosTypeChBlk;
  /* all-different groups */
  int32_t adCount, adCap, adNameBlk, adLowBlk, adHighBlk;
  int32_t adEntCount, adEntCap, adEntSlotBlk, adEntGroupBlk;
  int32_t adSizeBlk, adStartBlk, adColBlk;

  /* ---- VARTABLE compaction ---- */
  int32_t slide;          // slide distance while SLIDEVECS adjusts pointers

  /* ---- stochastic state ---- */
  TvqGenStoch sp;

  /* ---- added by other developers: a marked block per developer below ---- */
  /* gen: the loaded matrix read back for the coefficient range check
     (READBACKMODEL): column starts (columns + 1), row of each nonzero,
     values, objective coefficients; released once the check ran. */
  int32_t readBackBlk[4];
};

/* ---- Row tables (the core's generated-row blocks) -------------------------- */
// Sizes every per-row table to n rows (frame and variable-list start n + 1);
// status from SETBLK (0 done).
void RESIZEROWS(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *status);
// Grows the row tables to max(n, 256) rows and initialises the new rows.
void GROWROWS(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *status);

/* ---- Generation driver and generator ---------------------------------------- */
// -1 when the model is generated (or unchanged, or absent), 0 when a message
// was raised. skipped := -1 when generation was skipped, 0 when regenerated.
int32_t GENMODEL(int32_t *wh, TVQTYPE *t, int32_t *nsub, int32_t *subList, int32_t *compiled,
                 int32_t *skipped, int32_t *viewLevel);
// One whole generation pass: -1 generated and loaded, 0 a message was raised.
int32_t GENERATOR(int32_t *wh, TVQTYPE *t, int32_t *nsub, int32_t *subList);

/* ---- Structural analysis -------------------------------------------------- */
// status 0 done, else a code the generator turns into a message.
void STRUCK_P(int32_t *wh, TVQTYPE *t, int32_t *nsel, int32_t *selList, int32_t *spare, int32_t *status);
// Makes stage numbers up to `stage` known: 0 done, 1 no room for the stage
// table, 2 negative stage or no room for the element and row stage tables.
void ADDSTAGES(int32_t *wh, TVQTYPE *t, int32_t *stage, int32_t *status);
// The fixed-variable reduction, one step of STRUCK_P over all rows so far:
// writes nfix, the first nfix positions of both orders and the values and
// states of the fixed elements; status as STRUCK_P's.
void FIXVARS(int32_t *wh, TVQTYPE *t, int32_t *status);

/* ---- Vector compaction and lookups -------------------------------------------- */
void SLIDEVECS(int32_t *wh, TVQTYPE *t);
int32_t LIBROW2ROW(int32_t *wh, TVQTYPE *t, int32_t *k);
int32_t LIBCOL2VAR(int32_t *wh, TVQTYPE *t, int32_t *k);
// 0 a value, 1 flagged (value 0), 2 out of range (ranges 1e30).
int32_t GETROWVALS(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *clean, double *value, double *inc,
                   double *dec);
int32_t GETVARVALS(int32_t *wh, TVQTYPE *t, int32_t *slot, int32_t *clean, double *value, double *inc,
                   double *dec);
/* RLSGENBLKS is declared with the core's neighbours. */

/* ---- Model sizes, statistics and class ------------------------------------------ */
void MODELSIZES(int32_t *wh, TVQTYPE *t, int32_t *nvars, int32_t *nnlvars, int32_t *nintvars, int32_t *ncons,
                int32_t *nnlcons, int32_t *nposd, int32_t *nnz, int32_t *nnlnz);
void CLASSSTATS(int32_t *wh, TVQTYPE *t, intptr_t *unit);

/* ---- SOS, cardinality and all-different packing ----------------------------------- */
// 0 done, 1 out of memory, 2 a member not an explicit column, 3 @CARD without
// cardinality, 4 bounds that do not suit the group.
void SOSSETDATA(int32_t *wh, TVQTYPE *t, int32_t *status);
void ALLDIFFDATA(int32_t *wh, TVQTYPE *t, int32_t *status);

/* ---- Accessors (re-read after anything that allocates) ------------------------------ */
namespace tavr::gm {
int32_t *row_tab(int32_t *wh, TVQTYPE *t, GenRowTable which);
double *row_dbl(int32_t *wh, TVQTYPE *t, GenRowDouble which);
int32_t *var_order(int32_t *wh, TVQTYPE *t);    // P, 0-based pointer: P[p - 1]
int32_t *var_inverse(int32_t *wh, TVQTYPE *t);  // Q, 0-based pointer: Q[slot - 1]
int32_t *frames(int32_t *wh, TVQTYPE *t);
int32_t *var_list(int32_t *wh, TVQTYPE *t);
}  // namespace tavr::gm

#endif

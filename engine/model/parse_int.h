/*
 * parse_int.h - inside the model compiler: the working state of one
 * MODELPARSE call and the actions and helpers its files share.
 */
#ifndef TAVR_PARSE_INT_H
#define TAVR_PARSE_INT_H

#include <stdint.h>

#include <string>
#include <vector>

#include "model/scanner.h"
#include "model/parselink.h"  // dlcomp: data-link statement state
#include "tvqtype.h"

namespace tavr::comp::parse {

constexpr int32_t kOpStackLimit = 385;
constexpr int32_t kMaxLoops = 31;
constexpr int32_t kMaxIndex = 48;
constexpr int32_t kNotBuilt = 132;  // reported as message 142: a construct this build does not compile

// Token numbers the actions test.
enum : int32_t {
  T_UMINUS = 3, T_NOT = 4, T_PLUS = 5, T_MINUS = 6, T_MAXEQ = 18, T_MINEQ = 19, T_END = 20,
  T_SEMI = 21, T_LE = 22, T_LCE = 23, T_LT = 24, T_EQ = 25, T_ECE = 26, T_GE = 27, T_GCE = 28,
  T_GT = 29, T_RPAREN = 30, T_COMMA = 31, T_SIZE = 37, T_FOR = 38, T_SUM = 39, T_MAX = 40,
  T_MIN = 41, T_PROD = 42, T_WRITEFOR = 43, T_LPAREN = 44, T_SMAX = 69, T_SMIN = 70, T_USER = 72,
  T_IN = 73, T_IFC = 97, T_WRITE = 92, T_STOP = 99, T_OKBOX = 100, T_PAUSE = 101, T_MULTINV = 117,
  T_WARN = 270, T_WHILE = 323, T_ELSE = 320, T_INSERT = 338, T_R = 279, T_RCMD = 363,
  T_SPSTGROW = 236, T_SPCHANCE = 334, T_BLOCKROW = 340, T_CALC = 309, T_CALCB = 310,
  T_SUBMODEL = 321, T_ENDSUBMODEL = 322, T_SPDISTTABLE = 263,
  T_SET = 98, T_DIVERT = 102, T_APISET = 104, T_SOLU = 213, T_SPMEAN = 266, T_SPMAX = 269,
  T_OLE = 273, T_ODBC = 274, T_TEXT = 275, T_READLN = 276, T_READRM = 277, T_INPUT = 278,
  T_QRAND = 282, T_STM2YMDHMS = 283, T_STM2YMD = 284, T_EIGEN = 285, T_CHOLESKY = 286,
  T_INVERSE = 287, T_TRANSPOSE = 288, T_REGRESS = 289, T_DETERMINANT = 290, T_QRFACTOR = 292,
  T_POINTER = 305, T_SMPI = 317, T_SMPS = 330, T_GENSCENE = 331, T_CHART = 333,
  T_SOLVERLOG = 364
};

constexpr int32_t kPshAtRef = 155;    // a whole attribute
constexpr int32_t kPshStRef = 156;    // a whole set
constexpr int32_t kRowVec = 160;      // a whole row
constexpr int32_t kPushSubm = 167;    // a submodel
constexpr int32_t kGenScen = 166;    // @GENSCENE( writes its code itself
constexpr int32_t kPushDefArg = 170;  // the "default value" placeholder of an empty argument

struct Entry {
  int32_t value, kind;
};

struct Loop {
  int32_t set = 0, openSet = 0;
  int32_t start = 0;       // position of the GETNEXT operand; negative while a '|' condition is open
  int32_t counterAtOpen = 0;
  int32_t depth = 0;       // PARENDEPTH at the open
  int32_t kind = 0;        // 0 plain, >= 1 repeated index names, -1 the last level of a split loop
  int32_t extra = 0;       // further levels of a split loop, closed with this one
  int32_t condjump = 0, condend = 0;
  bool counting = false;   // a level that counts the index names still expected
  int32_t expect = 0;
  int32_t firstIndex = 0;  // first index variable of the loop
  bool hadCond = false;
  // CALC control: a @WHILE( level (set -999) and the @BREAK jump words to
  // patch when the loop closes.
  bool isWhile = false;
  std::vector<int32_t> breaks;
};

// One open @IFC( of a CALC unit: 1 condition open, 2 in the then-part, 3 in
// the @ELSE part; the bracket depth it opened at; the jump word to patch.
struct IfcLevel {
  int32_t state = 1, depth = 0, jump = -1;
};

// The working state of one call.
// One value slot of a DATA or INIT row.
struct DataSlot {
  int32_t kind = 3;      // 3 waiting for a value, 4 primitive-set column, 5 derived-set component,
                         // 1 after a number, 2 after "?"
  int32_t target = 0;    // 0 scalar, 4 attribute, 12 set
  int32_t next = 0;      // next variable slot to receive a value
  int32_t stride = 1;
  int32_t set = 0;       // set column: its set; derived component: the primitive parent
  int32_t attr = 0;      // attribute number
  int32_t position = 0;  // component position in a derived-set column
  double last = 0.0;           // the value read last (copied onward when one row fills all)
  std::vector<double> vals;    // values held until the row count is known
  std::vector<int32_t> kinds;  // their kinds (6 value, 5 asked, 0 none)
};

// The state of one DATA or INIT statement.
struct DataStmt {
  std::vector<std::string> cols;  // the names before "=" (64 characters each)
  std::vector<DataSlot> slots;
  int32_t stmtSet = -1;           // -1 none yet, 0 scalars only, else the set
  bool mixed = false;
  int64_t expected = 0;
  int32_t valuesRead = 0;
  int32_t setColumns = 0;
  bool sizeByData = false;
  int32_t minus = 0;
  int32_t newMembers = 0;         // primitive members the statement added
  int32_t lastSet = 0;            // the set of the statement's last column
  bool frame = false;             // data-frame form: rows of a member and one value per member of T
  int32_t frameWidth = 0;         // values per row in that form: |T| + 1
};

struct Parse {
  int32_t *wh;
  TVQTYPE *t;
  TvqCompiler &c;
  const ModelText &mt;
  int32_t &modptr;
  int32_t state = 0, prevState = 0, curToken = 0;
  std::vector<Entry> ops;
  int32_t parenDepth = 0, relCode = -16, lastCode = -1024, rowCount = 0, lhsCount = 0;
  bool rowStarted = false, rowDeferred = false, subscriptable = false;
  std::vector<Loop> loops;
  int32_t openConds = 0;
  int32_t loopVars = 0;
  int32_t calcFlag = 0;
  int32_t defArgDone = 0;     // an omitted file name of @TEXT( ... compiled as PUSHDEFARG
  int32_t outState = -1;      // CALC output statement: -1 none under way, else its progress
  int32_t outCount = 0, outValues = 0;
  int32_t calcLinkToken = 0;  // the link token of the CALC output statement under way
  int32_t linkArgs = 0;       // the argument count of that statement's link call
  int32_t outlineMode = 0;  // the caller's outline level: 1 or more admits named sections
  int32_t threadSafe = 1;
  int32_t symStart = 0;
  int32_t entryMark = 0;
  bool done = false;       // the unit ended (status in nerr)
  int32_t nerr = 0;
  Symbol sym;
  DataStmt data;
  // CALC units: open @IFC( levels, the @IFC( condition still before its ':',
  // the procedure whose body is compiled, the count word and names of a
  // command's submodel list, the parameter count at PROCEDURE, and a
  // statement that is an output call (it needs no relation).
  std::vector<IfcLevel> ifc;
  bool ifcOpen = false;
  int32_t procFlag = 0;
  int32_t subListPos = 0, subListCount = 0;
  int32_t paramMark = 0;
  bool calcOutput = false;
  LinkStmt link;  // dlcomp: the data-link statement under way

  Parse(int32_t *w, TVQTYPE *tv, const ModelText &m, int32_t &mp)
      : wh(w), t(tv), c(tv->comp), mt(m), modptr(mp) {}

  int32_t loopLevel() const {
    int32_t n = 0;
    for (const Loop &l : loops)
      if (!l.counting) ++n;
    return n;
  }
  Loop *innerLoop() {
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
      if (!it->counting) return &*it;
    return nullptr;
  }
};

void emit(Parse &p, int32_t word);
void emit_code(Parse &p, int32_t code);
void emit_double(Parse &p, double v);
void emit_text(Parse &p, const std::string &s);
void patch(Parse &p, int32_t pos, int32_t v);
void emit_linemark(Parse &p);
bool fail(Parse &p, int32_t status);
char peek(Parse &p);
void push(Parse &p, int32_t value, int32_t kind);
bool top_is_token(const Parse &p, int32_t token);
bool top_is_body_frame(const Parse &p);
int32_t op_code(int32_t token);
void flush(Parse &p);
void put_text2(Parse &p, const char *name, int32_t n);
void name_in_use(Parse &p);
[[nodiscard]] int32_t grow_set_tables(Parse &p, int32_t need);
int32_t set_members(Parse &p, int32_t s);
[[nodiscard]] int32_t build_set(Parse &p, int32_t s);
bool implicit_subscripts(Parse &p, int32_t d);
bool statement_closing_code(int32_t code);
bool calc_statement_code(int32_t code);
void end_check(Parse &p);
bool end_flush(Parse &p, bool forRelation);
void clear_row(Parse &p);
void statement_end(Parse &p, bool atEnd);
bool operand_name(Parse &p);
bool action_operand(Parse &p);
bool action_binary(Parse &p);
bool action_unary(Parse &p);
bool action_relation(Parse &p);
bool action_objective(Parse &p);
bool open_function(Parse &p, int32_t token, int32_t relCode);
bool action_function(Parse &p);
bool action_warn(Parse &p);
bool loop_push(Parse &p, int32_t token);
bool action_aggregate(Parse &p);
bool action_for(Parse &p);
bool action_loop_set(Parse &p);
bool action_index_open(Parse &p);
bool action_index_name(Parse &p);
bool action_index_comma(Parse &p);
bool action_index_close(Parse &p);
bool action_condition(Parse &p);
bool action_colon(Parse &p);
bool one_operand_count(int32_t token);
bool close_loop(Parse &p, int32_t token);
bool action_rparen(Parse &p);
bool action_comma(Parse &p);
bool action_subscript_open(Parse &p);
bool action_rowname_open(Parse &p);
bool action_rowname(Parse &p);
bool action_rowname_close(Parse &p);
bool read_name_here(Parse &p, char *name);
bool action_size(Parse &p);
bool action_parent_index(Parse &p);
bool action_in(Parse &p);
bool action_title(Parse &p);
int32_t t_block_words(Parse &p, int32_t blk);
bool action_sets_open(Parse &p);
bool action_set_name(Parse &p);
bool action_parent(Parse &p);
bool action_set_colon(Parse &p);
bool action_attribute(Parse &p);
bool action_set_end(Parse &p);
bool action_primitive_list(Parse &p);
bool action_primitive_member(Parse &p);
// Expands a member range of primitive set s that had `before` members when
// its first name was entered last; 0 or the compiler status.
[[nodiscard]] int32_t expand_range(Parse &p, int32_t s, int32_t before, const char *last);
bool action_set_range(Parse &p);
bool action_derived_list(Parse &p);
bool action_derived_member(Parse &p);
bool action_list_close(Parse &p);
bool action_sets_close(Parse &p);
bool action_set_condition(Parse &p);
bool action_semicolon(Parse &p);
bool action_end(Parse &p);
bool no_action_state(int32_t s);
bool state_only(int32_t s);
bool run_action(Parse &p);
void symbol_loop(Parse &p);
void prologue(Parse &p, int32_t token);
bool empty_unit(Parse &p);
const char *name_of(const Parse &p);
[[nodiscard]] int32_t add_scalar(Parse &p, const char *name, int32_t &index);
[[nodiscard]] int32_t alloc_elements(Parse &p, int32_t s);
bool data_action(Parse &p);
int32_t member_position(Parse &p, const char *name);
void emit_membership_test(Parse &p, const Loop &l);
void end_level(Parse &p, const Loop &l, int32_t token);
void drop_level(Parse &p);
bool action_distribution_table(Parse &p);
bool action_empty_argument(Parse &p);
bool action_link_value(Parse &p);
bool action_link_output(Parse &p);
bool action_matrix_function(Parse &p);
bool action_posd(Parse &p);  // gen: @POSD( declaration (states 146, 147, 149)
[[nodiscard]] int32_t add_tuple(Parse &p, int32_t s, const int32_t *tuple, int32_t d);
bool data_nonum(const Parse &p);
// Reads "name :" after the blank form of a section word ("DATA ", "SETS ", ...).
bool named_section(Parse &p);

// CALC sections, commands, submodels, procedures and control statements
// (parsecalc.cpp).
constexpr int32_t T_BREAKF = 335;  // @BREAK( (the function form)
constexpr int32_t T_INTEGRAL = 361;
bool calc_action(Parse &p);           // the actions of the CALC states
bool calc_colon(Parse &p);            // ':' ending an @IFC( or @WHILE( condition
bool calc_close(Parse &p, int32_t token);  // ')' closing an @IFC( or @WHILE(
bool calc_break(Parse &p);            // @BREAK and @BREAK(
// Patches the @BREAK jumps of a closing loop to `target`; false (status 250)
// when the loop is not one @BREAK may leave.
bool calc_patch_breaks(Parse &p, const Loop &l, int32_t token, int32_t target);
bool calc_proc_operand(Parse &p, int32_t idx);
bool calc_param_operand(Parse &p, int32_t idx);

}  // namespace tavr::comp::parse

#endif

/*
 * syntax_colour.cpp - the language's syntax colouring, window-free: the
 * keyword table, the one-pass scan that finds keywords and comments in a
 * range of model text, the statement range around an edit that an
 * incremental pass recolours, and the search for a parenthesis's partner.
 */
#include "syntax_colour.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tavro {

namespace {

/* The keywords in the order of their definition; the table the view searches
   is this list sorted by byte order. */
const char *const kKeywordDefinitions[] = {
    "@SIZE", "@FOR", "@SUM", "@MAX", "@MIN", "@ABS", "@SIN", "@COS",
    "@TAN", "@LOG", "@EXP", "@FPA", "@FPL", "@PSN", "@PSL", "@PBN",
    "@PEL", "@PEB", "@PPS", "@PPL", "@PFS", "@PTD", "@PCX", "@PFD",
    "@LGM", "@SIGN", "@FLOOR", "@PHG", "@WRAP", "@SMAX", "@SMIN", "@RAND",
    "@USER", "@IN", "@GIN", "@BND", "@BIN", "@FREE", "@WARN", "@INTEGRAL",
    "@IMPORT", "@WKX", "@OLE", "@ODBC", "@TEXT", "@INDEX", "DATA", "ENDDATA",
    "SETS", "ENDSETS", "INIT", "ENDINIT", "TITLE", "@STATUS", "@DUAL", "@RANGEU",
    "@RANGED", "@PRIORITY", "@POINTER", "END", "MODEL", "MIN", "MAX", "@QRAND",
    "@IF", "@FILE", "@WRITE", "@FORMAT", "@STRLEN", "@ITERS", "@NAME", "@WRITEFOR",
    "@RIM", "@NONZ", "@TYPE", "@CLASS", "CALC", "ENDCALC", "PROCEDURE", "ENDPROCEDURE",
    "@PROD", "@NEWLINE", "@SQRT", "@POW", "@MOD", "@SQR", "@TABLE", "@IFC",
    "@ELSE", "@INT", "@ROUND", "@ROUNDUP", "@ROUNDDOWN", "@SOLVE", "SUBMODEL", "ENDSUBMODEL",
    "@WHILE", "@SET", "@GEN", "@PIC", "@SMPI", "@STOP", "@PAUSE", "@OKBOX",
    "@BREAK", "@DIVERT", "@RELEASE", "@APISET", "@NORMSINV", "@SEMIC", "@SOS1", "@SOS2",
    "@SOS3", "@CARD", "@NORMSDENS", "@NORMINV", "@TRIAINV", "@EXPOINV", "@UNIFINV", "@MULTINV",
    "@SINH", "@COSH", "@TANH", "@ASINH", "@ACOSH", "@ATANH", "@LOGB", "@RANK",
    "@TIME", "@OBJBND", "@SOLU", "@LOG10", "@CHART", "@YMD2STM", "@STM2YR", "@STM2MON",
    "@STM2DAY", "@STM2HR", "@STM2MIN", "@STM2SEC", "@STM2DWK", "@STMNOW", "@ATAN2", "@ATAN",
    "@ACOS", "@ASIN", "@DEBUG", "@SPSTGVAR", "@SPSTGRNDV", "@SPTABLESHAPE", "@SPTABLEOUTC",
    "@SPTABLEINST",
    "@SPTABLERNDV", "@SPDISTNORM", "@SPSAMPSIZE", "@SPSTGROW", "@SPDISTUNIF", "@SPDISTTRIA",
    "@SPDISTBINO", "@SPDISTPOIS",
    "@SPDISTCHIS", "@SPDISTEXPO", "@SPDISTFDST", "@SPDISTGEOM", "@SPDISTHYPG", "@SPDISTSTUT",
    "@SPLOADSCENE", "@SPNUMSCENE",
    "@SPPRBSCENE", "@GENDUAL", "@GENXDET", "@SMPS", "@PI", "@SPDISTNEGB", "@SPDISTLOGR", "@SPDISTBETA",
    "@SPDISTCACY", "@SPDISTGAMM", "@SPDISTGMBL", "@SPDISTLAPL", "@SPDISTLOGN", "@SPDISTLGST",
    "@SPDISTPRTO", "@SPDISTWEIB",
    "@SPDISTBTBN", "@SPDISTSMST", "@GENSCENE", "@SPCORRPEARSON", "@SPCORRKENDALL", "@SPCORRSPEARMAN",
    "@SPDISTTABLE", "@STATS",
    "@SPCHANCE", "@PBETAPDF", "@PCACYPDF", "@PCHISPDF", "@PEXPOPDF", "@PFDSTPDF", "@PGAMMPDF",
    "@PGMBLPDF",
    "@PLAPLPDF", "@PLGSTPDF", "@PLOGNPDF", "@PNORMPDF", "@PPRTOPDF", "@PSTUTPDF", "@PTRIAPDF",
    "@PUNIFPDF",
    "@PWEIBPDF", "@PBINOPDF", "@PGEOMPDF", "@PHYPGPDF", "@PLOGRPDF", "@PNEGBPDF", "@PPOISPDF",
    "@PBETAINV",
    "@PCACYINV", "@PCHISINV", "@PEXPOINV", "@PFDSTINV", "@PGAMMINV", "@PGMBLINV", "@PLAPLINV",
    "@PLGSTINV",
    "@PLOGNINV", "@PNORMINV", "@PPRTOINV", "@PSTUTINV", "@PTRIAINV", "@PUNIFINV", "@PWEIBINV",
    "@PBINOINV",
    "@PGEOMINV", "@PHYPGINV", "@PLOGRINV", "@PNEGBINV", "@PPOISINV", "@PBETACDF", "@PCACYCDF",
    "@PCHISCDF",
    "@PEXPOCDF", "@PFDSTCDF", "@PGAMMCDF", "@PGMBLCDF", "@PLAPLCDF", "@PLGSTCDF", "@PLOGNCDF",
    "@PNORMCDF",
    "@PPRTOCDF", "@PSTUTCDF", "@PTRIACDF", "@PUNIFCDF", "@PWEIBCDF", "@PBINOCDF", "@PGEOMCDF",
    "@PHYPGCDF",
    "@PLOGRCDF", "@PNEGBCDF", "@PPOISCDF", "@PBTBNPDF", "@PBTBNCDF", "@PBTBNINV", "@PSMSTCDF",
    "@PSMSTPDF",
    "@PSMSTINV", "@INSERT", "@BLOCKROW", "@CHARTBAR", "@CHARTBUBBLE", "@CHARTCURVE", "@CHARTCONTOUR",
    "@CHARTHISTO",
    "@CHARTLINE", "@CHARTNETNODE", "@CHARTNETARC", "@CHARTPIE", "@CHARTRADAR", "@CHARTSCATTER",
    "@CHARTSURFACE", "@CHARTPCURVE",
    "@CHARTPSURFACE", "@CHARTPCONTOUR", "@SPMEAN", "@SPSTDDEV", "@SPMIN", "@SPMAX", "@POSD",
    "@CHARTTORNADO",
    "@SORT", "@EIGEN", "@CHOLESKY", "@INVERSE", "@TRANSPOSE", "@DETERMINANT", "@REGRESS", "@STM2YMD",
    "@MTXMUL", "@READLN", "@READRM", "@NEXTKBEST", "@QRFACTOR", "@CHARTSPACETIME", "@ALLDIFF",
    "@CHARTSVBAR",
    "@CHARTSHBAR", "@CHARTGANTT", "@RCMD", "@SIGNPOWER", "@LMTD", "@RLMTD", "@SOLVERLOG", "@R",
    "@NULLSET", "@INPUT", "@VERSION", "@NEXTALTOPT",};

constexpr size_t kKeywordCount = sizeof(kKeywordDefinitions) / sizeof(kKeywordDefinitions[0]);
static_assert(kKeywordCount == 316, "the keyword table holds 316 entries");

bool ByteLess(const char *a, const char *b) {
  return std::strcmp(a, b) < 0;  // strcmp compares as unsigned char
}

const std::vector<const char *> &SortedTable() {
  static const std::vector<const char *> table = [] {
    std::vector<const char *> t(kKeywordDefinitions, kKeywordDefinitions + kKeywordCount);
    std::sort(t.begin(), t.end(), ByteLess);
    return t;
  }();
  return table;
}

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool WordStart(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '@' || c == '_'; }
inline bool WordPart(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }

}  // namespace

size_t KeywordCount() { return kKeywordCount; }

const std::vector<const char *> &SortedKeywords() { return SortedTable(); }

bool IsKeyword(const std::string &word) {
  if (word.empty() || word.size() > kMaxKeywordLength) return false;
  std::string upper(word);
  for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto &t = SortedTable();
  return std::binary_search(t.begin(), t.end(), upper.c_str(), ByteLess);
}

std::vector<ColourRun> ScanColourRuns(const std::string &rangeText, size_t *openCommentAt) {
  enum class State { kNormal, kComment, kDoubleQuoted, kSingleQuoted };
  std::vector<ColourRun> runs;
  // Bytes outside the positive signed-char range read as '?', so that a
  // non-ASCII letter never joins a word.
  std::string text(rangeText);
  for (char &c : text) {
    if (static_cast<signed char>(c) <= 0) c = '?';
  }
  State state = State::kNormal;
  size_t commentStart = 0;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    switch (state) {
      case State::kNormal:
        if (c == '!') {
          state = State::kComment;
          commentStart = i;
          ++i;
        } else if (c == '"') {
          state = State::kDoubleQuoted;
          ++i;
        } else if (c == '\'') {
          state = State::kSingleQuoted;
          ++i;
        } else if (WordStart(c)) {
          size_t j = i + 1;
          while (j < n && WordPart(text[j])) ++j;
          if (IsKeyword(text.substr(i, j - i))) runs.push_back({i, j - i, ColourFormat::kKeyword});
          i = j;
        } else {
          ++i;
        }
        break;
      case State::kComment:
        if (c == ';') {
          runs.push_back({commentStart, i + 1 - commentStart, ColourFormat::kComment});
          state = State::kNormal;
        }
        ++i;
        break;
      case State::kDoubleQuoted:
        if (c == '"' || c == '\n') state = State::kNormal;
        ++i;
        break;
      case State::kSingleQuoted:
        if (c == '\'' || c == '\n') state = State::kNormal;
        ++i;
        break;
    }
  }
  if (openCommentAt) *openCommentAt = state == State::kComment ? commentStart : kNoOpenComment;
  return runs;
}

namespace {

/* Position of the last ';' before `pos`, or npos; read line by line as the
   editor hands lines of at most 8000 characters. */
size_t LastSemicolonBefore(const std::string &text, size_t pos) {
  if (pos == 0) return std::string::npos;
  return text.rfind(';', pos - 1);
}

}  // namespace

void StatementRangeAroundEdit(const std::string &text, long editStart, long editEnd, long grownBy, long *from,
                              long *to) {
  const long length = static_cast<long>(text.size());
  long start = editStart;
  if (grownBy > 0) start -= grownBy + 1;
  start = std::clamp(start, 0L, length);
  const size_t semi = LastSemicolonBefore(text, static_cast<size_t>(start));
  *from = semi == std::string::npos ? 0 : static_cast<long>(semi) + 1;
  const long end = std::clamp(editEnd, 0L, length);
  const size_t after = text.find(';', static_cast<size_t>(end));
  *to = after == std::string::npos ? length : static_cast<long>(after) + 1;
}

std::string BlankCommentsAndStrings(const std::string &text) {
  std::string out(text);
  size_t i = 0;
  const size_t n = out.size();
  while (i < n) {
    const char c = out[i];
    if (c == '!') {
      size_t j = i;
      while (j < n && out[j] != ';') out[j++] = ' ';
      if (j < n) out[j++] = ' ';
      i = j;
    } else if (c == '"' || c == '\'') {
      const size_t close = out.find(c, i + 1);
      if (close == std::string::npos) {
        ++i;  // an unmatched quote hides nothing
        continue;
      }
      for (size_t j = i; j <= close; ++j) out[j] = ' ';
      i = close + 1;
    } else {
      ++i;
    }
  }
  return out;
}

long MatchingParenthesis(const std::string &prepared, long pos) {
  if (pos < 0 || pos >= static_cast<long>(prepared.size())) return -1;
  const char c = prepared[static_cast<size_t>(pos)];
  int depth = 0;
  if (c == '(') {
    for (long i = pos; i < static_cast<long>(prepared.size()); ++i) {
      if (prepared[static_cast<size_t>(i)] == '(') ++depth;
      if (prepared[static_cast<size_t>(i)] == ')' && --depth == 0) return i;
    }
  } else if (c == ')') {
    for (long i = pos; i >= 0; --i) {
      if (prepared[static_cast<size_t>(i)] == ')') ++depth;
      if (prepared[static_cast<size_t>(i)] == '(' && --depth == 0) return i;
    }
  }
  return -1;
}

}  // namespace tavro

/*
 * instrcode.cpp - the compiled instruction code: listing names of the codes
 * -67..337, the code each language token produces, and the stepping rule by
 * which every reader walks a list one instruction at a time.
 */
#include "instrcode.h"

namespace tavr::comp {
namespace {
const char *const kNames[kMaxCode - kMinCode + 1] = {
    "ALLDIFF", "SPDSTSMST", "BLOCKROW", "SPDSTBTBN", "STOPGEN", "BEGINGEN", "PRIORITY",
    "SPDISTTABLE", "BEGSUBSCR", "ENDSUBSCR", "SPDSTWILCOX", "SPDSTWEIBUL", "SPDSTSTBLPAR",
    "SPDSTPARETO", "SPDSTLOGIST", "SPDSTLOGNORM", "SPDSTLAPLACE", "SPDSTGUMBEL", "SPDSTGAMMA",
    "SPDSTCAUCHY", "SPDSTBETA", "SPDSTLOGR", "SPDSTNEGBINO", "SPDSTSTUDT", "SPDSTHYPRGEO",
    "SPDSTGEOM", "SPDSTFDIST", "SPDSTEXPO", "SPDSTCHIS", "SPDSTPOIS", "SPDSTBINO", "SPDSTTRIA",
    "SPDSTUNIF", "SPCORRLSPEAR", "SPCORRLKEND", "SPCORRLPEAR", "SPSTGROW", "SPSMPSIZ",
    "SPDSTNRM", "SPTBLINST", "SPTBLOUTC", "SPTBLRNDV", "SPTBLSHAPE", "SPSTGRND", "SPSTGVAR",
    "CARD", "SOS3", "SOS2", "SOS1", "SEMIC", "NOP", "LINEMARK", "NOP )", "SUBND", "SLBND",
    "WARN", "BIN", "FREE", "IMPORT", "BND", "ROWNAME", "GIN", "BEGCND", "ENDCND", "BEGFOR",
    "ENDFOR", "BEGROW", "ENDROW", "PUSHN", "PUSHV", "PUSHS", "PUSHX", "PUSHZ", "SETUP",
    "GETNEXT", "GOTO", "IFGOTO", "POPSET", "PUSH INF", "PUSH ATX", "PUSH STR", "WRITEFOR",
    "PUSHSETN", "PUSHSR", "SOLVE", "", "", "", "NEGATE", "NOT", "", "", "", "", "", "", "", "",
    "ADD", "SUB", "MUL", "DIV", "POW", "CMPEQ", "CMPNE", "CMPLE", "CMPGE", "CMPLT", "CMPGT",
    "AND", "OR", "MAX", "MIN", "", "", "", "", "", "ABS", "SIN", "COS", "TAN", "LOG", "EXP",
    "FPA", "FPL", "PSN", "PSL", "PBN", "PEL", "PEB", "PPS", "PPL", "PFS", "PTD", "PCX", "PFD",
    "LGM", "SIGN", "FLOOR", "PHG", "WRAP", "SMAX", "SMIN", "RAND", "USER", "IN", "IF", "SQRT",
    "POW", "SQR", "MOD", "DUAL", "STATUS", "RANGEU", "RANGED", "FORMAT", "STRLEN", "NEWLINE",
    "ITERS", "NAME", "WRITE", "INDEX", "NONZ", "TYPE", "CLASS", "IFC", "SET", "STOP", "OKBOX",
    "PAUSE", "DIVERT", "RELEASE", "APISET", "NORMSINV", "LOG10", "PI", "ATAN2", "ATAN", "ASIN",
    "ACOS", "NORMSDENS", "NORMINV", "TRIAINV", "EXPOINV", "UNIFINV", "MULTINV", "SINH", "COSH",
    "TANH", "ASINH", "ACOSH", "ATANH", "LOGB", "TIME", "OBJBND", "SOLU", "SPLDSCEN",
    "SPNMSCEN", "SPPRSCEN", "", "", "", "", "", "", "", "PROCPTR", "OLE", "ODBC", "TEXT", "",
    "", "", "", "", "", "DEBUG", "PICTURE", "SMPI", "GEN", "RANK", "PSHATREF", "PSHSTREF", "",
    "", "POINTER", "ROWVEC", "SIZE", "DUPETOS", "GENXDE", "GENDUAL", "SMPS", "GENSCEN",
    "PUSHSUBM", "STATS", "CHART", "PUSHDEFARG", "PBETAPDF", "PCACYPDF", "PCHISPDF", "PEXPOPDF",
    "PFDSTPDF", "PGAMMPDF", "PGMBLPDF", "PLAPLPDF", "PLGSTPDF", "PLOGNPDF", "PNORMPDF",
    "PPRTOPDF", "PSTUTPDF", "PTRIAPDF", "PUNIFPDF", "PWEIBPDF", "PBINOPDF", "PGEOMPDF",
    "PHYPGPDF", "PLOGRPDF", "PNEGBPDF", "PPOISPDF", "PBETAINV", "PCACYINV", "PCHISINV",
    "PEXPOINV", "PFDSTINV", "PGAMMINV", "PGMBLINV", "PLAPLINV", "PLGSTINV", "PLOGNINV",
    "PNORMINV", "PPRTOINV", "PSTUTINV", "PTRIAINV", "PUNIFINV", "PWEIBINV", "PBINOINV",
    "PGEOMINV", "PHYPGINV", "PLOGRINV", "PNEGBINV", "PPOISINV", "PBETACDF", "PCACYCDF",
    "PCHISCDF", "PEXPOCDF", "PFDSTCDF", "PGAMMCDF", "PGMBLCDF", "PLAPLCDF", "PLGSTCDF",
    "PLOGNCDF", "PNORMCDF", "PPRTOCDF", "PSTUTCDF", "PTRIACDF", "PUNIFCDF", "PWEIBCDF",
    "PBINOCDF", "PGEOMCDF", "PHYPGCDF", "PLOGRCDF", "PNEGBCDF", "PPOISCDF", "PBTBNPDF",
    "PBTBNINV", "PBTBNCDF", "PSMSTPDF", "PSMSTINV", "PSMSTCDF", "", "", "", "", "", "", "",
    "CONVEXROW", "QCONVEXROW", "CONCAVEROW", "SPCHANCE", "EXECPROC", "INSERT", "CHARTBAR",
    "CHARTBUBBLE", "CHARTCONTOUR", "CHARTCURVE", "CHARTHIST", "CHARTLINE", "CHARTNETARC",
    "CHARTNETNODE", "CHARTPIE", "CHARTRADAR", "CHARTSCATTER", "CHARTSURFACE", "CHARTPCURVE",
    "CHARTPCONTOU", "CHARTPSURFAC", "CHARTTORNADO", "CHARTSPACETI", "CHARTSVBAR", "CHARTSHBAR",
    "CHARTGANTT", "", "", "", "", "YMD2STM", "STM2YR", "STM2MON", "STM2DAY", "STM2HR",
    "STM2MIN", "STM2SEC", "STM2DWK", "STMNOW", "", "", "", "", "", "TABLE", "INTEGRAL", "INT",
    "ROUND", "ROUNDUP", "ROUNDDOWN", "", "SPMEAN", "SPSTDDEV", "SPMIN", "SPMAX", "SORT", "",
    "", "", "", "", "STM2YMDHMS", "EIGEN", "CHOLESKY", "INVERT", "TRANSPOSE", "DETERM_MTX",
    "DETERM_SCLR", "REGRESS", "QRAND", "MTXMUL", "PUSHDUMMYVAR", "ENDPROC", "ITERATESET",
    "READLN", "READRM", "NEXTKBEST", "QRFACTOR", "RCMD", "R", "LMTD", "RLMTD", "SIGNPOWER",
    "SOLVERLOG", "NULLSET", "GET", "VERSION", "NEXTALTOPT"};

bool reserved(int32_t c) { return (c >= 18 && c <= 20) || (c >= 23 && c <= 30) || (c >= 46 && c <= 50); }

int32_t code_of_token(int32_t t) {
  if (t == 4) return 22;
  if (t >= 5 && t <= 17) return t + 26;
  if (t >= 45 && t <= 78) return t + 6;
  if (t >= 79 && t <= 81) return 330 + (t - 79);
  if (t >= 82 && t <= 88) return t + 3;
  if (t == 89) return 255;
  if (t >= 90 && t <= 124) return t + 2;
  if (t >= 125 && t <= 133) return t + 155;
  if (t >= 134 && t <= 155) return t + 37;
  if (t >= 158 && t <= 179) return t + 35;
  if (t >= 182 && t <= 203) return t + 33;
  if (t == 156) return 237;
  if (t == 180) return 238;
  if (t == 204) return 239;
  if (t == 157) return 240;
  if (t == 181) return 241;
  if (t == 205) return 242;
  if (t >= 206 && t <= 209) return t + 90;
  if (t == 210) return 127;
  if (t == 211) return 336;
  if (t >= 212 && t <= 216) return t - 84;
  switch (t) {
    case 217: return -6;
    case 218: return -8;
    case 219: return -11;
    case 220: return -61;
    case 221: return -10;
    case 222: return -18;
    case 223: return -19;
    case 224: return -20;
    case 225: return -21;
    case 226: return -22;
    case 227: return -67;
    default: break;
  }
  if (t >= 228 && t <= 236) return -23 - (t - 228);
  if (t >= 237 && t <= 262) return 205 - t;
  if (t == 263) return -60;
  if (t == 264) return -64;
  if (t == 265) return -66;
  if (t >= 266 && t <= 269) return t + 35;
  if (t == 270) return -12;
  if (t >= 273 && t <= 275) return 141 + (t - 273);
  switch (t) {
    case 276: return 324;
    case 277: return 325;
    case 278: return 335;
    case 279: return 329;
    case 280: return 294;
    case 281: return 95;
    case 282: return 319;
    case 283: case 284: return 311;
    case 285: return 312;
    case 286: return 313;
    case 287: return 314;
    case 288: return 315;
    case 289: return 318;
    case 290: return 316;
    case 291: return 320;
    case 292: return 327;
    case 305: return 159;
    case 313: return 17;
    case 314: return 150;
    case 315: return 153;
    case 316: return 151;
    case 317: return 152;
    case 318: return 326;
    case 319: return 337;
    case 326: return 154;
    case 327: return 305;
    case 328: return 164;
    case 329: return 163;
    case 330: return 165;
    case 332: return 168;
    case 333: return 169;
    case 334: return 253;
    case 335: return 254;
    case 338: return 255;
    case 339: return 334;
    case 340: return -65;
    case 361: return 295;
    case 363: return 328;
    case 364: return 333;
    default: break;
  }
  if (t >= 341 && t <= 360) return t - 85;
  return kNoCode;
}

int32_t one_operand(int32_t c) {
  switch (c) {
    case -60: case -16: case -15: case -7: case 0: case 2: case 4: case 5: case 6: case 7: case 8:
    case 9: case 12: case 14: case 15: case 16: case 75: case 76: case 78: case 119: case 79:
    case 255: case 94: case 100: case 101: case 102: case 103: case 104: case 106: case 129:
    case 95: case 140: case 152: case 165: case 166: case 155: case 317: case 156: case 160:
    case 167: case 169: case 253: case 254: case 294: case 319: case 328: case 333: case 311:
    case 312: case 313: case 314: case 315: case 316: case 318: case 327: case 321: case 334:
    case 161:  // SIZE carries its set number
      return 1;
    default:
      return (c >= 256 && c <= 275) ? 1 : 0;
  }
}

bool is_link(int32_t c) {
  return c == 141 || c == 142 || c == 143 || c == 159 || c == 324 || c == 325 || c == 329 || c == 335;
}
bool is_solve_family(int32_t c) {
  return c == 17 || c == 150 || c == 151 || c == 153 || c == 163 || c == 164 || c == 168;
}
}  // namespace

const char *code_name(int32_t c) {
  if (c < kMinCode || c > kMaxCode) return "";
  if (reserved(c)) return "X";
  return kNames[c - kMinCode];
}

bool code_valid(int32_t c) { return c >= kMinCode && c <= kMaxCode && kNames[c - kMinCode][0] != '\0'; }

int32_t token_code(int32_t token) {
  if (token < 0 || token > 364) return kNoCode;
  return code_of_token(token);
}

int32_t next_instruction(const int32_t *list, int32_t p, int32_t last) {
  auto at = [&](int32_t q) { return q >= 1 && q <= last ? list[q - 1] : 0; };
  int32_t c = at(p);
  if (!code_valid(c)) return -1;
  if (c == 1 || c == 3) return p + 3;
  if (c == 13) {
    int32_t n = at(p + 1);
    return p + 2 + (n > 0 ? (n + 3) / 4 : 0);
  }
  if (is_solve_family(c)) return p + 2 + (at(p + 1) > 0 ? at(p + 1) : 0);
  if (c == 154 || c == 305) return p + 2 + 2 * (at(p + 1) > 0 ? at(p + 1) : 0);
  if (is_link(c)) {
    int32_t m = at(p + 3);
    if (at(p + 1) == 0 || m < 1) return p + 4;
    int32_t q = p + 4, counted = 0;
    while (counted < m && q <= last) {
      if (at(q) != -16) ++counted;
      q += 2;
    }
    return q;
  }
  if (c == 323) {
    int32_t q = p + 2;
    for (int k = 0; k < 2; ++k) {
      int32_t n = at(q);
      q += 1 + (n > 0 ? (n + 3) / 4 : 0);
    }
    return q;
  }
  return p + 1 + one_operand(c);
}

}  // namespace tavr::comp

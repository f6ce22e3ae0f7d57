/*
 * tokens.cpp - the vocabulary of the modelling language: the texts of its
 * 364 tokens packed in token order with their start positions, and the
 * per-token tables of argument counts, model-statement permission, thread
 * safety and operator priority.
 */
#include "tokens.h"

namespace tavr::comp {
namespace {
const char kTokenText[] =
    "!1!2!3#NOT#+-*/^#EQ##NE##LE##GE##LT##GT##AND##OR#MAX=MIN=END;<=<C=<==C=>=>C=>),:|&[]@SIZE("
    "@FOR(@SUM(@MAX(@MIN(@PROD(@WRITEFOR((@ABS(@SIN(@COS(@TAN(@LOG(@EXP(@FPA(@FPL(@PSN(@PSL("
    "@PBN(@PEL(@PEB(@PPS(@PPL(@PFS(@PTD(@PCX(@PFD(@LGM(@SIGN(@FLOOR(@PHG(@WRAP(@SMAX(@SMIN("
    "@RAND(@USER(@IN(@IF(@SQRT(@POW(@SQR(@MOD(@LMTD(@RLMTD(@SIGNPOWER(@DUAL(@STATUS(@RANGEU("
    "@RANGED(@FORMAT(@STRLEN(@NEWLINE(@SYSTEM(@ITERS(@NAME(@WRITE(@RIM(@NONZ(@TYPE(@CLASS(@IFC("
    "@SET(@STOP(@OKBOX(@PAUSE(@DIVERT(@RELEASE(@APISET(@NORMSINV(@LOG10(@PI(@ATAN2(@ATAN(@ASIN("
    "@ACOS(@NORMSDENS(@NORMINV(@TRIAINV(@EXPOINV(@UNIFINV(@MULTINV(@SINH(@COSH(@TANH(@ASINH("
    "@ACOSH(@ATANH(@LOGB(@YMD2STM(@STM2YR(@STM2MON(@STM2DAY(@STM2HR(@STM2MIN(@STM2SEC(@STM2DWK("
    "@STMNOW(@PBETAPDF(@PCACYPDF(@PCHISPDF(@PEXPOPDF(@PFDSTPDF(@PGAMMPDF(@PGMBLPDF(@PLAPLPDF("
    "@PLGSTPDF(@PLOGNPDF(@PNORMPDF(@PPRTOPDF(@PSTUTPDF(@PTRIAPDF(@PUNIFPDF(@PWEIBPDF(@PBINOPDF("
    "@PGEOMPDF(@PHYPGPDF(@PLOGRPDF(@PNEGBPDF(@PPOISPDF(@PBTBNPDF(@PSMSTPDF(@PBETAINV(@PCACYINV("
    "@PCHISINV(@PEXPOINV(@PFDSTINV(@PGAMMINV(@PGMBLINV(@PLAPLINV(@PLGSTINV(@PLOGNINV(@PNORMINV("
    "@PPRTOINV(@PSTUTINV(@PTRIAINV(@PUNIFINV(@PWEIBINV(@PBINOINV(@PGEOMINV(@PHYPGINV(@PLOGRINV("
    "@PNEGBINV(@PPOISINV(@PBTBNINV(@PSMSTINV(@PBETACDF(@PCACYCDF(@PCHISCDF(@PEXPOCDF(@PFDSTCDF("
    "@PGAMMCDF(@PGMBLCDF(@PLAPLCDF(@PLGSTCDF(@PLOGNCDF(@PNORMCDF(@PPRTOCDF(@PSTUTCDF(@PTRIACDF("
    "@PUNIFCDF(@PWEIBCDF(@PBINOCDF(@PGEOMCDF(@PHYPGCDF(@PLOGRCDF(@PNEGBCDF(@PPOISCDF(@PBTBNCDF("
    "@PSMSTCDF(@INT(@ROUND(@ROUNDUP(@ROUNDDOWN(@TIME(@VERSION(@OBJBND(@SOLU(@SPLOADSCENE("
    "@SPNUMSCENE(@SPPRBSCENE(@GIN(@BND(@BIN(@PRIORITY(@FREE(@SEMIC(@SOS1(@SOS2(@SOS3(@CARD("
    "@ALLDIFF(@SPSTGVAR(@SPSTGRNDV(@SPTABLESHAPE(@SPTABLERNDV(@SPTABLEOUTC(@SPTABLEINST("
    "@SPDISTNORM(@SPSAMPSIZE(@SPSTGROW(@SPCORRPEARSON(@SPCORRKENDALL(@SPCORRSPEARMAN("
    "@SPDISTUNIF(@SPDISTTRIA(@SPDISTBINO(@SPDISTPOIS(@SPDISTCHIS(@SPDISTEXPO(@SPDISTFDST("
    "@SPDISTGEOM(@SPDISTHYPG(@SPDISTSTUT(@SPDISTNEGB(@SPDISTLOGR(@SPDISTBETA(@SPDISTCACY("
    "@SPDISTGAMM(@SPDISTGMBL(@SPDISTLAPL(@SPDISTLOGN(@SPDISTLGST(@SPDISTPRTO(@SPDISTSTPA("
    "@SPDISTWEIB(@SPDISTWLCX(@SPDISTTABLE(@SPDISTBTBN(@SPDISTSMST(@SPMEAN(@SPSTDDEV(@SPMIN("
    "@SPMAX(@WARN(@IMPORT(@WKX(@OLE(@ODBC(@TEXT(@READLN(@READRM(@INPUT(@R(@TABLE(@INDEX(@QRAND("
    "@STM2YMDHMS(@STM2YMD(@EIGEN(@CHOLESKY(@INVERSE(@TRANSPOSE(@REGRESS(@DETERMINANT(@MTXMUL("
    "@QRFACTOR(DATA:DATA ENDDATA?SETS:SETS ENDSETS1..INIT:INIT ENDINITTITLE@POINTER(!4..!5CALC:"
    "CALC ENDCALC);@SOLVE(@DEBUG(@GEN(@PIC(@SMPI(@NEXTKBEST(@NEXTALTOPT(@ELSESUBMODEL"
    "ENDSUBMODEL@WHILE(@BREAKMODEL@RANK(@SORT(@GENDUAL(@GENXDET(@SMPS(@GENSCENE(@STATS(@CHART("
    "@SPCHANCE(@BREAK(PROCEDUREENDPROCEDURE@INSERT(@NULLSET(@BLOCKROW(@CHARTBAR(@CHARTBUBBLE("
    "@CHARTCONTOUR(@CHARTCURVE(@CHARTHISTO(@CHARTLINE(@CHARTNETARC(@CHARTNETNODE(@CHARTPIE("
    "@CHARTRADAR(@CHARTSCATTER(@CHARTSURFACE(@CHARTPCURVE(@CHARTPCONTOUR(@CHARTPSURFACE("
    "@CHARTTORNADO(@CHARTSPACETIME(@CHARTSVBAR(@CHARTSHBAR(@CHARTGANTT(@INTEGRAL(@POSD(@RCMD("
    "@SOLVERLOG(";
const int16_t kTokenStart[366] = {
    0, 1, 3, 5, 7, 12, 13, 14, 15, 16, 17, 21, 25, 29, 33, 37, 41, 46, 50, 54, 58, 61, 62, 64,
    67, 68, 69, 72, 74, 77, 78, 79, 80, 81, 82, 83, 84, 85, 91, 96, 101, 106, 111, 117, 127,
    128, 133, 138, 143, 148, 153, 158, 163, 168, 173, 178, 183, 188, 193, 198, 203, 208, 213,
    218, 223, 228, 234, 241, 246, 252, 258, 264, 270, 276, 280, 284, 290, 295, 300, 305, 311,
    318, 329, 335, 343, 351, 359, 367, 375, 384, 392, 399, 405, 412, 417, 423, 429, 436, 441,
    446, 452, 459, 466, 474, 483, 491, 501, 508, 512, 519, 525, 531, 537, 548, 557, 566, 575,
    584, 593, 599, 605, 611, 618, 625, 632, 638, 647, 655, 664, 673, 681, 690, 699, 708, 716,
    726, 736, 746, 756, 766, 776, 786, 796, 806, 816, 826, 836, 846, 856, 866, 876, 886, 896,
    906, 916, 926, 936, 946, 956, 966, 976, 986, 996, 1006, 1016, 1026, 1036, 1046, 1056, 1066,
    1076, 1086, 1096, 1106, 1116, 1126, 1136, 1146, 1156, 1166, 1176, 1186, 1196, 1206, 1216,
    1226, 1236, 1246, 1256, 1266, 1276, 1286, 1296, 1306, 1316, 1326, 1336, 1346, 1356, 1366,
    1376, 1386, 1396, 1406, 1416, 1426, 1436, 1441, 1448, 1457, 1468, 1474, 1483, 1491, 1497,
    1510, 1522, 1534, 1539, 1544, 1549, 1559, 1565, 1572, 1578, 1584, 1590, 1596, 1605, 1615,
    1626, 1640, 1653, 1666, 1679, 1691, 1703, 1713, 1728, 1743, 1759, 1771, 1783, 1795, 1807,
    1819, 1831, 1843, 1855, 1867, 1879, 1891, 1903, 1915, 1927, 1939, 1951, 1963, 1975, 1987,
    1999, 2011, 2023, 2035, 2048, 2060, 2072, 2080, 2090, 2097, 2104, 2110, 2118, 2123, 2128,
    2134, 2140, 2148, 2156, 2163, 2166, 2173, 2180, 2187, 2199, 2208, 2215, 2225, 2234, 2245,
    2254, 2267, 2275, 2285, 2290, 2295, 2302, 2303, 2308, 2313, 2320, 2323, 2328, 2333, 2340,
    2345, 2354, 2356, 2358, 2360, 2365, 2370, 2377, 2379, 2386, 2393, 2398, 2403, 2409, 2420,
    2432, 2437, 2445, 2456, 2463, 2469, 2474, 2480, 2486, 2495, 2504, 2510, 2520, 2527, 2534,
    2544, 2551, 2560, 2572, 2580, 2589, 2599, 2609, 2622, 2636, 2648, 2660, 2671, 2684, 2698,
    2708, 2720, 2734, 2748, 2761, 2776, 2791, 2805, 2821, 2833, 2845, 2857, 2867, 2873, 2879,
    2890};
const int8_t kArgCount[365] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 3, 2, 2, 2, 2,
    3, 2, 2, 3, 1, 1, 1, 4, 2, -1, -1, 1, -1, 2, 3, 1, 2, 1, 2, 2, 2, 2, 1, 0, 1, 1, 2, 1, 1,
    1, 0, 1, -1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 1, -1, 1, 1, 0, 2, 1, 1, 1, 1, 3, 4, 2, 3,
    -1, 1, 1, 1, 1, 1, 1, 2, 6, 1, 1, 1, 1, 1, 1, 1, 0, 3, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2,
    4, 3, 3, 3, 2, 4, 2, 3, 2, 4, 2, 3, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 4, 3, 3, 3, 2, 4,
    2, 3, 2, 4, 2, 3, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 4, 3, 3, 3, 2, 4, 2, 3, 2, 4, 2, 1,
    2, 2, 2, 0, 0, 0, -1, 1, 0, 1, 1, 3, 1, 2, 1, 3, 2, 2, 2, 2, -1, 2, 2, 3, -1, -1, 2, 3, 2,
    2, 3, 3, 3, 3, 4, 3, 2, 2, 2, 3, 2, 4, 2, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 2, -1, 4, 2,
    1, 1, 1, 1, 2, -1, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, 1,
    2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5, 1,
    -1, -1};
const int8_t kModelAllowed[365] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0,
    1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0,
    0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 1, 0, 0};
const int8_t kThreadSafe[365] = {
    0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0};
// Operator priorities for tokens 3..17 (3 stands for unary minus); entries
// 19 and 20 hold the two unary-minus priorities a compilation chooses from.
int8_t kPriority[21] = {0, 0, 0, 7, 12, 6, 6, 8, 8, 10, 4, 4, 4, 4, 4, 4, 2, 2, 0, 7, 12};
}  // namespace

std::string_view token_text(int32_t t) {
  if (t < 1 || t > kNumTokens) return {};
  return std::string_view(kTokenText + kTokenStart[t] - 1,
                          static_cast<size_t>(kTokenStart[t + 1] - kTokenStart[t]));
}
const char *token_texts() { return kTokenText; }
const int16_t *token_starts() { return kTokenStart + 1; }
int32_t arg_count(int32_t t) { return t >= 1 && t <= kNumTokens ? kArgCount[t] : 0; }
bool model_allowed(int32_t t) { return t < 44 || t > kNumTokens || kModelAllowed[t] != 0; }
bool thread_safe(int32_t t) { return t < 0 || t > kNumTokens || kThreadSafe[t] != 0; }
int32_t op_priority(int32_t t) { return t >= 0 && t <= 20 ? kPriority[t] : 0; }
void set_unary_minus_priority(bool high) { kPriority[3] = high ? kPriority[20] : kPriority[19]; }

}  // namespace tavr::comp

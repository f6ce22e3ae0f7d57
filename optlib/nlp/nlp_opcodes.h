/*
 * nlp_opcodes.h - the instruction-list opcode set: codes, names and the shape
 * of each instruction (operand words, stack effect family). Shared by the
 * row check, the interpreter and every producer of instruction code.
 */
#ifndef PX_NLP_OPCODES_H
#define PX_NLP_OPCODES_H

namespace pxnlp {

enum nlp_opcode : int {
  EP_NO_OP = 0,
  EP_PLUS = 1001, EP_MINUS = 1002, EP_MULTIPLY = 1003, EP_DIVIDE = 1004,
  EP_POWER = 1005, EP_EQUAL = 1006, EP_NOT_EQUAL = 1007, EP_LTOREQ = 1008,
  EP_GTOREQ = 1009, EP_LTHAN = 1010, EP_GTHAN = 1011, EP_AND = 1012,
  EP_OR = 1013, EP_NOT = 1014, EP_PERCENT = 1015, EP_POSATE = 1016,
  EP_NEGATE = 1017, EP_ABS = 1018, EP_SQRT = 1019, EP_LOG = 1020,
  EP_LN = 1021, EP_PI = 1022, EP_SIN = 1023, EP_COS = 1024, EP_TAN = 1025,
  EP_ATAN2 = 1026, EP_ATAN = 1027, EP_ASIN = 1028, EP_ACOS = 1029,
  EP_EXP = 1030, EP_MOD = 1031, EP_FALSE = 1032, EP_TRUE = 1033, EP_IF = 1034,
  EP_PSN = 1035, EP_PSL = 1036, EP_LGM = 1037, EP_SIGN = 1038,
  EP_FLOOR = 1039, EP_FPA = 1040, EP_FPL = 1041, EP_PEL = 1042, EP_PEB = 1043,
  EP_PPS = 1044, EP_PPL = 1045, EP_PTD = 1046, EP_PCX = 1047, EP_WRAP = 1048,
  EP_PBNO = 1049, EP_PFS = 1050, EP_PFD = 1051, EP_PHG = 1052, EP_RAND = 1053,
  EP_USER = 1054, EP_SUM = 1055, EP_AVG = 1056, EP_MIN = 1057, EP_MAX = 1058,
  EP_NPV = 1059, EP_VAND = 1060, EP_VOR = 1061, EP_PUSH_NUM = 1062,
  EP_PUSH_VAR = 1063, EP_NORMDENS = 1064, EP_NORMINV = 1065,
  EP_TRIAINV = 1066, EP_EXPOINV = 1067, EP_UNIFINV = 1068, EP_MULTINV = 1069,
  EP_USRCOD = 1070, EP_SUMPROD = 1071, EP_SUMIF = 1072, EP_VLOOKUP = 1073,
  EP_VPUSH_NUM = 1074, EP_VPUSH_VAR = 1075, EP_VMULT = 1076, EP_SQR = 1077,
  EP_SINH = 1078, EP_COSH = 1079, EP_TANH = 1080, EP_ASINH = 1081,
  EP_ACOSH = 1082, EP_ATANH = 1083, EP_LOGB = 1084, EP_LOGX = 1085,
  EP_LNX = 1086, EP_TRUNC = 1087, EP_NORMSINV = 1088, EP_INT = 1089,
  EP_PUSH_STR = 1090, EP_VPUSH_STR = 1091, EP_PUSH_SPAR = 1092,
  EP_NORMPDF = 1093, EP_NORMCDF = 1094, EP_LSQ = 1095, EP_LNPSNX = 1096,
  EP_LNCPSN = 1097, EP_XEXPNAX = 1098, EP_PBT = 1100, EP_PBTINV = 1101,
  EP_PBNINV = 1102, EP_PCC = 1103, EP_PCCINV = 1104, EP_PCXINV = 1105,
  EP_EXPN = 1106, EP_PFDINV = 1107, EP_PGA = 1108, EP_PGAINV = 1109,
  EP_PGE = 1110, EP_PGEINV = 1111, EP_PGU = 1112, EP_PGUINV = 1113,
  EP_PHGINV = 1114, EP_PLA = 1115, EP_PLAINV = 1116, EP_PLG = 1117,
  EP_PLGINV = 1118, EP_LGT = 1119, EP_LGTINV = 1120, EP_LGNM = 1121,
  EP_LGNMINV = 1122, EP_NGBN = 1123, EP_NGBNINV = 1124, EP_NRM = 1125,
  EP_PPT = 1126, EP_PPTINV = 1127, EP_PPSINV = 1128, EP_PTDINV = 1129,
  EP_TRIAN = 1130, EP_UNIFM = 1131, EP_PWB = 1132, EP_PWBINV = 1133,
  EP_NRMINV = 1134, EP_TRIANINV = 1135, EP_EXPNINV = 1136, EP_UNIFMINV = 1137,
  EP_MLTNMINV = 1138, EP_BTDENS = 1139, EP_BNDENS = 1140, EP_CCDENS = 1141,
  EP_CXDENS = 1142, EP_EXPDENS = 1143, EP_FDENS = 1144, EP_GADENS = 1145,
  EP_GEDENS = 1146, EP_GUDENS = 1147, EP_HGDENS = 1148, EP_LADENS = 1149,
  EP_LGDENS = 1150, EP_LGTDENS = 1151, EP_LGNMDENS = 1152, EP_NGBNDENS = 1153,
  EP_NRMDENS = 1154, EP_PTDENS = 1155, EP_PSDENS = 1156, EP_TDENS = 1157,
  EP_TRIADENS = 1158, EP_UNIFDENS = 1159, EP_WBDENS = 1160, EP_RADIANS = 1161,
  EP_DEGREES = 1162, EP_ROUND = 1163, EP_ROUNDUP = 1164, EP_ROUNDDOWN = 1165,
  EP_ERF = 1166, EP_PBN = 1167, EP_PBB = 1168, EP_PBBINV = 1169,
  EP_BBDENS = 1170, EP_PSS = 1171, EP_SSDENS = 1172, EP_SSINV = 1173,
  EP_POSD = 1174, EP_SETS = 1175, EP_CARD = 1176, EP_STDEV = 1177,
  EP_LMTD = 1178, EP_RLMTD = 1179, EP_LOGIT = 1180, EP_ALLDIFF = 1181,
  EP_SIGNPOWER = 1182, EP_QUADPROD = 1183, EP_ATAN2R = 1184,
  EP_XPOWDIVAB = 1185, EP_LOGABEXPX = 1186, EP_LOGSUMEXP = 1187,
  EP_LOGSUMAEXP = 1188, EP_EXPMODIV = 1189, EP_POWERUTILITY = 1190
};

// The marker word of EP_USRCOD: number references behind it are relative.
constexpr int kUsrcodRelativeMarker = 49152;

// Shape families of the opcodes.
enum class OpShape : signed char {
  Invalid,   // no such opcode (1000, 1099, out of range)
  NoOp,      // EP_NO_OP
  Fixed,     // fixed number of pops (0..4), no operand words
  Push,      // EP_PUSH_NUM/VAR/STR/SPAR: one operand word, pushes one
  VPush,     // EP_VPUSH_*: n then n words, pushes n
  Count,     // one operand word n, pops n (EP_USER, EP_MIN, ...)
  Pairs,     // EP_LOGSUMAEXP: pops 2n
  SumAvg,    // EP_SUM, EP_AVG: pops n >= 1, class = max
  VMult,     // product rule folded
  SumProd,   // n, k words
  SumIf,     // n word, pops 2n+1
  VLookup,   // n, flag words, pops 2n+1
  QuadProd,  // n word, pops n*n+n, class 2
  UsrCod,    // one word, no stack effect
  Lsq,       // k, j, then k+(k+1)j words
  Posd,      // word, r, then 3r words; push 1
  SetsCard,  // word, r, then r words; push 1
  AllDiff    // n, then n+2 words; push 1
};

struct OpInfo {
  OpShape shape;
  signed char pops;   // for Fixed
  const char *name;
};

// Shape and name of an opcode; shape Invalid for anything unknown.
OpInfo nlp_op_info(int code);

// Name of an opcode, or nullptr.
const char *nlp_op_name(int code);

}  // namespace pxnlp

#endif

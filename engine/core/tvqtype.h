/*
 * tvqtype.h - the engine-state record. The host allocates SIZEOFTVQTYPE()
 * bytes and passes the record to every engine call; all engine state lives
 * here and in the numbered blocks of the work array. INIT gives every field
 * its start value. The record is a trivial type: hosts never look inside.
 *
 * Fields that hold a machine address, a file stream or a handle are intptr_t
 * (or pointers); every other field keeps its 32-bit width. Arrays indexed by a
 * 1-based number (block ids, parameter numbers, file entries) carry one unused
 * element 0 so that the number indexes them directly.
 */
#ifndef TAVR_TVQTYPE_H
#define TAVR_TVQTYPE_H

#include <stdint.h>

#include "errmsh.h"
#include "../model/compiler_state.h"
#include "../model/gen_state.h"
#include "../model/xecute_state.h"
#include "../model/genmodel.h"
#include "../solve/solve_state.h"
#include "../model/scalar_state.h"
#include "../solve/link.h" /* link: data-link state */

constexpr int32_t TVQ_BLOCK_SLOTS = 100000; /* block ids 1..100000 */
constexpr int32_t TVQ_LINE_CAP = 800;       /* command line and longest output line */
constexpr int32_t TVQ_NPARAM = 140;         /* SET parameters */
constexpr int32_t TVQ_NFILES = 256;         /* file table entries */
constexpr int32_t TVQ_STACK = 10;           /* command-source and diversion stacks */
constexpr int32_t TVQ_MAXINT = 2147483640;  /* largest integer the engine reads or stores */
constexpr int32_t TVQ_HOSTBUF = -32000;     /* command-source mark of the host's text buffer */

/* Block table of the work array: per id its start word (1-based), size in
 * words and neighbours in address order (or in the free-id chain). */
struct TvqBlockTable {
  int32_t start[TVQ_BLOCK_SLOTS + 1];
  int32_t totalWords;
  int32_t freeLow;      /* smallest free-word count since INTMEM */
  int32_t freeWords;
  int32_t wordsMoved;
  int32_t size[TVQ_BLOCK_SLOTS + 1];
  int32_t next[TVQ_BLOCK_SLOTS + 1];
  int32_t prev[TVQ_BLOCK_SLOTS + 1];
  int32_t freeHead;     /* first id of the free-id chain, 0 when none */
  int32_t firstBlock;   /* always id 1 */
  int32_t slotCount;    /* 100000 after INIT */
  int32_t compactFlag;  /* 1 while every free word lies after the last block */
  int32_t freeIdLow;
  int32_t compactions;
  int32_t blockMoves;
  int32_t freeIds;
};

/* One entry of the open-file table. */
struct TvqFileEntry {
  char name[512];
  intptr_t stream; /* FILE *, 0 when the entry holds no open file */
  int32_t next, prev;
  int32_t bufBlock;
  int32_t recLen, recPos;
};

struct TvqFileTable {
  int32_t capacity;  /* 256 */
  int32_t usedHead, freeHead, current, dataEntry;
  TvqFileEntry e[TVQ_NFILES + 1];
};

/* The VARTABLE blocks (per-variable storage). */
enum TvqVarField : int32_t {
  VT_INDEX = 0, VT_STATUS, VT_INTFLAG, /* integer blocks */
  VT_VALUE, VT_VALUE2, VT_LB, VT_UB,   /* double blocks */
  VT_STAGE, VT_STOCH, VT_STOCH3,       /* stochastic integer blocks */
  VT_NFIELDS
};

/* The per-set tables (setBlk): names (type 7, 8 units per set), then integers. */
enum TvqSetTable : int32_t {
  SB_KSNAME = 0, SB_LXSTUB, SB_LASTUB, SB_INXNTR, SB_INANTR, SB_ITSDNS, SB_IHSMNMEMS,
  SB_ADDED = 15,  /* members added since the set was last packed */
  SB_ADDLIST = 16 /* block id listing the first slots of those members' ranges */
};

struct TVQTYPE {
  intptr_t hostContext; /* the host's context word, passed to callbacks taking ctx */

  /* 1. Model text and run status */
  int32_t modelLines;       /* lines of the model text, 0 = no model */
  int32_t solStatus;        /* engine solution status of the last solve (12 = none yet) */
  int32_t textBlk, textCap; /* model text characters (type 1) */
  int32_t lineBlk, lineCap; /* line table (type 2), n + 1 entries used */
  int32_t snapBlk[3], snapLen[3]; /* compile, generation and solve snapshots */
  intptr_t workAddr;        /* address of WORKHEAP while TAVRO owns it, else 0 */
  intptr_t heapAddr;        /* address of the work array INTMEM last set up (for messages) */

  /* 2. Block table */
  TvqBlockTable bt;

  /* 3. Terminal and command state */
  int32_t traceLevel;
  int32_t cmdLen;           /* command-line length, 0 = no line */
  int32_t lineCapacity;     /* 800 */
  intptr_t termIn;          /* terminal input unit */
  int32_t pageLines;        /* lines written on the current page */
  int32_t cursor;           /* command-line cursor, 1-based, 0 = before the line */
  int32_t batch;            /* batch switch, toggled by BAT */
  int32_t nameUnits;        /* name length in 8-byte units (8) */
  int32_t srcDepth, srcLimit;
  int32_t divDepth, divLimit;
  int32_t platform;         /* 13 */
  intptr_t curSource;       /* terminal input unit, a FILE *, or TVQ_HOSTBUF */
  intptr_t curOut;          /* current output unit */
  intptr_t srcStack[TVQ_STACK + 1];
  intptr_t divStack[TVQ_STACK + 1];
  intptr_t termOut;         /* terminal output unit */

  /* 4. Open-file table */
  TvqFileTable ft;
  int32_t scanState[4];     /* model input scanner's words, reset by INITFILES */

  /* 5. Text-file buffer state */
  int32_t txtBufCap, txtBufPos, txtBufLen;

  /* 6. SET parameter current values, 7. working settings (index = number) */
  int32_t parInt[TVQ_NPARAM + 1];
  double parDbl[TVQ_NPARAM + 1];
  int32_t wsInt[TVQ_NPARAM + 1];
  double wsDbl[TVQ_NPARAM + 1];
  char xsolvrModule[800];   /* external solver library for XSOLVR */

  /* 8. Model sizes and table block ids */
  int32_t nVars, nCons;
  int32_t dbUidLen, dbPwdLen, dbTextCap; /* capacity 127 */
  int32_t dbKeptBlk, dbKeptLen; /* text the database link kept at its start (type 1 block) */
  int32_t nameScanMode;     /* 11 after INIT */
  int32_t runStatIndex;     /* 1 after INIT */
  int32_t symCount, symCap;
  int32_t setCount, setCap;
  int32_t setBlk[17];       /* set tables: [0] names (type 7), [1..16] integers */
  int32_t varCap, varRegular, varTail, varRepack;
  int32_t varBlk[VT_NFIELDS];
  int32_t askLists[2][2];   /* (block id, count) of the value and start-value request lists */
  int32_t genRows, genRowCap;
  int32_t genIntBlk[8], genDblBlk[2], genStochBlk[3], genBlockBlk;
  int32_t codeBlk, codeLen, codeCap; /* compiler's instruction code */
  int32_t scalarClassBlk;   /* class codes of scalar variables */
  int32_t stmtPosBlk, stmtCount; /* statement start positions (ROWATPOS) */
  int32_t nameTabCount[13], nameTabBlk[13], nameTabCtl[13][2]; /* FINDNAME tables */
  int32_t compNameCount;    /* the compiler's plain list of names (kind 3) */
  char compNames[64 * 64];

  /* 9. Arithmetic constants */
  int32_t wordsPerInt, wordsPerDbl;
  double lnInf, inf, big;

  /* 10. Solve options */
  int32_t solveOpt[16];

  /* 11. Library handles and flags (message slots: member msg below) */
  intptr_t pxEnv, pxModel;  /* PXHANDLES */
  int32_t pxLastError;
  int32_t hidden;           /* 0 visible, 2 hidden */
  int32_t busy;             /* -1 working on a command, 0 idle */

  /* 12. Start time and user-function library */
  double startSecs;
  int32_t startDay;
  intptr_t myuserEntry, myuserHandle;
  int32_t dialogInput;
  int32_t userAnsFlag;
  double userAnsValue;
  intptr_t rHandle;         /* R link, 0 when closed */

  /* 13. PROGRESSREC */
  int32_t progInt[16];
  double progDbl[16];

  /* 15. Solve, model and output state */
  int32_t solutionHeld, modelClass;
  int32_t scalarMemSwitch;
  int32_t syntaxMode;
  int32_t customCount, customBlk, customChanged; /* library parameters by identifier */
  double solveBounds[6];
  int32_t interruptFlag;
  int32_t stochFlag;        /* -1 = not a stochastic model */
  int32_t blockStruct, blockStructBlk;
  int32_t suppress;         /* output suppression level */
  int32_t hostPrompt;
  int32_t quitPending;      /* the line reader handed out a QUIT for a host quit or script end */
  int32_t pexorParAnnounced;
  int32_t settingBits;      /* bit 1: report 175 in place of 0 for memory */
  double iptol;             /* IP optimality tolerance of IPTOL */
  int32_t passwordLimit;    /* 56 */
  int32_t pathLimit;        /* 260 */
  int32_t nameLimit;        /* 64 */
  int32_t genParmsI[20];    /* values SAVEGENPARMS keeps */
  double genParmsD[20];
  int32_t solveCounters[3];
  int32_t compCount1, compCount2; /* counters SOLU and NONZ test */
  int32_t nIntVars, nQuadTerms;   /* integer variables and quadratic terms of the model */

  /* 16. Text buffers */
  char cmdLine[TVQ_LINE_CAP + 8];
  char cmdCopy[TVQ_LINE_CAP + 8];
  char outLine[802 + 6];
  char dbUid[128], dbPwd[128];
  char cfgPath[800];        /* path of the configuration file last read or written */
  char texts[3][800];
  int32_t textCounters[4];
  char recBuf[4096 + 4];    /* API build: message text collected between RECORD 1 and 0 */
  int32_t recLen, recording;

  /* 17. Prompts and special characters */
  char modelPrompt[2], cmdPrompt[2], curPrompt[2];
  char chBracket, chStar, chComment, chCR, chLF, chNUL, chTilde;

  /* 18. Solver log file */
  int32_t slvLogOn;
  char slvLogName[800];
  int32_t slvLogKeep;       /* logical: opened to stay open (CLOSESLVLOG leaves it) */
  int32_t slvLogConsole;    /* logical: the log goes to the terminal, not a file */
  intptr_t slvLogFile;      /* C file of the log (0 when closed or on the terminal) */
  int32_t parFileOn;        /* logical: SOLVERPAR named a parameter file */
  char parFileName[800];

  /* 19. Engine clock */
  double clkStart, clkEnd, clkElapsed, clkPaused, clkPauseStart;

  /* 20. Closing fields */
  int32_t close1, close2;
  double close3;

  /* ---- subsystem records: one member per subsystem, appended, never reordered ---- */
  TvqMessageSlots msg; /* messages (errmsh.h) */
  TvqCompiler comp;    /* model compiler (model/compiler_state.h) */
  TvqGen gen;          /* model generation: set member storage (model/gen_state.h) */
  TvqExec exec;        /* statement executor (model/xecute_state.h) */
  TvqGenModel gm;      /* generated model: rows, orders, counts (model/genmodel.h) */
  TvqScalar scal;      /* scalar build and numeric evaluator (model/scalar_state.h) */
  TvqSolve solve;      /* solve driver and held solution (solve/solve_state.h) */
  TvqLink link;        /* data links at run time (solve/link.h) */
  int32_t guiWords[16]; /* single state words the GUI reads and sets by item code (guiitems.cpp) */
};

/* Numbers of the SET parameters that the core reads by name. */
enum TvqParam : int32_t {
  P_ILFTOL = 1, P_MXMEMB = 12, P_HURDLE = 16, P_LENPAG = 21, P_LINLEN = 22, P_TERSEO = 23,
  P_STAWIN = 24, P_STABAR = 29, P_FILFMT = 30, P_ECHOIN = 33, P_ERRDLG = 34, P_NONNEG = 100,
  P_NTHRDS = 125, P_STARTP = 130, P_HRDLMS = 131, P_XSOLVR = 136, P_BASEYR = 139
};

#endif

/*
 * compiler_state.h - the model compiler's part of the engine-state record:
 * the scan buffer and its readers' state, and the compiled model's tables
 * (block ids and counts of work-array blocks). Held in TVQTYPE as the member
 * `comp`. Every count and position is 1-based; a block id of 0 means that
 * the table does not exist yet.
 */
#ifndef TAVR_COMPILER_STATE_H
#define TAVR_COMPILER_STATE_H

#include <stdint.h>

enum : int32_t {
  TVQ_BUFFSIZE = 3200,   // scan buffer capacity
  TVQ_MAXLINE = 800,     // longest accepted source line
  TVQ_NAMEW = 64         // width of every stored name
};

struct TvqCompiler {
  /* scan buffer and source readers */
  char buff[TVQ_BUFFSIZE + 8]; // BUFF: text with line marks (NUL, 4-byte line number, NUL)
  int32_t buffSize;            // BUFFSIZE = 3200
  int32_t buffPtr;             // position of the last character consumed
  int32_t buffLen;             // characters in use
  int32_t srcLine;             // SRCLINE: current source line number
  int32_t textLine;            // TEXTLINE: lines of the model text read so far
  char pendBuf[8];             // PENDBUF: characters held back between fills
  int32_t pendLen, pendCount;
  char quoteChar;              // quote that opened the text being read, or blank
  char commentChar;            // "!"
  char fileBreakChar;          // "~"
  int32_t maxLine;             // MAXLINE = 800
  int32_t bigNumCount;         // numbers the scanner cut to the engine infinity
  int32_t modPtr;              // MODPTR: model text line read next
  int32_t eofSeen;             // 1 once the whole source has been read into BUFF
  char fileLine[TVQ_MAXLINE + 8]; // line reader's current include-file line
  int32_t fileLineLen, fileLineCol;
  int32_t includeOn;           // @FILE( is recognised while this is not negative
  int32_t pendFromFile;        // the pending characters came from an included file

  /* settings copied before compiling */
  int32_t unaryM, usePnm, loopOp;

  /* instruction lists */
  int32_t ilist, numIns, ilistCap;
  int32_t numExp, expPtr, expSafe, expCap;
  int32_t setCondList, setCondPtr, setCondLen, setCondCap;
  int32_t writeList, writePtr, numWrite, writeLen, writeCap;
  int32_t numProc, procName, procArgs, procParStart, paramNames, numParamNames;
  int32_t procStart, procList, procLen;
  int32_t numSubm, submName, submExp, submSetUse, submNSets;
  // CALC units: table capacities (entries) of the procedure, parameter and
  // submodel tables, and the open-submodel flag kept between units.
  int32_t procCap, paramCap, submCap, submExpCap, inSubm;
  int32_t numPosd, posdCap, posdList;

  /* name tables (64-character names) with their counts */
  int32_t kaName, numAttrs;       // attribute names
  int32_t kpName, numPrimNames;   // primitive-set member names
  int32_t kvsName, numVsNames;    // labels of @SOS, @CARD and @SPCHANCE sets
  int32_t kccName, numCcNames;    // chance-constrained sets
  int32_t rowNames, numRowNames;  // row names
  int32_t scalarNames, numScalars;// scalar variables declared by name

  /* set and attribute structure, per set */
  // The per-set tables LXSTUB, LASTUB, INXNTR, INANTR, ITSDNS, IHSMNMEMS and the set
  // names KSNAME are the engine state's set tables (setBlk, setCount); see symtab.h.
  int32_t ndxStb, idOwnr;
  int32_t tupleBlk;               // per set: block id of its member tuples (0 = none)
  int32_t setBuilt;
  int32_t setCap, attrCap, ndxCap;
  int32_t vars;                   // VARS: variables of the model

  /* capacities of the tables above (entries) */
  int32_t kaCap, kpCap, rowNamesCap, scalarCap, parentsCap, rowArrCap, rowSetsCap;

  /* compiler state kept from one unit to the next */
  int32_t lastLine;               // line of the last LINEMARK emitted
  int32_t inSets, inData, inInit; // section open
  int32_t curSet;                 // set being declared in SETS
  int32_t stmtStart;              // NUMINS at the start of the SETS declaration
  int32_t inSetCond;              // a membership condition was compiled for curSet
  int32_t tuplePos, tupleLen, tupleCount; // derived member list being read
  int32_t tuple[48];
  int32_t parentCount;            // parent names read for curSet
  int32_t indexCount;             // index variables in scope
  char indexNames[48][TVQ_NAMEW];
  int32_t indexAlias[48], indexSlot[48];
  int32_t outNest;                // open output functions
  int32_t extRefCount;            // references to outside data compiled into the model
  int32_t setParents, numParents; // SETPARENTS list and its per-set starts
  int32_t parentStart;
  int32_t numNdx;                 // NDXSTB entries in use
  int32_t rowDim, rowFirst, rowSets, numRowSets; // per row name: dimension and index sets
  int32_t memberCount;            // members of the tuples stored per set (tupleBlk)
  char title[TVQ_MAXLINE];
  int32_t titleLen;

  /* dlcomp: data-link output statements of DATA sections (OUTOPLIST) and the model's
     text literals. Stream: records back to back, texts one character per word;
     end block: element k = position of the last word of record k. */
  int32_t numOutOps, outOpStream, outOpEnd, outOpStreamLen, outOpStreamCap, outOpEndCap;
  int32_t litBlk, litLen, litCap;  // text-literal block: texts each followed by a NUL

  /* generated rows, as far as names need them */
  int32_t nRows, rowNameIdx, rowSubPtr, rowSubs;
  int32_t colNameWidth, rowNameWidth;
};

#endif

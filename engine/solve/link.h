/*
 * link.h - the engine's data links at run time: the argument records of a
 * data-link call, the readers of solution values every output shares, the
 * row instances of a constraint and the status code of the last solve, the
 * common store of fetched values, text-file input and output, the links to
 * the calling program's memory (@POINTER) and the output operations run after
 * every solve. Every argument is passed by reference, the work array and the
 * engine state first; statuses are 0 on success.
 */
#ifndef TAVR_LINK_H
#define TAVR_LINK_H

#include <stdint.h>

#include <string>
#include <vector>

struct TVQTYPE;

/* Object kind codes of a data-link call (LINKKIND). */
enum : int32_t {
  LK_SCALAR = 0,   /* 0..3: value, reduced cost, cost range up, cost range down */
  LK_ATTR = 4,     /* 4..7: the same for an attribute */
  LK_ROW = 8,      /* 8..11: slack, dual price, rhs range up, rhs range down */
  LK_SET = 12,
  LK_TEXT = 13,    /* a quoted text of the model (index = its text-literal position) */
  LK_NONE = 26
};

/* Operand tags of the statement executor (ITEMTAG). */
enum : int32_t {
  LT_NUMBER = -16000, LT_TEXT = -16001, LT_ELEMENT = -16003, LT_ATTR = -16005, LT_SET = -16006,
  LT_OMITTED = -16009
};

/* The data links' part of the engine state (member `link` of TVQTYPE). */
struct TvqLink {
  int32_t outopsRunning;      /* 1 while OUTOPS runs */
  int32_t comment[256 + 1];   /* per file-table entry: 1 inside a comment */
};

/* ---- Argument records ---------------------------------------------------- */
/* Appends text and a NUL to a character block; *pos becomes the NUL's
 * position. Status 1 bad argument, 2 no room. */
void STORELT(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *pos, int32_t *cap, const char *text, int32_t len,
             int32_t *status);
/* Copies the NUL-ended text at start (1-based) into buf (at least M = the
 * maximum text length + 1 characters), cut to M - 1; returns its length. */
void GETSTRLIT(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *start, char *buf, int32_t *len);
/* Name i of a 64-character name table; len = last non-blank position. */
void GETNAME(const char *table, int32_t *i, char *buf, int32_t *len);
/* Expands each set entry of form code 5 into the columns of its set. */
void EXPANDSETARGS(int32_t *wh, TVQTYPE *t, int32_t *nIn, int32_t *nOut, int32_t *inIdx, int32_t *inKind,
                   int32_t *inSet, int32_t *inForm, int32_t *outIdx, int32_t *outKind, int32_t *outSet,
                   int32_t *outForm, int32_t *status);
/* Texts of the text list at stream position pos of the output-operation list. */
int32_t COUNTTEXTS(int32_t *wh, TVQTYPE *t, int32_t *pos);
/* First line feed of character block blk between first and last, else last + 1. */
int32_t FINDLF(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *first, int32_t *last);
/* Position of the first non-blank character among the first n, n + 1 if none. */
int32_t FIRSTNONBLANK(const char *text, int32_t *n);

/* ---- Solution values, row instances, status code ------------------------- */
void CLEANZERO(TVQTYPE *t, double *x);
void GETVARSOL(int32_t *wh, TVQTYPE *t, int32_t *slot, double *value, double *redcost, int32_t *clean);
void GETROWSOL(int32_t *wh, TVQTYPE *t, int32_t *row, double *slack, double *dual, int32_t *clean);
void GETSPSTATS(int32_t *wh, TVQTYPE *t, int32_t *kind, int32_t *index, int32_t *clean, double *stats,
                int32_t *status);
/* Rows of constraint object k with slack, dual and rhs ranges. Status 0, 1
 * bad k, 2 no room, 3 more than 32 indices, 4 done with substituted rows. */
void GETROWINST(int32_t *wh, TVQTYPE *t, int32_t *k, int32_t *rows, int32_t *slack, int32_t *dual,
                int32_t *incr, int32_t *decr, int32_t *count, int32_t *cap, int32_t *status);
/* The @STATUS() code of the last solve. */
void ATTRCLASS(TVQTYPE *t, int32_t *code);

/* ---- Storing fetched values ---------------------------------------------- */
void STOREINPUT(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *rows, const int32_t *objVal, const int32_t *objTag,
                int32_t *nValues, int32_t *valBlk, int32_t *nNames, int32_t *nameBlk, int32_t *origin,
                int32_t *buildFlag, int32_t *status);

/* ---- Text files ------------------------------------------------------------ */
/* Operands: nOperands entries (the targets, then the file operand: a text
 * whose ints entry is the id of a character block holding the NUL-ended
 * name from position 1, or an omitted operand). formCode 335 reads prompted
 * replies. mode 0 @TEXT, 1 @READLN (lineLimit lines, negative: none), 2
 * @READRM (marker). Status: the codes 1..16 of the text-input table. */
void TEXTINPUT(int32_t *wh, TVQTYPE *t, int32_t *formCode, const int32_t *tags, const int32_t *ints,
               const double *vals, int32_t *nOperands, int32_t *mode, const char *marker, int32_t markerLen,
               int32_t *lineLimit, int32_t *origin, int32_t *buildFlag, int32_t *status);
void READTEXTDATA(int32_t *wh, TVQTYPE *t, int32_t *formCode, const char *file, int32_t fileLen, int32_t *nCols,
                  int32_t *expected, const int32_t *colKind, const int32_t *colSym, int32_t *mode,
                  const char *marker, int32_t markerLen, int32_t *lineLimit, int32_t *numBlk, int32_t *nameBlk,
                  int32_t *nNums, int32_t *nNames, int32_t *nSkipped, int32_t *status);
/* Scans one name token at the command-line cursor into out (NUL-ended). */
void SCANTOKEN(TVQTYPE *t, char *out, int32_t *len, const char *marker, int32_t markerLen);
void BLANKCOMMENTS(TVQTYPE *t, int32_t *state);
/* The compiler's entry (DATA values from a named file while it compiles):
 * colKinds per column 0 number, 1 member name, 2 skipped; expected = the
 * values wanted or 2147483640 for as many as whole rows give. Names come back
 * 64 characters wide, upper-cased. Returns the READTEXTDATA status: 0 done,
 * 1 not opened, 2 read error, 3 invalid input (the line left in the
 * command-line text), 4 wrong count, 5 too many values, 6 no room. */
int32_t READTEXTDATA0(int32_t *wh, TVQTYPE *t, const char *file, int32_t fileLen, const int32_t *colKinds,
                      int32_t ncols, int32_t expected, std::vector<std::string> &names,
                      std::vector<double> &values);

/* textPos: start positions in character block textBlk of the file name and
 * (with nTexts 2) the mode text. No objects: writes the output items the
 * evaluator left (OUTITEMS). Status: the codes of the text-output table. */
void TEXTOUTPUT(int32_t *wh, TVQTYPE *t, int32_t *textBlk, const int32_t *textPos, const int32_t *objIdx,
                const int32_t *objKind, int32_t *nTexts, int32_t *nObjects, int32_t *status);
/* Status 0, 1 the file cannot be opened, 3 no room. */
void WRITEITEMS(int32_t *wh, TVQTYPE *t, const char *file, const char *mode, int32_t *status);

/* Report of named objects: one column per object, one row per member, to
 * the file (mode 'A'/'a' appends) or the current output unit when the name
 * is empty; sep 0 gives fixed columns of `width`. Names back to back, names
 * end at nameEnd[i] (1-based, the last character). Status as RPTBUILD. */
void RPTBUILD(int32_t *wh, TVQTYPE *t, const char *file, int32_t *nObj, const char *names, const int32_t *nameEnd,
              const int32_t *kinds, char mode, int32_t *width, char sep, int32_t *status);
/* Values of named objects as a table, column by column, in a new block of
 * doubles (*valBlk, made here). Status as RPTTABLE. */
void RPTTABLE(int32_t *wh, TVQTYPE *t, int32_t *nObj, const char *names, const int32_t *nameEnd,
              const int32_t *kinds, int32_t *valBlk, int32_t *rows, int32_t *cols, int32_t *status);

/* ---- Memory of the calling program --------------------------------------- */
void POINTERIN(int32_t *wh, TVQTYPE *t, const double *vals, const int32_t *ints, const int32_t *tags,
               int32_t *nTargets, int32_t *nPointers, int32_t *status);
void POINTEROUT(int32_t *wh, TVQTYPE *t, const double *ptrVals, const int32_t *objIdx, const int32_t *objKind,
                int32_t *nPointers, int32_t *nObjects, int32_t *status);
void PTRSPECIALOUT(int32_t *wh, TVQTYPE *t, int32_t *pointer, const char *name, int32_t *code, int32_t *status);
void OBJVALUES(int32_t *wh, TVQTYPE *t, int32_t *valBlk, int32_t *cap, const char *name, int32_t *code,
               int32_t *first, int32_t *stride, int32_t *lastPos, int32_t *status);

/* ---- Output operations after a solve -------------------------------------- */
void OUTOPS(int32_t *wh, TVQTYPE *t, int32_t *status);

#endif

/*
 * core.h - routines of the engine core that other engine code calls: state
 * set-up, block memory of the work array, terminal output, text conversion,
 * command line and command sources, files and diversions, SET parameters,
 * configuration file, model text. Every argument is passed by reference; a
 * text is followed at once by its declared length. Exported entries are
 * declared TVQ_EXPORT (C linkage, default visibility).
 */
#ifndef TAVR_CORE_H
#define TAVR_CORE_H

#include <stdint.h>

#include "engine_export.h"
#include "tvqtype.h"

/* ---- State record and start-up ------------------------------------------ */
TVQ_EXPORT void INIT(TVQTYPE *tvq);
TVQ_EXPORT void DEBUGMEMF(void);
TVQ_EXPORT void WNDPARAM(TVQTYPE *tvq);
/* Process-wide values INIT sets once. */
const char *core_cfg_default_name();          /* "TAVRO.CNF" */
const char *core_conopt_path();               /* <program folder>conopt4.dll */
int32_t core_dist_code(int32_t fn);           /* library code of distribution fn (1..27), -2 outside */

/* ---- Block memory -------------------------------------------------------- */
TVQ_EXPORT int32_t TAVRHEAPSZ(TVQTYPE *tvq, int32_t *bytes);
TVQ_EXPORT void INTMEM(int32_t *wh, TVQTYPE *tvq);
/* Status: 0 done, 1 less granted than asked, 2 no room, 3 no free id,
 * 4 the id names no block (the caller kept a stale id; nothing changed). */
TVQ_EXPORT void SETBLK(int32_t *type, int32_t *size, int32_t *wh, TVQTYPE *tvq, int32_t *id,
                       int32_t *status);
void GETBLK(int32_t *type, int32_t *size, int32_t *wh, TVQTYPE *tvq, int32_t *id, int32_t *status);
TVQ_EXPORT void RLSBLK(TVQTYPE *tvq, int32_t *id);
void CMPACT(int32_t *wh, TVQTYPE *tvq);
void MOVBLK(int32_t *wh, TVQTYPE *tvq, int32_t *dst, int32_t *src, int32_t *count);
void SHIFTWORDS(int32_t *wh, int32_t *dstLast, int32_t *srcLast, int32_t *count);
void DUPBLK(int32_t *wh, TVQTYPE *tvq, int32_t *src, int32_t *tgt, int32_t *status);
TVQ_EXPORT void GETBLKADDR(int32_t *wh, TVQTYPE *tvq, int32_t *id, intptr_t *addr);
void CREALLOC(int32_t *type, int32_t *count, intptr_t *cell, int32_t *status);
void CFREE(intptr_t *cell);
void MEMSTATS(TVQTYPE *tvq);
int32_t core_elemsize(int32_t type);
/* First word, byte or double of block id (re-read after any call that allocates). */
inline int32_t *blk_i(int32_t *wh, TVQTYPE *t, int32_t id) { return wh + (t->bt.start[id] - 1); }
inline char *blk_c(int32_t *wh, TVQTYPE *t, int32_t id) { return reinterpret_cast<char *>(blk_i(wh, t, id)); }
inline double *blk_d(int32_t *wh, TVQTYPE *t, int32_t id) { return reinterpret_cast<double *>(blk_i(wh, t, id)); }

/* ---- Per-variable storage, table growth, model release ------------------- */
[[nodiscard]] int32_t SIZEVARTABS(int32_t *wh, TVQTYPE *tvq, int32_t *slots, int32_t *status);
void GROWVARS(int32_t *wh, TVQTYPE *tvq, int32_t *wanted, int32_t *status);
void PACKVARS(int32_t *wh, TVQTYPE *tvq, int32_t *wanted, int32_t *status);
void GROWSYMTAB(int32_t *wh, TVQTYPE *tvq, int32_t *status);
void SIZEGENROWS(int32_t *wh, TVQTYPE *tvq, int32_t *rows, int32_t *status);
void GROWGENROWS(int32_t *wh, TVQTYPE *tvq, int32_t *wanted, int32_t *status);
void DBLCAP(int32_t *cap);
[[nodiscard]] bool GROWCAP(int32_t *cap, int32_t *need);
TVQ_EXPORT void RLSGENERATED(int32_t *wh, TVQTYPE *tvq);
TVQ_EXPORT void RLSCOMPANDGEN(int32_t *wh, TVQTYPE *tvq);

/* ---- Terminal output ----------------------------------------------------- */
/* text must have room for one character beyond the line width. */
void WRITELINEX(TVQTYPE *tvq, intptr_t *unit, char *text, int32_t len, int32_t *newline);
void WRITELINE(TVQTYPE *tvq, intptr_t *unit, char *text, int32_t len);
void BLANKLINES(TVQTYPE *tvq, intptr_t *unit, int32_t *n);
void ERRHEADER(TVQTYPE *tvq, intptr_t *unit, int32_t *number);
int32_t ROWATPOS(int32_t *wh, TVQTYPE *tvq, int32_t *position);
/* Writes a C string as one complete line (copied, so literals are fine). */
void core_say(TVQTYPE *tvq, intptr_t unit, const char *line);
void core_blank(TVQTYPE *tvq, intptr_t unit, int32_t n = 1);
/* Reports message n through ERRMSH with the work array INTMEM last set up. */
void core_msg(TVQTYPE *tvq, int32_t n);
/* Blank-pads a C string into a fixed field. */
void core_setfield(char *field, int32_t len, const char *s);

/* ---- Text utilities and conversion --------------------------------------- */
void UPCASE(char *out, int32_t lo, const char *in, int32_t li);
void UPCASECH(char *out, int32_t lo, const char *in, int32_t li);
int32_t LENNUL(const char *text, int32_t len);
int32_t CATNUL(char *text, int32_t len, const char *tail, int32_t lt);
void NEXTNONBLANK(const char *text, int32_t len, int32_t *pos, int32_t *end, char *ch);
void NEXTPRIME(int32_t *n, int32_t *p);
void TXT2NM(TVQTYPE *tvq, const char *text, int32_t len, int32_t *pos, int32_t *end, int32_t *status,
            double *value);
void TXT2INT(TVQTYPE *tvq, const char *text, int32_t len, int32_t *pos, int32_t *end, int32_t *status,
             int32_t *value);
void ENKODE(TVQTYPE *tvq, const char *text, int32_t len, int32_t *pos, int32_t *end, char *name,
            int32_t nlen, int32_t *length);
void INT2TXT(int32_t *value, char *field, int32_t len, int32_t *length);
void NAMESEARCH(const char *name, int32_t nl, const char *table, int32_t tl, int32_t *count,
                int32_t *width, int32_t *index);

/* ---- Command line -------------------------------------------------------- */
enum { MATCH_NONE = 0, MATCH_AMBIGUOUS = -1 };
/* Result: command number, MATCH_NONE or MATCH_AMBIGUOUS; full = keyword typed in full. */
int32_t MATCHCOMMAND(TVQTYPE *tvq, int32_t *full);
void NEXTCMDWORD(TVQTYPE *tvq);
void READREPLY(TVQTYPE *tvq, const char *prompt, int32_t units);
void UPCASEKEEP(char *text, int32_t count, char *copy);
void CMDNUM(TVQTYPE *tvq, int32_t *status, double *value);
void CMDSIGN(TVQTYPE *tvq, double *sign);
char CMDNEXTCH(TVQTYPE *tvq);
/* Next significant character of the command line as the model scanner sees
 * it (comments from the comment character to ";" skipped); moves the cursor. */
char CMDNEXTKX(TVQTYPE *tvq, const char *comment, int32_t lc);
int32_t GETLINENUM(TVQTYPE *tvq);
void GETLINERANGE(int32_t *wh, TVQTYPE *tvq, int32_t *first, int32_t *last);
const char *core_keyword(int32_t number, int32_t *len); /* keyword of command number */
int32_t core_command_category(int32_t number);
int32_t core_command_hidden_ok(int32_t number);

/* ---- Command sources and terminal input ---------------------------------- */
char NEXTINPUTCH(TVQTYPE *tvq, const char *prompt, int32_t *cells, char *line, int32_t *capacity,
                 int32_t *cursor, int32_t *length, int32_t *mode);
TVQ_EXPORT void TAKE(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len);
TVQ_EXPORT void DOMEMTAKE(TVQTYPE *tvq, int32_t *status);
TVQ_EXPORT void UNDOMEMTAKE(TVQTYPE *tvq);
TVQ_EXPORT int32_t GTLINE(int32_t *wh, TVQTYPE *tvq, int32_t *line, int32_t *position, char *buffer,
                          int32_t len);
intptr_t OPENCMDFILE(TVQTYPE *tvq, intptr_t *stream, int32_t *mode);
void FIRSTNONBLANK(const char *text, int32_t len, char *ch);
int32_t ZEROFN(void);
/* True in the API build (its host provides GETCALLINPUT). */
bool core_api_build();
int32_t NULLCALLBACK(void *a, void *b, void *c, void *d, void *e);
/* Host text buffer of the GUI build: lines the host hands in while the source
 * is TVQ_HOSTBUF come through EVENTLOOP like terminal lines. */

/* ---- File table and diversions -------------------------------------------- */
void INITFILES(TVQTYPE *tvq);
int32_t NEWFILE(TVQTYPE *tvq, const char *name, int32_t len, intptr_t *stream);
int32_t FINDFILE(TVQTYPE *tvq, const char *name, int32_t len);
void FREEFILE(TVQTYPE *tvq, int32_t *entry);
void CLOSEFILES(TVQTYPE *tvq, int32_t *mark);
TVQ_EXPORT void DODIVE(TVQTYPE *tvq, int32_t *nameLen, const char *name, int32_t len, const char *mode,
                       int32_t mlen, int32_t *status);
TVQ_EXPORT void DORVRT(TVQTYPE *tvq);
TVQ_EXPORT void DVRTOUT(TVQTYPE *tvq, const char *name, int32_t len, int32_t *status);
TVQ_EXPORT void RVRTOUT(TVQTYPE *tvq);

/* ---- SET parameters ------------------------------------------------------- */
struct CoreParamDef {
  char name[7];
  int32_t type; /* 0 special, 1 integer, 2 double */
  double dDef, dLo, dHi;
  int32_t iDef, iLo, iHi;
};
const CoreParamDef &core_param(int32_t n); /* 1..140 */
TVQ_EXPORT void DEFPARAM(TVQTYPE *tvq);
void DEFPARAM1(TVQTYPE *tvq, int32_t *n);
void GATHERPARAMS(TVQTYPE *tvq);
void SCATTERPARAMS(TVQTYPE *tvq);
void FINDPARAM(TVQTYPE *tvq, const char *name, int32_t len, int32_t *number);
void SETPARAMBYNAME(TVQTYPE *tvq, const char *name, int32_t len, int32_t *ival, double *dval,
                    int32_t *status);

/* ---- SET command, exchange with the GUI, configuration file -------------- */
void SETCMD(int32_t *wh, TVQTYPE *tvq);
/* Arrays of 140 elements, element i - 1 for parameter i. */
TVQ_EXPORT void RETTOLS(TVQTYPE *tvq, int32_t *count, int32_t *types, double *dval, double *ddef,
                        double *dlo, double *dhi, int32_t *ival, int32_t *idef, int32_t *ilo, int32_t *ihi);
TVQ_EXPORT void RECTOLS(TVQTYPE *tvq, int32_t *count, double *dvals, int32_t *ivals);
void SAVEGENPARMS(int32_t *wh, TVQTYPE *tvq);
int32_t GENPARMSCHANGED(TVQTYPE *tvq); /* -1 true, 0 false */
bool XSOLVRPROMPT(int32_t *wh, TVQTYPE *tvq, int32_t *code, char *module, int32_t ml);
TVQ_EXPORT void GETCONFIG(TVQTYPE *tvq, char *dir1, int32_t l1, char *dir2, int32_t l2,
                          int32_t *pathLimit, int32_t *exists, int32_t *errors);
TVQ_EXPORT void PUTCONFIG(TVQTYPE *tvq, char *dir1, int32_t l1, char *dir2, int32_t l2,
                          int32_t *pathLimit, int32_t *status);
/* The path of the configuration file last read or written (a blank when none). */
TVQ_EXPORT void GETCFGLOC(TVQTYPE *tvq, char *path, int32_t lp);

/* ---- Model text ------------------------------------------------------------ */
void READMODELTEXT(int32_t *append, int32_t *wh, TVQTYPE *tvq, int32_t *kind, int32_t *pwCap,
                   int32_t *syntax, int32_t *single, char *password, int32_t pwl, int32_t *pwLen);
void DELLINES(int32_t *wh, TVQTYPE *tvq, int32_t *first, int32_t *last);
void SAVEMODELTEXT(int32_t *wh, TVQTYPE *tvq, int32_t *snapBlk, int32_t *snapLen);
int32_t SAMEMODELTEXT(int32_t *wh, TVQTYPE *tvq, int32_t *snapBlk, int32_t *snapLen);
void IVCMP(const int32_t *a, int32_t *sa, const int32_t *b, int32_t *sb, int32_t *length, int32_t *result);
/* Lists model lines first..last on the current output unit; flags test bit 0. */
TVQ_EXPORT void LOOK2(int32_t *wh, TVQTYPE *tvq, int32_t *first, int32_t *last, int32_t *mode,
                      const char *chars, int32_t clen, int32_t *header, int32_t *noWidthCheck,
                      int32_t *numbers, int32_t *indent);
/* Hidden model files: READHIDDEN deciphers the lines from `first` on in place. */
void READHIDDEN(int32_t *wh, TVQTYPE *tvq, int32_t *first, char *password, int32_t pl, int32_t *pwLen,
                int32_t *status);
void WRITEHIDDEN(int32_t *wh, TVQTYPE *tvq, char *password, int32_t pl, int32_t *pwLen, int32_t *status);

/* ---- Command files, RANGE, name lookup -------------------------------------- */
void TAKECMD(int32_t *wh, TVQTYPE *tvq);
void CLOSECMDFILES(TVQTYPE *tvq);
TVQ_EXPORT void DORANGE(int32_t *wh, TVQTYPE *tvq);
void FINDNAME(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len, int32_t *kind, int32_t *index);
TVQ_EXPORT int32_t GETSCALARCLASS(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len);
/* Name of set (attribute) number index of the compiled model; length 0 outside 1..count. */
TVQ_EXPORT void GETSETNAME(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t nl, int32_t *length);
/* Reports (message 146) up to three data names that are also model names. */
void CHKDUPNAMES(int32_t *wh, TVQTYPE *tvq);
/* result 1 when text[0..*length) equals the text the database link kept. */
void SAMEDBTEXT(int32_t *wh, TVQTYPE *tvq, const char *text, int32_t tl, int32_t *length, int32_t *result);
TVQ_EXPORT void GTATTR(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t nl, int32_t *length);

/* ---- Interpreter and main entry --------------------------------------------- */
TVQ_EXPORT void COMMND(int32_t *wh, TVQTYPE *tvq, intptr_t *context);
void LISTCOMMANDS(TVQTYPE *tvq, intptr_t *unit, int32_t *mode);
void LISTCATEGORY(TVQTYPE *tvq, intptr_t *unit, int32_t *category);
void DOPAUSE(TVQTYPE *tvq);
void SETSTABLEFLAG(TVQTYPE *tvq, int32_t *value);
TVQ_EXPORT int32_t TAVRO(TVQTYPE *tvq, intptr_t *context);
void OPENSTARTUP(TVQTYPE *tvq);

/* ---- Open values, @WARN, debug listings, @NULLSET ------------------------------ */
/* mode 1 asks for data values, any other for starting values; status 1 when
 * the user cancelled a prompt (the values entered before it stay stored). */
void ASKVALUES(int32_t *wh, TVQTYPE *tvq, int32_t *mode, int32_t *status);
void ASKONE(int32_t *wh, TVQTYPE *tvq, int32_t *var, int32_t *mode, int32_t *status);
/* Shows length characters of text from position first (the default text when
 * length < 1); answer 0 continue, non-zero halt. */
void WARNPROMPT(TVQTYPE *tvq, const char *text, int32_t tl, int32_t *first, int32_t *length, int32_t *answer);
void DUMPPROCS(int32_t *wh, TVQTYPE *tvq);
void IHSMLIST(int32_t *wh, TVQTYPE *tvq);
/* Empties derived set *set and every set derived from it. status 0 done,
 * 1 no room or a failed step, 3 not a derived set (nothing done), 4 more
 * than 256 sets to empty (nothing done). */
void NULLSETRUN(int32_t *wh, TVQTYPE *tvq, int32_t *set, int32_t *status);

/* ---- Random numbers, sequences, components ----------------------------------- */
void STRONGCOMPS(int32_t *n, int32_t *spare, const int32_t *first, const int32_t *last,
                 const int32_t *succ, int32_t *order, int32_t *position, int32_t *blocks,
                 int32_t *low, int32_t *parent, int32_t *components);

#endif

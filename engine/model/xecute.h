/*
 * xecute.h - the statement executor XECUTES_P: the stack interpreter of the
 * compiled instruction code, for model expressions in generation mode (rows
 * recorded per generation pass) and for calc, data and procedure statements
 * in calc mode; and the routines that run a stretch of code in calc mode.
 *
 * Every argument is passed by reference; logicals are -1 (true) and 0
 * (false); statuses are 0 on success and positive numbers otherwise (their
 * messages come from COMPERRNUM).
 */
#ifndef TAVR_XECUTE_H
#define TAVR_XECUTE_H

#include <stdint.h>

struct TVQTYPE;

/* Kinds of the value-stack entries. */
enum : int32_t {
  XK_NUM = -16000,      // a number
  XK_TEXT = -16001,     // a text: reference = work block of its characters, value = its length
  XK_ROW = -16002,      // a row reference: reference = row (instance) number
  XK_ELEM = -16003,     // an attribute element: reference = its VARTABLE position
  XK_VARDEP = -16004,   // a number that depends on a variable without a fixed value
  XK_ATTRREF = -16005,  // a whole attribute
  XK_SETREF = -16006,   // a whole set
  XK_NAMEDROW = -16007, // a named row
  XK_SUBMODEL = -16008, // a submodel
  XK_OMITTED = -16009,  // an omitted argument
  XK_PROC = -16010,     // a procedure
  XK_ERRVAL = -100      // a value that carries a deferred error
};

/* Error context of an executor run: the details the message of its final
 * status shows. iw: first object number, second object number, instruction
 * position, count of values; dv: offending values (at most five). */
struct XERRCTX {
  int32_t iw[4];
  double dv[5];
  char text1[800];
  char text2[800];
};

/* One growable list of 32-bit integers held in a C array (CREALLOC): used
 * entries and capacity. The owner frees it with CFREE on `cell`. */
struct XecList {
  intptr_t cell;
  int32_t used;
  int32_t cap;
};
inline int32_t *xec_data(const XecList &l) { return reinterpret_cast<int32_t *>(l.cell); }

/* The ten row lists of a generation-mode run, in this order (entries per
 * completed row unless noted; "end" entries are 1-based positions of the
 * row's last entry in the list they refer to, so a row's stretch runs from
 * the previous row's end + 1):
 *   XL_START     instruction position at which the row's code starts
 *   XL_LABEL     row label (0 for a row without a label)
 *   XL_TYPE      row type (the operand of the end-of-row code)
 *   XL_FRAME     index frames, concatenated: for a labelled row the set of
 *                every open loop from the outermost (a derived set gives its
 *                index sets), then the current index values; for a row
 *                without a label only the index values
 *   XL_FRAMEEND  end of the row's stretch in XL_FRAME
 *   XL_VAREND    end of the row's stretch in XL_VARS
 *   XL_VARS      VARTABLE positions of the variables the row references,
 *                each once, concatenated
 *   XL_BLOCKROW, XL_STAGEROW, XL_CHANCEROW  declaration records: object
 *                number, value, the index values, the model line; a 0 ends
 *                the list */
enum : int32_t {
  XL_START = 0, XL_LABEL, XL_TYPE, XL_FRAME, XL_FRAMEEND, XL_VAREND, XL_VARS, XL_BLOCKROW, XL_STAGEROW,
  XL_CHANCEROW, XL_COUNT
};

/* Status of a run on a worker of a parallel sweep that needed a new block
 * of the work array (a set to build, a text): blocks may move while one is
 * made, under the other threads' feet, so nothing was made and the run must
 * be repeated outside the parallel region. Its rows are dropped. */
enum : int32_t { XEC_SERIAL_ONLY = 250 };

/* XECUTES_P: runs the code from *ip to *iend.
 *   code         the work array read as instruction code (the engine's
 *                compiled-code block is addressed through the block table)
 *   calc         -1 calc mode, 0 generation mode
 *   notFinished  out: -1 when the expression must run again in a later pass
 *                (and after every error)
 *   numdef       out: rows completed by this call (generation mode)
 *   mark         per VARTABLE position: 1 marks a variable of the current
 *                row; every mark set is cleared again before return
 *   markList     positions marked in `mark` (room for every position)
 *   objRow       out: the row (1..numdef) that is an objective, 0 if none
 *   declDeferred out: -1 when a declaration met an input not yet known
 *   ipass        generation pass (1 in calc mode)
 *   result       out: the value left at stack position 1
 *   rowLabel     out: the label of the current row
 *   rows         XL_COUNT row lists, empty on entry; on success cut to their
 *                used length (owned by the caller afterwards), freed on error
 *   line         out: model line of the current statement
 *   ctx          out: details for the message of the final status
 *   status       out: 0 when the run reached *iend, else the status
 * In calc mode mark, markList and rows may be null. */
void XECUTES_P(int32_t *wh, TVQTYPE *t, int32_t *code, int32_t *ip, int32_t *iend, int32_t *calc,
               int32_t *notFinished, int32_t *numdef, int32_t *mark, int32_t *markList, int32_t *objRow,
               int32_t *declDeferred, int32_t *ipass, double *result, int32_t *rowLabel, XecList *rows,
               int32_t *line, XERRCTX *ctx, int32_t *status);

/* Frees the ten row lists and sets them empty. */
void XECFREELISTS(XecList *rows);

/* Runs code start..end in calc mode (pass 1); on failure the run's error
 * context is copied into the engine's message slots; the engine's current
 * line becomes the run's line. */
void EXECRANGE(int32_t *wh, TVQTYPE *t, int32_t *start, int32_t *end, int32_t *status);

/* Runs entry *k of the data links' compiled code (the output statements'
 * block) through EXECRANGE; status 58 when there is no such entry. */
void EXECEXPR(int32_t *wh, TVQTYPE *t, int32_t *k, int32_t *status);

/* Replaces an attribute, set-member or row reference (kinds -16005, -16006,
 * -16007) at stack position *pos by its value, taking the subscripts from
 * the last values of the index frame. Status 0, 2, 21 or 58. */
void RESOLVEREF(int32_t *wh, TVQTYPE *t, int32_t *pos, int32_t *kinds, int32_t *refs, int32_t *errs,
                double *values, int32_t *frameCount, const int32_t *frame, int32_t *handleCount,
                int32_t *handleLimit, int32_t *handles, int32_t *status);

#endif

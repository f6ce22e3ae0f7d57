/*
 * pexor.h - the public interface of the callable optimization library
 * (libpexor14_0.so): types, identifiers, error codes and every exported
 * function. C calling convention; all functions return an error code unless
 * stated otherwise (0 = success).
 */
#ifndef PEXOR_H
#define PEXOR_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define PXAPI __attribute__((visibility("default")))
#else
#define PXAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Opaque handles ------------------------------------------------------ */
typedef struct pxEnv *pPXenv;
typedef struct pxModel *pPXmodel;

/* ---- Error codes (PXERR_) ------------------------------------------------ */

/* ---- Parameter, information and status identifiers ---------------------- */

/* ---- Environment, parameters and errors ---------------------------------- */

/* ---- Model store --------------------------------------------------------- */

/* ---- Optimization front end ---------------------------------------------- */

/* ---- Simplex ------------------------------------------------------------- */

/* ---- Instruction lists --------------------------------------------------- */

/* ---- Model files --------------------------------------------------------- */

/* ---- Presolve ------------------------------------------------------------ */

/* ---- Version ------------------------------------------------------------- */
/* Version text (one line) and build text (a few lines); either may be NULL. */
PXAPI void PXgetVersionInfo(char *pachVernum, char *pachBuildDate);

#ifdef __cplusplus
}
#endif
#endif /* PEXOR_H */

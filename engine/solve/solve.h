/*
 * solve.h - the solve driver's and the solution reports' routines that the
 * rest of the engine and the API build's own variants call: the optimize step
 * with its library callbacks, the progress record, the engine clock, the
 * solution status, the held solution and the report writers. Every argument
 * is passed by reference, the work array and the engine state first.
 */
#ifndef TAVR_SOLVE_H
#define TAVR_SOLVE_H

#include <stdint.h>

#include <string>

#include "engine_export.h"
#include "pexor.h"

struct TVQTYPE;

/* ---- Engine clock (whole run and pauses) ------------------------------------ */
void CLOCKTICKS(int32_t *ticks);              /* time of day in hundredths of a second */
void CLOCKSTART(TVQTYPE *tvq);
void CLOCKRUN(TVQTYPE *tvq);
void CLOCKSTOP(TVQTYPE *tvq);
TVQ_EXPORT void CLOCKPAUSESTART(TVQTYPE *tvq);
TVQ_EXPORT void CLOCKPAUSESTOP(TVQTYPE *tvq);
TVQ_EXPORT double CLOCKGETRUNTIME(TVQTYPE *tvq);
/* True once the run time reaches the working time limit (TIMLIM > 0). */
bool TIMEUP(TVQTYPE *tvq);

/* ---- Interrupts and the progress record -------------------------------------- */
void CLRINTERRUPT(TVQTYPE *tvq);
void WATSUPSLV(TVQTYPE *tvq);
void POSTSOLVESTATUS(TVQTYPE *tvq);
/* The library's general progress callback (user data: the engine state). */
extern "C" int SOLVECB(void *model, int location, void *userData);
/* The library's new-incumbent callback during a MIP search, each engine
   build its own: the API build keeps the engine's variable values at the
   latest incumbent so that the caller can read them while the search goes
   on; the GUI build does nothing. Answers -1 to stop the search. */
extern "C" int INCUMBENTCB(pPXmodel model, void *userData, double obj, double *x);
/* The callback of the generator's library load (user data: the engine state). */
extern "C" int GENCALLBACK(void *model, int location, void *userData);
/* Rows, columns and integers the library model holds beyond the counts
 * recorded at its load. */
void MODELCOUNTS(int32_t *wh, TVQTYPE *tvq, int32_t *cons, int32_t *vars, int32_t *ints);

/* ---- Optimize step and status -------------------------------------------------- */
/* Runs the library's optimizer on the loaded library model and reads the
 * solution back; returns the status of the last library call (0 = done). */
[[nodiscard]] int32_t SOLVEIT(int32_t *wh, TVQTYPE *tvq);
/* Reads the solution status of the library model into the engine state;
 * returns the library's error code (0 on success). */
int32_t GETSOLSTAT(int32_t *wh, TVQTYPE *tvq);
/* 0 when a model text is present, else -1 (message 5 when report is true). */
int32_t HAVEMODEL(int32_t *wh, TVQTYPE *tvq, int32_t *report);

/* ---- Variant hooks of the API build ------------------------------------------ */
namespace tavr::solve {

/* How a build's host differs for the solution report. */
struct HostProfile {
  bool reportProgressBar; /* the report posts, advances and removes its progress bar */
  bool reportRecvar;      /* the report hands each variable to the host's RECVAR */
};
const HostProfile &gui_profile();
/* The API build's profile; defined by the API build only (null elsewhere). */
const HostProfile *api_host_profile() __attribute__((weak));

/* The driver and the report bodies, shared by both builds. */
int32_t run_solver(int32_t *wh, TVQTYPE *tvq, int32_t mode, int32_t flags, int32_t nsub, int32_t *subList,
                   const char *text, int32_t len, const HostProfile &host);
void write_solution_report(int32_t *wh, TVQTYPE *tvq, int32_t all, const char *header, int32_t lh,
                           const char *names, int32_t ln, int32_t kind, const HostProfile &host);

/* Writes the generated model in the modelling language (the GEN command);
 * false when a library query failed (reported). */
bool write_formulation(int32_t *wh, TVQTYPE *tvq);

/* The model's class and sizes as the result summary shows them, and the
 * same for the library model without a solve (the STATS command). */
void write_model_sizes(TVQTYPE *tvq, int32_t ncols, int32_t nrows, int32_t nint, int32_t nnz, bool objective);
bool write_model_statistics(TVQTYPE *tvq);

/* The held solution ------------------------------------------------------------ */
/* Releases the blocks of the held solution; the solution is no longer held. */
void release_solution(int32_t *wh, TVQTYPE *tvq);
/* Makes the solution blocks for ncols columns and nrows constraints; false
 * when work memory runs out (message 0 reported). */
[[nodiscard]] bool size_solution(int32_t *wh, TVQTYPE *tvq, int32_t ncols, int32_t nrows);
/* Reads the solution of the library model into the held solution and writes
 * the primal values into VARTABLE; returns the library error (0 = done). */
[[nodiscard]] int32_t read_back(int32_t *wh, TVQTYPE *tvq);

/* Printable names of column j and constraint i (0-based library indices). */
std::string column_name(int32_t *wh, TVQTYPE *tvq, int32_t j);
std::string row_name(int32_t *wh, TVQTYPE *tvq, int32_t i);
/* Printable name of generated row r: its name with the members of its index
 * sets, or its number when it has no name. */
std::string generated_row_name(int32_t *wh, TVQTYPE *tvq, int32_t r);

/* A number as the reports show it, right-aligned in `width` characters:
 * 7 significant digits, E notation for very large or small magnitudes,
 * values within the display-zero threshold as 0. */
std::string fmt_number(double v, int32_t width);
/* One output line to the engine's current output unit. */
void say(TVQTYPE *tvq, const std::string &line);

/* Text of the engine solution status, e.g. "Optimal solution found." */
const char *status_text(int32_t status);

}  // namespace tavr::solve

#endif

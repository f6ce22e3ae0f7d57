/*
 * gen_int.h - helpers shared by the generator's own files (not for other
 * subsystems): SET parameter numbers the generator reads, trace lines,
 * messages, stop polls and the display-zero rule.
 */
#ifndef TAVR_GEN_INT_H
#define TAVR_GEN_INT_H

#include <stdint.h>

#include <initializer_list>
#include <string>

#include "tvqtype.h"

namespace tavr::gen {

// SET parameter numbers.
enum GenParam : int32_t {
  kFLFTOL = 2, kTERSEO = 23, kCHKDUP = 32, kDUALCO = 46, kMREGEN = 48, kCUTOFF = 51, kLNRISE = 73,
  kSUBOUT = 87, kLOWMEM = 93, kLINEAR = 97, kNONNEG = 100, kNTHRDS = 125, kCLRAPI = 137, kSPERRC = 138,
  kIPSTRT = 140
};

// Writes one trace line to the current output unit and flushes the host
// output, when the trace level is at least `level`.
void trace(TVQTYPE *t, int32_t level, const std::string &line);
// "text" followed by integers in free format.
std::string tr(const char *text, std::initializer_list<long long> values);
// A field of `width` characters holding n right-aligned.
std::string fld(long long n, int width);

// Reports message n through ERRMSH.
void message(int32_t *wh, TVQTYPE *t, int32_t n);
// Stores the library code and routine text, then reports message 191.
void lib_error(int32_t *wh, TVQTYPE *t, int32_t code, const char *routine);

// Polls CHKINTR; on a stop reports 73, 90 or 109 and returns true.
bool stop_reported(int32_t *wh, TVQTYPE *t);

// The display-zero rule: a value whose magnitude is not above CUTOFF is 0.
double cleanzero(TVQTYPE *t, double v);

}  // namespace tavr::gen

#endif

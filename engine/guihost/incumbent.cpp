/*
 * incumbent.cpp - the GUI build's new-incumbent callback: the GUI shows a
 * MIP search's progress through the general progress callback and its status
 * window, so a new incumbent needs nothing more here.
 */
#include "solve/solve.h"

extern "C" int INCUMBENTCB(pPXmodel, void *, double, double *) { return 0; }

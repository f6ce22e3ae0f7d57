// mps_loader_shared.cpp - builds the simplex tests' MPS reader into this
// test program too (one reader for the test folders).
#include "../simplex/mps_loader.cpp"

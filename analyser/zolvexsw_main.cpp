/*
 * Starts the analyser with SoftArith and the notice for computers with a coprocessor.
 */
#include "analyser/batch.h"
#include "kit/arith.h"

int main(int argc, char** argv) {
  analyser::RunAnalyser<kit::SoftArith>(
      argc, argv,
      {"Warning! If your computer has a math coprocessor,",
       "you should use ZOLVEX.EXE for much greater speed."});
}

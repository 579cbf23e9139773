/*
 * Runs the analyser with SoftArith in the default mode, its warning given inline.
 */
#include "kit/arith.h"
#include "zolvex/batch.h"

int main(int argc, char** argv) {
  zolvex::RunAnalyser<kit::SoftArith>(
      argc, argv,
      {"Warning! If your computer has a math coprocessor,",
       "you should use ZOLVEX.EXE for much greater speed."});
}

/*
 * Starts the analyser with HardArith and the notice for computers without a math coprocessor.
 */
#include "analyser/batch.h"
#include "kit/arith.h"

int main(int argc, char** argv) {
  analyser::RunAnalyser<kit::HardArith>(
      argc, argv,
      {"Warning! If your computer doesn't have a math coprocessor,",
       "you should use ZOLVEXSW.EXE for much greater speed."});
}

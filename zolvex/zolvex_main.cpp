#include "kit/arith.h"
#include "zolvex/batch.h"

int main(int argc, char** argv) {
  zolvex::RunAnalyser<kit::HardArith>(
      argc, argv,
      {"Warning! If your computer doesn't have a math coprocessor,",
       "you should use ZOLVEXSW.EXE for much greater speed."});
}

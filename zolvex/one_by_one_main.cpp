// The analyser with each match's frames analysed only at its turn, one file
// after another: the reference that the tests and benchmarks compare the
// look-ahead batch with. Not installed.
#include "kit/arith.h"
#include "zolvex/batch.h"

int main(int argc, char** argv) {
  zolvex::RunAnalyser<VSA_ARITHMETIC>(argc, argv, zolvex::BuildWarningOf<VSA_ARITHMETIC>(),
                                      zolvex::BatchMode::kOneByOne);
}

/*
 * Runs the analyser with HardArith and the default look-ahead batch mode.
 */
#include "kit/arith.h"
#include "zolvex/batch.h"

int main(int argc, char** argv) {
  zolvex::RunAnalyser<kit::HardArith>(argc, argv, zolvex::BuildWarningOf<kit::HardArith>());
}

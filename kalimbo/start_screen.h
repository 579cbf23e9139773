#pragma once

#include "kalimbo/tone_args.h"
#include "tone/tone_header.h"

namespace kalimbo {

// What the sweep needs, fixed before its first step.
struct GeneratorRun {
  tone::ToneHeader header;
  ToneArgs args;
};

// Fills the header, clears the screen, shows the start-up screen, checks the
// command line (a bad one ends the program) and shows the "Working..." line.
GeneratorRun StartGenerator();

}  // namespace kalimbo

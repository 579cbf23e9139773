/*
 * Sets the kit up before StartGenerator, whose command-line check can already end in FatalExit,
 * then runs the sweep.
 */
#include "kalimbo/start_screen.h"
#include "kalimbo/sweep.h"
#include "kit/console_kit.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  platform::StartProcess(argc, argv);
  kit::KitSettings settings;
  settings.echo_command_line = true;  // nothing to release on an abort
  kit::ConfigureKit(settings);
  kalimbo::RunSweep(kalimbo::StartGenerator());
  platform::EndProcess(0);
}

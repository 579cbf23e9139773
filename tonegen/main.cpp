/*
 * Starts the process and configures the kit before the start screen's result goes straight into
 * the sweep.
 */
#include "kit/console_kit.h"
#include "platform/process.h"
#include "tonegen/start_screen.h"
#include "tonegen/sweep.h"

int main(int argc, char** argv) {
  platform::StartProcess(argc, argv);
  kit::KitSettings settings;
  settings.echo_command_line = true;  // nothing to release on an abort
  kit::ConfigureKit(settings);
  tonegen::RunSweep(tonegen::StartGenerator());
  platform::EndProcess(0);
}

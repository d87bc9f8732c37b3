/*
 * Starts the program by passing the command line to CApplication and returning the result of Run.
 */
#include "vorn/taskcore/capplication.h"

int main(int argc, char** argv) {
  vorn::CApplication application(argc, argv);
  return application.Run();
}

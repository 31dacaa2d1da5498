/*
 * Passes the command line on; returning from QuilloMain gives exit status 0.
 */
#include "treiber.h"

int main(int argc, char **argv) {
  QuilloMain(argc, argv);
}

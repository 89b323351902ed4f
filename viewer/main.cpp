/*
 * Hands the command line to vorbix_main and returns its status.
 */
#include "viewer/viewer.h"

int main(int argc, char** argv) { return vorbix_main(argc, argv); }

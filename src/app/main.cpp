/*
 * Hands the command line to rf::app::Main and returns its result.
 */
#include "app/game.h"

int main(int argc, char** argv) { return rf::app::Main(argc, argv); }

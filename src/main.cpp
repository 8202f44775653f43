#include "lib.h"

int main(int argc, char** argv) { return nestglow::run(argc, argv); }

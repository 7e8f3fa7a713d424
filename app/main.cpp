/*
 * Passes the process arguments to MainModule::Main and returns its exit code.
 */
#include "app/MainModule.h"

int main(int argc, char** argv) { return MainModule::Main(argc, argv); }

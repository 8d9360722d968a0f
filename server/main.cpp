/*
 * Passes the command line on and returns the result as exit code.
 */
#include "server/app/ServerCommand.h"

int main(int argc, char** argv) { return server::ServerCommand::Main(argc, argv); }

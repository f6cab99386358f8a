/*
 * Passes control to KovaniApp::run, whose result becomes the exit code.
 */
#include "app/KovaniApp.h"

int main(int argc, char** argv)
{
    return KovaniApp::run(argc, argv);
}

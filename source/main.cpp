// Process entry of the game.
#include "source/ApplicationMain.h"

int main(int argc, char** argv)
{
    return ApplicationMain::main(argc, argv);
}

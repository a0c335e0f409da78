#include "app/PrepareHeap.h"
#include "shell/main/Startup.h"

int main(int argc, char** argv)
{
    PrepareHeap();
    return RunProgram(argc, argv);
}

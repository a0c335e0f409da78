#include "app/PrepareHeap.h"
#include "shell/main/Startup.h"
#include "views/pasture/PastureViews.h"

namespace {

// Every views library puts its views in the window's map.
void RegisterViews(TViewMap& Map)
{
    RegisterPastureViews(Map);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareHeap();
    return RunProgram(argc, argv, RegisterViews);
}

#include "app/PrepareHeap.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/Startup.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

int main(int argc, char** argv)
{
    PrepareHeap();
    return RunProgram(argc, argv, [](TfrmRuveloMain& Window) {
        RegisterStockViews(Window.ViewMap());
        RegisterPastureViews(Window.ViewMap());
    });
}

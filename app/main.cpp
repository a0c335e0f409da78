/*
 * Joins the window program's parts: main hands RunProgram a callback that adds the views and the
 * corporate windows to the main window it is given.
 */
#include "integration/CorpServiceClient.h"
#include "integration/CorpWindows.h"
#include "lite/FrmShowday1.h"
#include "lite/LiteViews.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/Startup.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

int main(int argc, char** argv)
{
    // The farm's corporate link asks the web service the settings name.
    TCorpServiceClient corpService;
    // Declared after the client and so destroyed before it; both last until RunProgram has
    // returned.
    TCorpServiceScope corpServiceInstalled(corpService);
    return RunProgram(argc, argv, [](TfrmRuveloMain& Window) {
        RegisterStockViews(Window.ViewMap());
        RegisterPastureViews(Window.ViewMap());
        RegisterFarmViews(Window.ViewMap());
        InstallCorpWindows(Window);
        RegisterLiteViews(Window);
        InstallShowday(Window);
    });
}

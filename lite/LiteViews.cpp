#include "lite/LiteViews.h"

#include "core/app/ProductInfo.h"
#include "core/app/ProgramVersion.h"
#include "lite/FrameRuveloLite.h"
#include "lite/RuveloLiteSplash.h"
#include "shell/main/RuveloMain.h"

void RegisterLiteViews(TfrmRuveloMain& Window)
{
    Window.ViewMap().Register<TFrameRuveloLite>(QStringLiteral("TFrameRuveloLite"));
    // Modal to the window without an event loop of its own; it closes and
    // frees itself.
    Window.Hooks().ShowSplashScreen = [](QWidget* Parent) {
        auto* splash = new TfrmRuveloLiteSplash(Parent);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->setWindowModality(Qt::ApplicationModal);
        splash->SetProduct(ProductInfo().Name());
        splash->SetVersion(ProgramVersionText());
        splash->show();
    };
}

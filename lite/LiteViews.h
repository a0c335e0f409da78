#pragma once

class TfrmRuveloMain;

// The Lite edition's part of the main window: its view ("TFrameRuveloLite")
// and the splash window shown when the window first opens.
void RegisterLiteViews(TfrmRuveloMain& Window);

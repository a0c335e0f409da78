#pragma once

#include "shell/frames/ViewFrame.h"

#include <QString>

// The categories of the Lite main frame's left side.
enum TLiteCategory
{
    lcFarms,
    lcBlocks,
    lcMobs,
    lcCrops,
    lcSupps
};

// The frames the Lite main frame opens from its task and screen trees, by
// class; a task or screen whose frame is not built opens nothing.

// The new-object wizard of an add task, by the task's text ("Add a Block",
// "Add another Block", ...).
TViewFrameClass LiteAddWizardClass(const QString& Task);
// The edit wizard of a category other than the farm's.
TViewFrameClass LiteEditWizardClass(TLiteCategory Category);
// Whether the wizard made by a class from LiteAddWizardClass is one.
bool IsLiteAddWizard(const TViewFrame* Frame);
// The screen of a screen node, by the first four characters of its text
// ("Farm", "Past", "Stoc", "Supp").
TViewFrameClass LiteScreenClass(const QString& Text);

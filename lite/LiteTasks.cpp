/*
 * Turns the texts and categories of the Lite trees into the frame classes to open. Two fixed
 * tables pair a text with a function that yields the class, and a lookup walks its table from the
 * top and returns the class of the first match. Whatever matches nothing gives an empty class. The
 * test for an add wizard walks the same table as the lookup by task, so a new row serves both.
 */
#include "lite/LiteTasks.h"

#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmSummary.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLitePasture.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameSuppReport.h"

#include <array>

namespace {

// An add task's wizard by the task's text.
struct TLiteAddTask
{
    const char* Task;
    // A function, not the class itself, so the class is asked for when a row is used.
    TViewFrameClass (*Class)();
};

const std::array LiteAddTasks{
    TLiteAddTask{"Add a Block", &ClassOfFrame<TFrameNewBlock>},
    TLiteAddTask{"Add another Block", &ClassOfFrame<TFrameNewBlock>},
    TLiteAddTask{"Add a Mob", &ClassOfFrame<TFrameNewMob>},
    TLiteAddTask{"Add another Mob", &ClassOfFrame<TFrameNewMob>},
    TLiteAddTask{"Add a Crop", &ClassOfFrame<TFrameNewCrop>},
    TLiteAddTask{"Add another Crop", &ClassOfFrame<TFrameNewCrop>},
    TLiteAddTask{"Add a Supplement", &ClassOfFrame<TFrameNewSupp>},
    TLiteAddTask{"Add another Supplement", &ClassOfFrame<TFrameNewSupp>},
};

// A screen by the first four characters of its node's text.
struct TLiteScreen
{
    const char* Prefix;
    TViewFrameClass (*Class)();
};

const std::array LiteScreens{
    TLiteScreen{"Farm", &ClassOfFrame<TFrameLiteFarmSummary>},
    TLiteScreen{"Past", &ClassOfFrame<TFrameLitePasture>},
    TLiteScreen{"Stoc", &ClassOfFrame<TFrameLiteStock2>},
    TLiteScreen{"Supp", &ClassOfFrame<TFrameSuppReport>},
};

} // namespace

// The whole text must match, case included: "Add a block" finds nothing.
TViewFrameClass LiteAddWizardClass(const QString& Task)
{
    for (const TLiteAddTask& task : LiteAddTasks)
        if (Task == QLatin1String(task.Task))
            return task.Class();
    return {};
}

TViewFrameClass LiteEditWizardClass(TLiteCategory Category)
{
    switch (Category) {
    case lcBlocks:
        return ClassOfFrame<TFrameEditBlock>();
    case lcMobs:
        return ClassOfFrame<TFrameEditMob>();
    case lcCrops:
        return ClassOfFrame<TFrameEditCrop>();
    case lcSupps:
        return ClassOfFrame<TFrameEditSupp>();
    // The farm shares the empty class of a category without an edit wizard.
    case lcFarms:
        break;
    }
    return {};
}

bool IsLiteAddWizard(const TViewFrame* Frame)
{
    for (const TLiteAddTask& task : LiteAddTasks)
        if (task.Class().IsInstance(Frame))
            return true;
    return false;
}

TViewFrameClass LiteScreenClass(const QString& Text)
{
    // A text shorter than four characters stays whole and so matches no prefix.
    const QString prefix = Text.left(4);
    for (const TLiteScreen& screen : LiteScreens)
        if (prefix == QLatin1String(screen.Prefix))
            return screen.Class();
    return {};
}

#include "lite/LiteTasks.h"

#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteMobWizard.h"

#include <array>

namespace {

// An add task's wizard by the task's text.
struct TLiteAddTask
{
    const char* Task;
    TViewFrameClass (*Class)();
};

const std::array LiteAddTasks{
    TLiteAddTask{"Add a Block", &ClassOfFrame<TFrameNewBlock>},
    TLiteAddTask{"Add another Block", &ClassOfFrame<TFrameNewBlock>},
    TLiteAddTask{"Add a Mob", &ClassOfFrame<TFrameNewMob>},
    TLiteAddTask{"Add another Mob", &ClassOfFrame<TFrameNewMob>},
};

// A screen by the first four characters of its node's text.
struct TLiteScreen
{
    const char* Prefix;
    TViewFrameClass (*Class)();
};

const std::array<TLiteScreen, 0> LiteScreens{};

} // namespace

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
    case lcFarms:
    case lcCrops:
    case lcSupps:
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
    const QString prefix = Text.left(4);
    for (const TLiteScreen& screen : LiteScreens)
        if (prefix == QLatin1String(screen.Prefix))
            return screen.Class();
    return {};
}

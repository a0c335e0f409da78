#pragma once

#include <QString>

#include <functional>

class TFarm;

// Roles a view may take on besides being a display frame, which the main
// window asks for by cast.

// A list view with an item editor: its selected item may vanish when an
// undo takes back the step that added it.
class IListView
{
public:
    virtual ~IListView() = default;
    // Clears the selected item and frees its editor.
    virtual void NilSubObject() = 0;
};

// The Lite view, which takes the place of the tree, the view list and the
// views.
class ILiteView
{
public:
    virtual ~ILiteView() = default;
    // Before an undo: lets go of what the undo may free, while it is still
    // there to let go of.
    virtual void BeforeUndo() = 0;
    // After an undo: the selected sub-object is kept only while it still
    // exists.
    virtual void AfterUndo() = 0;
    // The task of the wizard shown that holds what the user entered and has
    // not finished ("Edit Mob"): nothing of it is in the farm yet. Empty when
    // none does; with Closing, also when the wizard stays while that farm
    // closes (the new farm's wizard works on no open farm).
    virtual QString UnfinishedWizard(const TFarm* Closing) const = 0;
    // Asks whether the unfinished wizard (as UnfinishedWizard names it) may
    // go with what was entered in it: true when there is none, or the user
    // lets it go.
    virtual bool MayDropUnfinishedWizard(const TFarm* Closing) = 0;
    // Told whenever what UnfinishedWizard answers may have changed.
    virtual void SetOnUnfinishedChange(std::function<void()> Handler) = 0;
};

/*
 * Sets up the acquisition editor with incoming off and a typed view of its event.
 */
#include "views/stock/FrameFound.h"

#include "events/acquire/Found.h"

TFrameFound::TFrameFound(QWidget* Parent) : TFrameAcquire(Parent)
{
    SetIncoming(false);
}

TFrameFound::~TFrameFound() = default;

TFound* TFrameFound::Found() const
{
    return dynamic_cast<TFound*>(Acquire());
}

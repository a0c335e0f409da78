#pragma once

#include <functional>
#include <memory>

// A one-shot timer that a restart pushes back: the farm data root's 100 ms
// pause after a burst of changes. The program's timer runs on Qt's event
// loop; tests install a manual one.
class IChangeTimer
{
public:
    virtual ~IChangeTimer() = default;
    // (Re)starts the timer: Fired runs once, Milliseconds after the last start.
    virtual void Start(int Milliseconds, std::function<void()> Fired) = 0;
    virtual void Stop() = 0;
};

// The timer of the event loop.
std::unique_ptr<IChangeTimer> CreateChangeTimer();

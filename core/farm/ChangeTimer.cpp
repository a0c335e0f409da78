/*
 * Wraps a single-shot QTimer that calls a stored function when it runs out.
 */
#include "core/farm/ChangeTimer.h"

#include <QTimer>

namespace {

class TQtChangeTimer : public IChangeTimer
{
public:
    TQtChangeTimer()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            // Calling an empty std::function throws, so an empty one is skipped.
            if (FFired)
                FFired();
        });
    }
    void Start(int Milliseconds, std::function<void()> Fired) override
    {
        // The pending run is cancelled before its function is replaced.
        FTimer.stop();
        FFired = std::move(Fired);
        FTimer.start(Milliseconds);
    }
    void Stop() override { FTimer.stop(); }

private:
    QTimer FTimer;
    std::function<void()> FFired;
};

} // namespace

std::unique_ptr<IChangeTimer> CreateChangeTimer()
{
    return std::make_unique<TQtChangeTimer>();
}

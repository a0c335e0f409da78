#pragma once

// Sets a flag for the lifetime of the object and clears it again however the
// scope ends, also when an exception passes.
class TFlagScope
{
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

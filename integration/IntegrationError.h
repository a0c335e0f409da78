#pragma once

#include "core/stream/Errors.h"

// A call of the corporate database's web service that failed: the service
// could not be reached or did not answer in time, refused the call, or
// answered with something that cannot be read. The message names the
// operation and, where the network failed, the address.
class ECorpServiceError : public EInOutError
{
public:
    using EInOutError::EInOutError;
};

// "The corporate database's answer to GetCorpEvents cannot be read: Why".
[[noreturn]] void ThrowUnreadableAnswer(const QString& Operation, const QString& Why);

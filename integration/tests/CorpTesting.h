#pragma once

#include "core/tests/TempSettings.h"
#include "integration/IntegrationError.h"
#include "integration/tests/FakeRuveloService.h"

#include <QFile>

#include <gtest/gtest.h>

// A fake corporate service, and settings whose common file names its
// description, so that the program's calls go to it.
class CorpServiceFixture : public ::testing::Test
{
protected:
    CorpServiceFixture()
    {
        QFile common(ProductInfo().ExeDir() + QStringLiteral("/settings.ini"));
        if (common.open(QIODevice::WriteOnly))
            common.write("[GENERAL]\nWebServiceURL=" + Fake.DescriptionAddress().toUtf8() + "\n");
        common.close();
        Settings.Restart();
    }

    void Fail(TFakeFailure Failure, const QString& Operation = QString())
    {
        Fake.With([&](TFakeData& Data) {
            Data.Failure = Failure;
            Data.FailOperation = Operation;
        });
    }
    // The message of the error the call raises; empty when none.
    template<class Fn> static QString ErrorOf(Fn Call)
    {
        try {
            Call();
        } catch (const ECorpServiceError& e) {
            return e.Message();
        }
        return QString();
    }

    TFakeRuveloService Fake;
    TTempSettings Settings;
};

#pragma once

#include "core/tests/TempSettings.h"
#include "integration/IntegrationError.h"
#include "integration/tests/FakeRuveloService.h"

#include <QFile>

#include <gtest/gtest.h>

// Writes the common settings file so that the program's calls go to the
// fake service's description.
inline void PointSettingsAt(const TFakeRuveloService& Fake, TTempSettings& Settings)
{
    QFile common(ProductInfo().ExeDir() + QStringLiteral("/settings.ini"));
    if (common.open(QIODevice::WriteOnly))
        common.write("[GENERAL]\nWebServiceURL=" + Fake.DescriptionAddress().toUtf8() + "\n");
    common.close();
    Settings.Restart();
}

// A fake corporate service, and settings that name it.
class CorpServiceFixture : public ::testing::Test
{
protected:
    CorpServiceFixture() { PointSettingsAt(Fake, Settings); }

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

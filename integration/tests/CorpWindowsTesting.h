#pragma once

#include "integration/CorpDatabase.h"
#include "integration/CorpServiceClient.h"
#include "integration/tests/FakeRuveloService.h"
#include "shell/tests/ShellTestTools.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

// The program's single objects on a fresh folder whose common settings name
// a fake corporate service: farm 12 "Hill Station" (with its saved model 57
// "Base") and farm 14 "Dry Creek" are the user's.
class CorpWindowsTest : public TShellTest
{
protected:
    CorpWindowsTest()
    {
        QFile common(Folders().ExeDir + QStringLiteral("/settings.ini"));
        if (common.open(QIODevice::WriteOnly))
            common.write("[GENERAL]\nWebServiceURL=" + Fake.DescriptionAddress().toUtf8() + "\n");
        common.close();
        MakeGlobals();
        Fake.With([](TFakeData& Data) {
            const std::vector<std::pair<int, QString>> farms = {{12, QStringLiteral("Hill Station")},
                                                                {14, QStringLiteral("Dry Creek")}};
            Data.AllFarms = farms;
            Data.FarmsByUser[WindowsUserName()] = farms;
            TFakeModel base;
            base.Id = 57;
            base.FarmId = 12;
            base.Name = QStringLiteral("Base");
            base.Date = QStringLiteral("2013-03-05T14:07:00");
            Data.Models.push_back(base);
        });
    }

    void Fail(TFakeFailure Failure, const QString& Operation)
    {
        Fake.With([&](TFakeData& Data) {
            Data.Failure = Failure;
            Data.FailOperation = Operation;
        });
    }
    // The model the fake holds under the ID; a default one when none.
    TFakeModel Model(int Id)
    {
        return Fake.With([Id](TFakeData& Data) {
            for (const TFakeModel& model : Data.Models)
                if (model.Id == Id)
                    return model;
            return TFakeModel();
        });
    }

    TFakeRuveloService Fake;
    // The farm's link asks the service, as in the program.
    TCorpServiceClient Client;
    TCorpServiceScope ClientInstalled{Client};
};

// Clicks a list's row as the user does.
template<class TList> void ClickRow(TList& List, int Row)
{
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, List.visualItemRect(List.item(Row)).center());
}

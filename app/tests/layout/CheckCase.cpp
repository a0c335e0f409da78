/*
 * Fills a window through the case's Make, shows it, runs the layout checks over it and keeps the
 * faults asked for.
 */
#include "app/tests/layout/CheckCase.h"

#include "controls/tests/EventWaits.h"

#include <QWidget>

#include <cctype>

std::vector<TLayoutFault> CheckCaseFaults(const TCheckCase& Case, bool Faulty, bool AnyCheck)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmCheck"));
    window.resize(400, 300);
    Case.Make(window, Faulty);
    window.show();
    // The checks skip widgets that are not visible, so showing comes first; a failed wait fails
    // the test but does not stop it.
    EXPECT_TRUE(WaitForExposed(&window));
    std::vector<TLayoutFault> faults;
    for (const TLayoutFault& fault :
         CheckLayout(window, QStringLiteral("View"), QStringLiteral("Node"), QStringLiteral("Setting")))
        if (AnyCheck || fault.Check == Case.Check)
            faults.push_back(fault);
    return faults;
}

std::string CheckCaseTestName(const testing::TestParamInfo<TCheckCase>& Info)
{
    std::string name;
    // The cast keeps isalnum defined for negative chars; "cut, 2" becomes "cut2".
    for (const char* c = Info.param.Name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

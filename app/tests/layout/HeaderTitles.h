#pragma once

#include "app/tests/layout/LayoutCheck.h"

#include <QString>

#include <map>
#include <vector>

class QWidget;

// The titles of the views' headers seen through a walk, of each view at
// each setting: two different titles of one view cut to read the same are
// a fault, though they never show at once (a list's pages, one after
// another, each headed by its object).
class THeaderTitles
{
public:
    // Notes the headers the window shows now, for the view on the node at
    // the setting, and adds a fault for each title cut to read as another
    // one seen before at that setting.
    void Check(const QWidget& Window, const QString& View, const QString& Node, const QString& Setting,
               std::vector<TLayoutFault>& Faults);

private:
    struct TSeen
    {
        QString Full;
        QString Node;
    };
    // By view and setting, then by the title as drawn.
    std::map<QString, std::map<QString, TSeen>> FSeen;
};

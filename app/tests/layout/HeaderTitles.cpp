/*
 * Compares cut header titles from call to call through FSeen, so one object has to last for the
 * whole walk.
 */
#include "app/tests/layout/HeaderTitles.h"

#include "shell/frames/ViewHeader.h"

void THeaderTitles::Check(const QWidget& Window, const QString& View, const QString& Node,
                          const QString& Setting, std::vector<TLayoutFault>& Faults)
{
    std::map<QString, TSeen>& seen = FSeen[View + QLatin1Char('\t') + Setting];
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        const auto* header = dynamic_cast<const TViewHeader*>(child);
        if (!header)
            continue;
        if (!header->isVisible() || header->window() != &Window)
            continue;
        const QString full = header->text();
        const QString shown = header->ShownText();
        // A title drawn whole is not stored, so cut titles are compared only with other cut ones.
        if (shown == full || shown.isEmpty())
            continue;
        // The first full title keeps the entry: once "Report A" has shown as "Rep...", "Report B"
        // shown as "Rep..." is a fault whenever it is met, and "Report A" again is not.
        const auto [at, added] = seen.try_emplace(shown, TSeen{full, Node});
        if (added || at->second.Full == full)
            continue;
        TLayoutFault fault;
        fault.View = View;
        fault.Node = Node;
        fault.Setting = Setting;
        fault.Check = lkReadAlike;
        fault.Place = LayoutPlace(header);
        fault.Text = shown;
        fault.Detail = QStringLiteral("shown for \"%1\", and on %2 for \"%3\"")
                           .arg(full, at->second.Node, at->second.Full);
        Faults.push_back(fault);
    }
}

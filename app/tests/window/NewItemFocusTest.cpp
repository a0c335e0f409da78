// Keys typed straight after New in the full edition's lists are the new
// item's.

#include "app/tests/window/SampleWindow.h"
#include "controls/tests/MenuChoice.h"
#include "core/farm/FarmData.h"
#include "views/stock/FrameAllEventsDisplay.h"

#include <QToolButton>

namespace {

class NewItemFocus : public TSampleWindowTest
{
protected:
    void SetUp() override { Open(SampleFile()); }
};

QString Describe(QWidget* W)
{
    QString s;
    for (QWidget* w = W; w; w = w->parentWidget())
        s += QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('(') + w->objectName() + QStringLiteral(") < ");
    return s.left(300);
}

} // namespace

TEST_F(NewItemFocus, Explore)
{
    for (const QString& line : TreeLines())
        std::printf("TREE %s\n", qPrintable(line));
    Select(Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes")));
    std::printf("VIEWS %s\n", qPrintable(ViewList().join(QLatin1Char('|'))));
    Choose(QStringLiteral("Events"));
    SettleChanges();
    auto* view = dynamic_cast<TFrameAllEventsDisplay*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    view->mnuNewPopup();
    for (QAction* a : view->mnuNew()->actions()) {
        if (!a->isVisible() || !a->isEnabled())
            continue;
        ChooseFromMenuOf(*view->btnNew1(), a->text());
        std::printf("NEW %s focus %s\n", qPrintable(a->text()), qPrintable(Describe(QApplication::focusWidget())));
        Press(Qt::Key_Tab);
        std::printf("  tab %s\n", qPrintable(Describe(QApplication::focusWidget())));
        SettleChanges();
    }
}
